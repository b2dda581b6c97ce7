#pragma once
// The settings file: one object of each section, read and written with TinyXML-2.

#include <QString>

#include "settings/ISetting.h"
#include "settings/internal/CSettingGlbl.h"
#include "settings/internal/CSettingModes.h"

namespace NmSetting {

class CSetting : public ISetting {
 public:
  int LoadFromSettingFile(const QString& path) override;
  int UpdateToSettingFile() override;
  ISettingGlbl* GetGlbl() override { return &mGlbl; }
  ISettingExtn* GetExtn() override { return &mExtn; }
  ISettingListen* GetListen() override { return &mListen; }
  ISettingImitate* GetImitate() override { return &mImitate; }
  ISettingModify* GetModify() override { return &mModify; }
  ISettingMtrlMake* GetMtrlMake() override { return &mMtrlMake; }

 private:
  void SetDefault();
  // The whole file as text.
  std::string Print() const;

  QString mPath;
  CSettingGlbl mGlbl;
  CSettingExtn mExtn;
  CSettingIntnLstn mListen;
  CSettingImitate mImitate;
  CSettingModify mModify;
  CSettingMtrlMake mMtrlMake;
};

}  // namespace NmSetting
