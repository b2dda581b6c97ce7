/*
 * Binds the dialogue mode to the kHist_Ls marks, the listening section of the settings for the
 * script view, and the intensive-listening frame.
 */
#include "lrnmode/TLrnModeListen.h"

#include "lrnmode/internal/FPlayMtrlListen.h"
#include "material/history/IMtrlInfoHist.h"
#include "settings/ISetting.h"

namespace NmLrnMode {

TLrnModeListen::TLrnModeListen(QWidget* parent) : TLrnModeDilgBase(NmMtrlInfo::kHist_Ls, parent) {}

NmSetting::ISettingDrawDilg* TLrnModeListen::DrawSettingOf(NmSetting::ISetting* setting) const {
  return setting->GetListen()->GetDrawDilg();
}

NmPlayMtrl::FPlayMtrlDilgBase* TLrnModeListen::CreatePlayMtrl() {
  return new NmPlayMtrl::FPlayMtrlListen(this);
}

}  // namespace NmLrnMode
