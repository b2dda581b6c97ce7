#include "settings/CSettingDrawDilg.h"

#include "settings/SettingXml.h"

namespace NmSetting {

void CSettingDrawDilg::SetDefault() { mShowTarget = mShowNative = true; }

void CSettingDrawDilg::Load(const tinyxml2::XMLElement* elem) {
  ReadBool(elem, "ShowTarget", mShowTarget);
  ReadBool(elem, "ShowNative", mShowNative);
}

void CSettingDrawDilg::Save(tinyxml2::XMLElement* elem) const {
  WriteBool(elem, "ShowTarget", mShowTarget);
  WriteBool(elem, "ShowNative", mShowNative);
}

}  // namespace NmSetting
