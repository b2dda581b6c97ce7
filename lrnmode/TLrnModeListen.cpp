#include "lrnmode/TLrnModeListen.h"

#include "lrnmode/FPlayMtrlListen.h"
#include "material/history/IMtrlInfoHist.h"

namespace NmLrnMode {

TLrnModeListen::TLrnModeListen(QWidget* parent)
    : TLrnModeDilgBase(NmMtrlInfo::kLrnMode_Listen, NmMtrlInfo::kHist_Ls, parent) {}

NmPlayMtrl::FPlayMtrlDilgBase* TLrnModeListen::CreatePlayMtrl() {
  return new NmPlayMtrl::FPlayMtrlListen(this);
}

}  // namespace NmLrnMode
