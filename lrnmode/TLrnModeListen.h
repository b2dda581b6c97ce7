#pragma once
// Intensive listening: mode 1, the marks of type 2, FPlayMtrlListen.

#include "lrnmode/TLrnModeDilgBase.h"

namespace NmLrnMode {

class TLrnModeListen : public TLrnModeDilgBase {
  Q_OBJECT
 public:
  explicit TLrnModeListen(QWidget* parent = nullptr);

 protected:
  NmPlayMtrl::FPlayMtrlDilgBase* CreatePlayMtrl() override;

 private:
  NmSetting::ISettingDrawDilg* DrawSettingOf(NmSetting::ISetting* setting) const override;
};

}  // namespace NmLrnMode
