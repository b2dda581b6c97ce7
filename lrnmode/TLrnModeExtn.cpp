#include "lrnmode/TLrnModeExtn.h"

#include "lrnmode/internal/FPlayMtrlExtn.h"

namespace NmLrnMode {

TLrnModeExtn::TLrnModeExtn(QWidget* parent) : TLrnModeTimeBase(parent) {}

NmPlayMtrl::FPlayMtrlTimeBase* TLrnModeExtn::CreatePlayMtrl() {
  auto* frame = new NmPlayMtrl::FPlayMtrlExtn(this);
  setFocusProxy(frame);  // the mode's keys are the playing frame's first
  return frame;
}

}  // namespace NmLrnMode
