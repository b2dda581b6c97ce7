#pragma once
// The learning mode by time (extensive listening): a time playing frame and
// the time script view. The main window drives it through ILrnModeFrame. See
// TLrnModeBase.h for the contracts.

#include "lrnmode/TLrnModeBase.h"

namespace UIDrawMtrl {
class WDrawMtrlLrnTime;
}
namespace NmPlayMtrl {
class FPlayMtrlTimeBase;
}

namespace NmLrnMode {

class TLrnModeTimeBase : public TLrnModeBase {
  Q_OBJECT
 public:
  ~TLrnModeTimeBase() override;

  int GetCurPosMs() override;
  void OpenMtrl() override;

  // Null until the first activation.
  NmPlayMtrl::FPlayMtrlTimeBase* PlayMtrl() const { return mPlayMtrl; }
  UIDrawMtrl::WDrawMtrlLrnTime* DrawDilg() const { return mDrawDilg; }

 public slots:
  void mDrawDilg_sigSynchSeek(int seekSentIndx);
  void mPlayMtrl_sigPlayPosMs(int a_PosMs);

 protected:
  explicit TLrnModeTimeBase(QWidget* parent);
  virtual NmPlayMtrl::FPlayMtrlTimeBase* CreatePlayMtrl() = 0;

 private:
  void BuildWidgets() override;
  NmSetting::ISettingDrawDilg* DrawSettingOf(NmSetting::ISetting* setting) const override;
  void ShowPos(int ms);

  NmPlayMtrl::FPlayMtrlTimeBase* mPlayMtrl = nullptr;
  UIDrawMtrl::WDrawMtrlLrnTime* mDrawDilg = nullptr;
};

}  // namespace NmLrnMode
