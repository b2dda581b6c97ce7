/*
 * The repeat count and the pause between dialogues come from public fields that their setters also
 * write. Every other getter returns a fixed value (0, false, or 1 for the paragraph repeat), its
 * setter discards the value, and loading from or saving to XML does nothing and reports 0.
 */
#pragma once
// Play-control settings of a dialogue mode whose repeat count and pause the
// test or benchmark sets; every other value is the default.

#include "settings/ISetting.h"

namespace NmPlaySoundTest {

class CPlayCtrlDilg : public NmSettingPlayCtrl::ISettingPlayCtrlDilg {
 public:
  // The defaults are one play and no pause.
  int repeatTimes = 1;
  int interval = 0;
  int GetMtrlEnd() const override { return 0; }
  void SetMtrlEnd(int) override {}
  int GetPrgpEndOper() const override { return 0; }
  void SetPrgpEndOper(int) override {}
  bool GetPrgpMode() const override { return false; }
  void SetPrgpMode(bool) override {}
  int GetPrgpRepeatTimes() const override { return 1; }
  void SetPrgpRepeatTimes(int) override {}
  int GetNxtDlgOper() const override { return 0; }
  void SetNxtDlgOper(int) override {}
  int GetRepeatTimes() const override { return repeatTimes; }
  void SetRepeatTimes(int value) override { repeatTimes = value; }
  int GetIntervalBtwnDilgs() const override { return interval; }
  void SetIntervalBtwnDilgs(int value) override { interval = value; }
  int GetCmpRltn() const override { return 0; }
  void SetCmpRltn(int) override {}
  int GetCmpNum() const override { return 0; }
  void SetCmpNum(int) override {}
  int LoadFromXml(const NmSetting::CSettingElement*) override { return 0; }
  int SaveToXml(NmSetting::CSettingElement*) const override { return 0; }
};

}  // namespace NmPlaySoundTest
