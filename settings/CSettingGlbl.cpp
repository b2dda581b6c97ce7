/*
 * Reads and writes the global section and the material-making section as keys under their section
 * elements.
 */
#include "settings/internal/CSettingGlbl.h"

#include "settings/internal/SettingXml.h"

namespace NmSetting {

void CSettingGlbl::Load(const tinyxml2::XMLElement* sect) {
  ReadBool(sect, "ShowTips", mShowTips);
  ReadStr(sect, "UiLanguage", mUiLanguage);
  // Any other text, say "fr", becomes empty, which means the system's choice.
  if (mUiLanguage != "en" && mUiLanguage != "zh") mUiLanguage.clear();
}

void CSettingGlbl::Save(tinyxml2::XMLElement* sect) const {
  WriteBool(sect, "ShowTips", mShowTips);
  WriteStr(sect, "UiLanguage", mUiLanguage);
}

void CSettingMtrlMake::SetDefault() {
  mAudioQ = kAudioQ_Average;
  mRawStffDir.clear();
}

void CSettingMtrlMake::Load(const tinyxml2::XMLElement* sect) {
  ReadEnum(sect, "AudioQ", kAudioQNames, mAudioQ);
  ReadStr(sect, "RawStffDir", mRawStffDir);
}

void CSettingMtrlMake::Save(tinyxml2::XMLElement* sect) const {
  // Worst (6) has no file name and is written as "Err!", which reads back as Average.
  WriteEnum(sect, "AudioQ", kAudioQNames, mAudioQ);
  WriteStr(sect, "RawStffDir", mRawStffDir);
}

}  // namespace NmSetting
