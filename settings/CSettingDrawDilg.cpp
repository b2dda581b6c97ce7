#include "settings/CSettingDrawDilg.h"

#include "settings/SettingXml.h"

namespace NmSetting {

void CSettingDrawDilg::SetDefault() { mShowTarget = mShowNative = true; }

void CSettingDrawDilg::Load(const tinyxml2::XMLElement* elem) {
  ReadBool(elem, "ShowTarget", mShowTarget);
  ReadBool(elem, "ShowNative", mShowNative);
}

int CSettingDrawDilg::Save(tinyxml2::XMLElement* elem) const {
  if (!elem) return -1;
  WriteBool(elem, "ShowTarget", mShowTarget);
  WriteBool(elem, "ShowNative", mShowNative);
  return 0;
}

}  // namespace NmSetting
