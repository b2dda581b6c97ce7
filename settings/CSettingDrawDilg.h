#pragma once
// Which lines of each dialogue a mode shows; both by default.

#include "settings/ISetting.h"

namespace NmSetting {

class CSettingDrawDilg : public ISettingDrawDilg {
 public:
  bool GetShowTarget() const override { return mShowTarget; }
  void SetShowTarget(bool value) override { mShowTarget = value; }
  bool GetShowNative() const override { return mShowNative; }
  void SetShowNative(bool value) override { mShowNative = value; }

  void SetDefault();
  // Reads the keys found under a DrawDilg element.
  void Load(const CSettingElement* elem);
  // Appends the keys to a DrawDilg element.
  // -1 without an element.
  int Save(CSettingElement* elem) const;

 private:
  bool mShowTarget = true;
  bool mShowNative = true;
};

}  // namespace NmSetting
