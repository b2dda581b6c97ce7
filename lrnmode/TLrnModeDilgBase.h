#pragma once
// The learning modes by dialogues (intensive listening, imitation): a
// dialogue playing frame, the dialogue script view, "Diff+" and "Diff-" for
// the mode's difficulty marks and "ExportMp3". The main window drives it
// through ILrnModeFrame. See TLrnModeBase.h for the contracts.

#include "lrnmode/TLrnModeBase.h"

class QPushButton;

namespace UIDrawMtrl {
class WDrawMtrlLrnDilg;
}
namespace NmPlayMtrl {
class FPlayMtrlDilgBase;
}

namespace NmLrnMode {

class TLrnModeDilgBase : public TLrnModeBase {
  Q_OBJECT
 public:
  ~TLrnModeDilgBase() override;

  int GetCurPosMs() override;
  void OpenMtrl() override;

  // Null until the first activation.
  NmPlayMtrl::FPlayMtrlDilgBase* PlayMtrl() const { return mPlayMtrl; }
  UIDrawMtrl::WDrawMtrlLrnDilg* DrawDilg() const { return mDrawDilg; }
  QPushButton* DiffIncrease() const { return mDiffIncrease; }
  QPushButton* DiffDecrease() const { return mDiffDecrease; }
  QPushButton* BttnExportMp3() const { return mBttnExportMp3; }

 public slots:
  void mDrawDilg_sigSynchSeek(int seekSentIndx);
  void mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx);
  void mDiffIncrease_clicked();
  void mDiffDecrease_clicked();
  void mBttnExportMp3_Click();

 protected:
  // markKey: the history's mark type (2 or 3).
  TLrnModeDilgBase(int markKey, QWidget* parent);
  virtual NmPlayMtrl::FPlayMtrlDilgBase* CreatePlayMtrl() = 0;

 private:
  void BuildWidgets() override;
  bool ModeKeyPress(QKeyEvent* event) override;
  void OnMtrlClosed() override;

  int m_MarkKey;
  NmPlayMtrl::FPlayMtrlDilgBase* mPlayMtrl = nullptr;
  UIDrawMtrl::WDrawMtrlLrnDilg* mDrawDilg = nullptr;
  QPushButton* mDiffIncrease = nullptr;
  QPushButton* mDiffDecrease = nullptr;
  QPushButton* mBttnExportMp3 = nullptr;
};

}  // namespace NmLrnMode
