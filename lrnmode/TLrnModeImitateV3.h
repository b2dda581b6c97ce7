#pragma once
// Imitation: mode 2, the marks of type 3, FPlayMtrlImitate.

#include <memory>

#include "lrnmode/TLrnModeDilgBase.h"
#include "playback/CImitateCycle.h"

namespace NmLrnMode {

class TLrnModeImitateV3 : public TLrnModeDilgBase {
  Q_OBJECT
 public:
  explicit TLrnModeImitateV3(QWidget* parent = nullptr);
  // The imitation cycle's timer (tests); before the first activation.
  void SetImitateTimer(std::unique_ptr<NmPlaySound::IImitateTimer> timer) { m_Timer = std::move(timer); }

 protected:
  NmPlayMtrl::FPlayMtrlDilgBase* CreatePlayMtrl() override;

 private:
  NmSetting::ISettingDrawDilg* DrawSettingOf(NmSetting::ISetting* setting) const override;

  std::unique_ptr<NmPlaySound::IImitateTimer> m_Timer;
};

}  // namespace NmLrnMode
