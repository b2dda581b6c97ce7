#pragma once
// The learning mode by time (extensive listening): a time playing frame, the
// time script view and the "Target" and "Native" check boxes. The main window
// drives it through ILrnModeFrame; the widgets are built on the first
// activation.
// Threads: event thread only. Ownership: the mode owns its widgets; the
// material and the settings are the main window's.

#include <QWidget>

#include "lrnmode/FPlayMtrlBase.h"
#include "lrnmode/ILrnModeFrame.h"

class QCheckBox;

namespace NmSetting {
class ISettingDrawDilg;
}
namespace UIDrawMtrl {
class WDrawMtrlLrnTime;
}
namespace NmPlayMtrl {
class FPlayMtrlTimeBase;
}

namespace NmLrnMode {

class TLrnModeTimeBase : public QWidget, public ILrnModeFrame {
  Q_OBJECT
 public:
  ~TLrnModeTimeBase() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetSetting(NmSetting::ISetting* setting) override;
  int GetCurPosMs() override;
  void Activate() override;
  void DeActivate() override;
  void OpenMtrl() override;
  void CloseMtrl() override;
  void CtrlStop() override;
  bool KeyPress(QKeyEvent* event) override;

  void SetFilePlayerFactory(NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory factory);

  NmPlayMtrl::FPlayMtrlTimeBase* PlayMtrl() const { return mPlayMtrl; }
  UIDrawMtrl::WDrawMtrlLrnTime* DrawDilg() const { return mDrawDilg; }
  QCheckBox* CheckShowOrig() const { return mCheckShowOrig; }
  QCheckBox* CheckShowTran() const { return mCheckShowTran; }

 public slots:
  void mDrawDilg_sigSynchSeek(int seekSentIndx);
  void mPlayMtrl_sigPlayPosMs(int a_PosMs);
  void mCheckShowOrig_clicked();
  void mCheckShowTran_clicked();

 protected:
  explicit TLrnModeTimeBase(QWidget* parent);
  virtual NmPlayMtrl::FPlayMtrlTimeBase* CreatePlayMtrl() = 0;

 private:
  void BuildWidgets();
  bool MtrlOpen() const;
  void ShowPos(int ms);

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmSetting::ISetting* mSetting = nullptr;
  NmSetting::ISettingDrawDilg* mDrawSetting = nullptr;
  NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory m_Factory;
  NmPlayMtrl::FPlayMtrlTimeBase* mPlayMtrl = nullptr;
  UIDrawMtrl::WDrawMtrlLrnTime* mDrawDilg = nullptr;
  QCheckBox* mCheckShowOrig = nullptr;
  QCheckBox* mCheckShowTran = nullptr;
};

}  // namespace NmLrnMode
