/*
 * Binds the dialogue mode to the kHist_Pr marks, the imitation settings section and the imitation
 * frame.
 */
#include "lrnmode/TLrnModeImitateV3.h"

#include "lrnmode/internal/FPlayMtrlImitate.h"
#include "material/history/IMtrlInfoHist.h"
#include "settings/ISetting.h"

namespace NmLrnMode {

TLrnModeImitateV3::TLrnModeImitateV3(QWidget* parent) : TLrnModeDilgBase(NmMtrlInfo::kHist_Pr, parent) {}

NmSetting::ISettingDrawDilg* TLrnModeImitateV3::DrawSettingOf(NmSetting::ISetting* setting) const {
  return setting->GetImitate()->GetDrawDilg();
}

NmPlayMtrl::FPlayMtrlDilgBase* TLrnModeImitateV3::CreatePlayMtrl() {
  // m_Timer is moved out, so a later call passes null, which the frame takes as the player's own
  // timer.
  return new NmPlayMtrl::FPlayMtrlImitate(this, std::move(m_Timer));
}

}  // namespace NmLrnMode
