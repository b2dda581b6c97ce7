/*
 * Two sections of settings kept as plain fields: a tips switch with an interface language, and an
 * audio quality with a raw material folder. Callers use the getters and setters, Load and Save
 * copy the fields from and to a section's TinyXML-2 element, and SetDefault resets them.
 */
#pragma once
// Global switches and the defaults of material creation.

#include "settings/ISetting.h"

namespace tinyxml2 {
class XMLElement;
}

namespace NmSetting {

class CSettingGlbl : public ISettingGlbl {
 public:
  bool GetShowTips() const override { return mShowTips; }
  void SetShowTips(bool value) override { mShowTips = value; }
  std::string GetUiLanguage() const override { return mUiLanguage; }
  void SetUiLanguage(const std::string& lang) override { mUiLanguage = lang; }

  // Gives the same values as the member initialisers, so a reset object matches a new one.
  void SetDefault() {
    mShowTips = true;
    mUiLanguage.clear();
  }
  void Load(const tinyxml2::XMLElement* sect);
  void Save(tinyxml2::XMLElement* sect) const;

 private:
  bool mShowTips = true;
  std::string mUiLanguage;
};

class CSettingMtrlMake : public ISettingMtrlMake {
 public:
  int GetAudioQ() const override { return mAudioQ; }
  void SetAudioQ(int value) override { mAudioQ = value; }
  std::string GetRawStffDir() const override { return mRawStffDir; }
  void SetRawStffDir(const std::string& dir) override { mRawStffDir = dir; }

  void SetDefault();
  void Load(const tinyxml2::XMLElement* sect);
  void Save(tinyxml2::XMLElement* sect) const;

 private:
  int mAudioQ = kAudioQ_Average;
  std::string mRawStffDir;
};

}  // namespace NmSetting
