#include "lrnmode/TLrnModeExtn.h"

#include "lrnmode/FPlayMtrlExtn.h"

namespace NmLrnMode {

TLrnModeExtn::TLrnModeExtn(QWidget* parent) : TLrnModeTimeBase(parent) {}

NmPlayMtrl::FPlayMtrlTimeBase* TLrnModeExtn::CreatePlayMtrl() { return new NmPlayMtrl::FPlayMtrlExtn(this); }

}  // namespace NmLrnMode
