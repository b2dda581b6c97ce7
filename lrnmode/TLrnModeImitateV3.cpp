#include "lrnmode/TLrnModeImitateV3.h"

#include "lrnmode/FPlayMtrlImitate.h"
#include "material/history/IMtrlInfoHist.h"

namespace NmLrnMode {

TLrnModeImitateV3::TLrnModeImitateV3(QWidget* parent)
    : TLrnModeDilgBase(NmMtrlInfo::kLrnMode_Imit, NmMtrlInfo::kHist_Pr, parent) {}

NmPlayMtrl::FPlayMtrlDilgBase* TLrnModeImitateV3::CreatePlayMtrl() {
  return new NmPlayMtrl::FPlayMtrlImitate(this, std::move(m_Timer));
}

}  // namespace NmLrnMode
