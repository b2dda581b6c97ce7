#pragma once
// The learning modes by dialogues (intensive listening, imitation): a
// dialogue playing frame, the dialogue script view, the "Target" and
// "Native" check boxes, "Diff+" and "Diff-" for the mode's difficulty marks
// and "ExportMp3". The main window drives it through ILrnModeFrame; the
// widgets are built on the first activation.
// Threads: event thread only. Ownership: the mode owns its widgets; the
// material and the settings are the main window's.

#include <QWidget>

#include "lrnmode/FPlayMtrlBase.h"
#include "lrnmode/ILrnModeFrame.h"

class QCheckBox;
class QPushButton;

namespace NmSetting {
class ISettingDrawDilg;
}
namespace UIDrawMtrl {
class WDrawMtrlLrnDilg;
}
namespace NmPlayMtrl {
class FPlayMtrlDilgBase;
}

namespace NmLrnMode {

class TLrnModeDilgBase : public QWidget, public ILrnModeFrame {
  Q_OBJECT
 public:
  ~TLrnModeDilgBase() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetSetting(NmSetting::ISetting* setting) override;
  int GetCurPosMs() override;
  void Activate() override;
  void DeActivate() override;
  void OpenMtrl() override;
  void CloseMtrl() override;
  void CtrlStop() override;
  bool KeyPress(QKeyEvent* event) override;

  // Where the player takes its file player from (tests); before the first activation.
  void SetFilePlayerFactory(NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory factory);

  // Null until the first activation.
  NmPlayMtrl::FPlayMtrlDilgBase* PlayMtrl() const { return mPlayMtrl; }
  UIDrawMtrl::WDrawMtrlLrnDilg* DrawDilg() const { return mDrawDilg; }
  QCheckBox* CheckShowOrig() const { return mCheckShowOrig; }
  QCheckBox* CheckShowTran() const { return mCheckShowTran; }
  QPushButton* DiffIncrease() const { return mDiffIncrease; }
  QPushButton* DiffDecrease() const { return mDiffDecrease; }
  QPushButton* BttnExportMp3() const { return mBttnExportMp3; }

 public slots:
  void mDrawDilg_sigSynchSeek(int seekSentIndx);
  void mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx);
  void mDiffIncrease_clicked();
  void mDiffDecrease_clicked();
  void mCheckShowOrig_clicked();
  void mCheckShowTran_clicked();
  void mBttnExportMp3_Click();

 protected:
  // modeIndx 1 or 2; markKey the history's mark type (2 or 3).
  TLrnModeDilgBase(int modeIndx, int markKey, QWidget* parent);
  virtual NmPlayMtrl::FPlayMtrlDilgBase* CreatePlayMtrl() = 0;

 private:
  void BuildWidgets();
  bool MtrlOpen() const;

  int m_ModeIndx;
  int m_MarkKey;
  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmSetting::ISetting* mSetting = nullptr;
  NmSetting::ISettingDrawDilg* mDrawSetting = nullptr;
  NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory m_Factory;
  NmPlayMtrl::FPlayMtrlDilgBase* mPlayMtrl = nullptr;
  UIDrawMtrl::WDrawMtrlLrnDilg* mDrawDilg = nullptr;
  QCheckBox* mCheckShowOrig = nullptr;
  QCheckBox* mCheckShowTran = nullptr;
  QPushButton* mDiffIncrease = nullptr;
  QPushButton* mDiffDecrease = nullptr;
  QPushButton* mBttnExportMp3 = nullptr;
};

}  // namespace NmLrnMode
