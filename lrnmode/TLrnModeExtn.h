/*
 * Builds on the time-based mode and only supplies the extensive-listening frame, made the key
 * focus proxy.
 */
#pragma once
// Extensive listening: mode 0, FPlayMtrlExtn.

#include "lrnmode/TLrnModeTimeBase.h"

namespace NmLrnMode {

class TLrnModeExtn : public TLrnModeTimeBase {
  Q_OBJECT
 public:
  explicit TLrnModeExtn(QWidget* parent = nullptr);

 protected:
  NmPlayMtrl::FPlayMtrlTimeBase* CreatePlayMtrl() override;
};

}  // namespace NmLrnMode
