#include "settings/CSettingModes.h"

#include <tinyxml2.h>

#include "settings/SettingXml.h"
#include "shell/dbglog/DbgLog.h"

namespace NmSetting {

namespace {

void LogErr(const char* func, const char* text) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, func, "%s", text);
}

// Finds the DrawDilg element of a mode section and, when play is given, its
// PlayCtrl element. False after the traces when one is missing: nothing of the
// section is read then, so all of it keeps its defaults.
bool FindModeParts(const tinyxml2::XMLElement* sect, const char* func, const tinyxml2::XMLElement** draw,
                   const tinyxml2::XMLElement** play) {
  *draw = sect->FirstChildElement("DrawDilg");
  if (!*draw) {
    LogErr(func, "load draw dilg error!\n");
  } else if (play && !(*play = sect->FirstChildElement("PlayCtrl"))) {
    LogErr(func, "load play ctrl error!\n");
  } else {
    return true;
  }
  LogErr(func, "load mode base setting error!\n");
  return false;
}

}  // namespace

void CSettingExtn::SetDefault() {
  mDraw.SetDefault();
  mPlay.SetDefault();
  mRunFlag = false;
}

void CSettingExtn::Load(const tinyxml2::XMLElement* sect) {
  const tinyxml2::XMLElement *draw, *play;
  if (!sect || !FindModeParts(sect, "NmSetting::CSettingExtn::Load", &draw, &play)) return;
  mDraw.Load(draw);
  mPlay.LoadFromXml(play);
}

void CSettingExtn::Save(tinyxml2::XMLElement* sect) const {
  mDraw.Save(AddElement(sect, "DrawDilg"));
  mPlay.SaveToXml(AddElement(sect, "PlayCtrl"));
}

template <class Intf>
void TSettingModeDilg<Intf>::SetDefault() {
  mDraw.SetDefault();
  mPlay.SetDefault();
}

template <class Intf>
void TSettingModeDilg<Intf>::Load(const tinyxml2::XMLElement* sect) {
  const tinyxml2::XMLElement *draw, *play;
  if (!sect || !FindModeParts(sect, mLogName, &draw, &play)) return;
  mDraw.Load(draw);
  mPlay.LoadFromXml(play);
}

template <class Intf>
void TSettingModeDilg<Intf>::Save(tinyxml2::XMLElement* sect) const {
  mDraw.Save(AddElement(sect, "DrawDilg"));
  mPlay.SaveToXml(AddElement(sect, "PlayCtrl"));
}

template class TSettingModeDilg<ISettingListen>;
template class TSettingModeDilg<ISettingImitate>;

void CSettingModify::SetDefault() {
  mDraw.SetDefault();
  mRunFlag = false;
}

void CSettingModify::Load(const tinyxml2::XMLElement* sect) {
  // The section's layout is checked, but modification always shows both lines.
  const tinyxml2::XMLElement* draw;
  if (sect) FindModeParts(sect, "NmSetting::CSettingModify::Load", &draw, nullptr);
  mDraw.SetDefault();
}

void CSettingModify::Save(tinyxml2::XMLElement* sect) const { mDraw.Save(AddElement(sect, "DrawDilg")); }

}  // namespace NmSetting
