/*
 * Reads and writes a mode's two display switches as the ShowTarget and ShowNative keys of its
 * DrawDilg element.
 */
#include "settings/CSettingDrawDilg.h"

#include "settings/internal/SettingXml.h"

namespace NmSetting {

void CSettingDrawDilg::SetDefault() { mShowTarget = mShowNative = true; }

void CSettingDrawDilg::Load(const CSettingElement* handle) {
  // A null handle reads nothing, so both switches keep their values.
  const tinyxml2::XMLElement* elem = handle ? handle->Xml() : nullptr;
  ReadBool(elem, "ShowTarget", mShowTarget);
  ReadBool(elem, "ShowNative", mShowNative);
}

int CSettingDrawDilg::Save(CSettingElement* handle) const {
  if (!handle) return -1;
  tinyxml2::XMLElement* elem = handle->Xml();
  WriteBool(elem, "ShowTarget", mShowTarget);
  WriteBool(elem, "ShowNative", mShowNative);
  return 0;
}

}  // namespace NmSetting
