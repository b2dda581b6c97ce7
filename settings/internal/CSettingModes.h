#pragma once
// The sections of the four modes. Each reads its element of the settings file:
// a DrawDilg element and, for the playing modes, a PlayCtrl element. When one of
// them is missing the whole section keeps its defaults.

#include "settings/CSettingDrawDilg.h"
#include "settings/CSettingPlayCtrl.h"
#include "settings/ISetting.h"

namespace tinyxml2 {
class XMLElement;
}

namespace NmSetting {

class CSettingExtn : public ISettingExtn {
 public:
  ISettingDrawDilg* GetDrawDilg() override { return &mDraw; }
  NmSettingPlayCtrl::ISettingPlayCtrlTime* GetPlayCtrl() override { return &mPlay; }
  bool GetRunFlag() const override { return mRunFlag; }
  void SetRunFlag(bool value) override { mRunFlag = value; }

  void SetDefault();
  void Load(tinyxml2::XMLElement* sect);
  // False after the writer traces when an element could not be written.
  bool Save(tinyxml2::XMLElement* sect) const;

 private:
  CSettingDrawDilg mDraw;
  NmSettingPlayCtrl::CSettingPlayCtrlTime mPlay;
  bool mRunFlag = false;
};

// The two dialogue modes, alike but for their interface, their defaults and
// the name they log under.
template <class Intf>
class TSettingModeDilg : public Intf {
 public:
  TSettingModeDilg(int defRepeatTimes, int defInterval, const char* loadName, const char* saveName)
      : mPlay(defRepeatTimes, defInterval), mLogName(loadName), mSaveName(saveName) {}

  ISettingDrawDilg* GetDrawDilg() override { return &mDraw; }
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() override { return &mPlay; }

  void SetDefault();
  void Load(tinyxml2::XMLElement* sect);
  // False after the writer traces when an element could not be written.
  bool Save(tinyxml2::XMLElement* sect) const;

 private:
  CSettingDrawDilg mDraw;
  NmSettingPlayCtrl::CSettingPlayCtrlDilg mPlay;
  const char* mLogName;
  const char* mSaveName;
};

class CSettingIntnLstn : public TSettingModeDilg<ISettingListen> {
 public:
  CSettingIntnLstn()
      : TSettingModeDilg(kListenRepeatTimesDef, kListenIntervalDef, "NmSetting::CSettingIntnLstn::Load",
                         "NmSetting::CSettingIntnLstn::Save") {}
};

class CSettingImitate : public TSettingModeDilg<ISettingImitate> {
 public:
  CSettingImitate()
      : TSettingModeDilg(kImitateRepeatTimesDef, kImitateIntervalDef, "NmSetting::CSettingImitate::Load",
                         "NmSetting::CSettingImitate::Save") {}
};

class CSettingModify : public ISettingModify {
 public:
  ISettingDrawDilg* GetDrawDilg() override { return &mDraw; }
  bool GetRunFlag() const override { return mRunFlag; }
  void SetRunFlag(bool value) override { mRunFlag = value; }

  void SetDefault();
  // Both lines are shown after every load, whatever the file says.
  void Load(tinyxml2::XMLElement* sect);
  // False after the writer traces when an element could not be written.
  bool Save(tinyxml2::XMLElement* sect) const;

 private:
  CSettingDrawDilg mDraw;
  bool mRunFlag = false;
};

}  // namespace NmSetting
