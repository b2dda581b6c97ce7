/*
 * Implements the play-control interfaces. A template over either interface keeps the four shared
 * values and the default, load and save helpers for them. The by-time and by-dialogue classes add
 * their own entry points on top. Only loading clamps; the setters store any value.
 */
#pragma once
// Play-control settings of the learning modes: by time (extensive listening)
// and by dialogue (intensive listening, imitation).

#include "settings/ISetting.h"

namespace NmSettingPlayCtrl {

// The four values every mode has, over either interface.
template <class Intf>
class TSettingPlayCtrlBase : public Intf {
 public:
  int GetMtrlEnd() const override { return mMtrlEnd; }
  void SetMtrlEnd(int value) override { mMtrlEnd = value; }
  int GetPrgpEndOper() const override { return mPrgpEndOper; }
  void SetPrgpEndOper(int value) override { mPrgpEndOper = value; }
  bool GetPrgpMode() const override { return mPrgpMode; }
  void SetPrgpMode(bool value) override { mPrgpMode = value; }
  int GetPrgpRepeatTimes() const override { return mPrgpRepeatTimes; }
  // No clamping here, so a value set out of range is saved as is and is clamped only when read
  // back.
  void SetPrgpRepeatTimes(int value) override { mPrgpRepeatTimes = value; }

 protected:
  void SetBaseDefault();
  // Both expect a non-null element, and the derived LoadFromXml and SaveToXml check for null
  // first.
  void LoadBase(const NmSetting::CSettingElement* elem);
  void SaveBase(NmSetting::CSettingElement* elem) const;

 private:
  // These initial values match SetBaseDefault.
  int mMtrlEnd = NmSetting::kMtrlEnd_Dilg;
  int mPrgpEndOper = NmSetting::kPrgpEnd_Nxt;
  bool mPrgpMode = true;
  int mPrgpRepeatTimes = 1;
};

class CSettingPlayCtrlTime : public TSettingPlayCtrlBase<ISettingPlayCtrlTime> {
 public:
  int LoadFromXml(const NmSetting::CSettingElement* elem) override;
  int SaveToXml(NmSetting::CSettingElement* elem) const override;
  // Extensive listening has only the shared values to reset.
  void SetDefault() { SetBaseDefault(); }
};

class CSettingPlayCtrlDilg : public TSettingPlayCtrlBase<ISettingPlayCtrlDilg> {
 public:
  // The defaults of the two dialogue modes differ in these two values.
  CSettingPlayCtrlDilg(int defRepeatTimes, int defInterval);

  int GetNxtDlgOper() const override { return mNxtDlgOper; }
  void SetNxtDlgOper(int value) override { mNxtDlgOper = value; }
  int GetRepeatTimes() const override { return mRepeatTimes; }
  void SetRepeatTimes(int value) override { mRepeatTimes = value; }
  int GetIntervalBtwnDilgs() const override { return mIntervalBtwnDilgs; }
  void SetIntervalBtwnDilgs(int value) override { mIntervalBtwnDilgs = value; }
  int GetCmpRltn() const override { return mCmpRltn; }
  void SetCmpRltn(int value) override { mCmpRltn = value; }
  int GetCmpNum() const override { return mCmpNum; }
  void SetCmpNum(int value) override { mCmpNum = value; }
  int LoadFromXml(const NmSetting::CSettingElement* elem) override;
  int SaveToXml(NmSetting::CSettingElement* elem) const override;
  void SetDefault();

 private:
  // Fixed at construction so that SetDefault can return to them. For example, a dialogue built
  // with 2 and 1 resets RepeatTimes to 2 and the interval to 1.
  const int mDefRepeatTimes;
  const int mDefInterval;
  int mNxtDlgOper = NmSetting::kNxtDlg_NxtDilg;
  int mRepeatTimes;
  int mIntervalBtwnDilgs;
  int mCmpRltn = NmSetting::kCmpRltn_GE;
  int mCmpNum = 0;
};

}  // namespace NmSettingPlayCtrl
