#include "settings/internal/CSettingModes.h"

#include <tinyxml2.h>

#include "foundation/dbglog/DbgLog.h"
#include "settings/internal/SettingXml.h"

namespace NmSetting {

namespace {

void LogErr(const char* func, const char* text) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Setting, 0, func, "%s", text);
}

// Finds the DrawDilg element of a mode section and, when play is given, its
// PlayCtrl element. False after the traces when one is missing: nothing of the
// section is read then, so all of it keeps its defaults.
bool FindModeParts(tinyxml2::XMLElement* sect, const char* func, tinyxml2::XMLElement** draw,
                   tinyxml2::XMLElement** play) {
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

// Writes a mode section's DrawDilg element and, when play is given, its PlayCtrl
// element; a writer that fails leaves its traces.
template <class Play>
bool SaveModeParts(tinyxml2::XMLElement* sect, const char* func, const CSettingDrawDilg& draw,
                   const Play* play) {
  CSettingElement drawElem(sect ? AddElement(sect, "DrawDilg") : nullptr);
  if (!sect || draw.Save(&drawElem) != 0) {
    LogErr(func, "Update draw dilg err!\n");
  } else if (CSettingElement playElem(play ? AddElement(sect, "PlayCtrl") : nullptr);
             play && play->SaveToXml(&playElem) != 0) {
    LogErr(func, "Update play ctrl err!\n");
  } else {
    return true;
  }
  LogErr(func, "update mode base setting error!\n");
  return false;
}

}  // namespace

void CSettingExtn::SetDefault() {
  mDraw.SetDefault();
  mPlay.SetDefault();
  mRunFlag = false;
}

void CSettingExtn::Load(tinyxml2::XMLElement* sect) {
  tinyxml2::XMLElement *draw, *play;
  if (!sect || !FindModeParts(sect, "NmSetting::CSettingExtn::Load", &draw, &play)) return;
  const CSettingElement drawElem(draw), playElem(play);
  mDraw.Load(&drawElem);
  mPlay.LoadFromXml(&playElem);
}

bool CSettingExtn::Save(tinyxml2::XMLElement* sect) const {
  return SaveModeParts(sect, "NmSetting::CSettingExtn::Save", mDraw, &mPlay);
}

template <class Intf>
void TSettingModeDilg<Intf>::SetDefault() {
  mDraw.SetDefault();
  mPlay.SetDefault();
}

template <class Intf>
void TSettingModeDilg<Intf>::Load(tinyxml2::XMLElement* sect) {
  tinyxml2::XMLElement *draw, *play;
  if (!sect || !FindModeParts(sect, mLogName, &draw, &play)) return;
  const CSettingElement drawElem(draw), playElem(play);
  mDraw.Load(&drawElem);
  mPlay.LoadFromXml(&playElem);
}

template <class Intf>
bool TSettingModeDilg<Intf>::Save(tinyxml2::XMLElement* sect) const {
  return SaveModeParts(sect, mSaveName, mDraw, &mPlay);
}

template class TSettingModeDilg<ISettingListen>;
template class TSettingModeDilg<ISettingImitate>;

void CSettingModify::SetDefault() {
  mDraw.SetDefault();
  mRunFlag = false;
}

void CSettingModify::Load(tinyxml2::XMLElement* sect) {
  // The section's layout is checked, but modification always shows both lines.
  tinyxml2::XMLElement* draw;
  if (sect) FindModeParts(sect, "NmSetting::CSettingModify::Load", &draw, nullptr);
  mDraw.SetDefault();
}

bool CSettingModify::Save(tinyxml2::XMLElement* sect) const {
  return SaveModeParts<NmSettingPlayCtrl::CSettingPlayCtrlTime>(sect, "NmSetting::CSettingModify::Save",
                                                                mDraw, nullptr);
}

}  // namespace NmSetting
