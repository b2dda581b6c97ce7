/*
 * Reads and writes the play-control keys of a mode's PlayCtrl element. The base template handles
 * the four shared keys, and the dialogue class adds its own keys after them. Loading clamps the
 * counts and the interval into their ranges, while saving writes the values as they are.
 */
#include "settings/CSettingPlayCtrl.h"

#include "settings/internal/SettingXml.h"

namespace NmSettingPlayCtrl {

using namespace NmSetting;

template <class Intf>
void TSettingPlayCtrlBase<Intf>::SetBaseDefault() {
  mMtrlEnd = kMtrlEnd_Dilg;
  mPrgpEndOper = kPrgpEnd_Nxt;
  mPrgpMode = true;
  mPrgpRepeatTimes = 1;
}

template <class Intf>
void TSettingPlayCtrlBase<Intf>::LoadBase(const CSettingElement* handle) {
  // The handle must not be null, and both LoadFromXml functions check for this before calling.
  const tinyxml2::XMLElement* elem = handle->Xml();
  ReadEnum(elem, "MtrlEnd", kMtrlEndNames, mMtrlEnd);
  ReadEnum(elem, "PrgpEndOper", kPrgpEndOperNames, mPrgpEndOper);
  ReadBool(elem, "PrgpMode", mPrgpMode);
  ReadInt(elem, "PrgpRepeatTimes", mPrgpRepeatTimes);
  // A file value of 9 reads as 5, and 0 reads as 1.
  mPrgpRepeatTimes = ClampRepeatTimes(mPrgpRepeatTimes);
}

template <class Intf>
void TSettingPlayCtrlBase<Intf>::SaveBase(CSettingElement* handle) const {
  tinyxml2::XMLElement* elem = handle->Xml();
  WriteEnum(elem, "MtrlEnd", kMtrlEndNames, mMtrlEnd);
  WriteEnum(elem, "PrgpEndOper", kPrgpEndOperNames, mPrgpEndOper);
  WriteBool(elem, "PrgpMode", mPrgpMode);
  WriteInt(elem, "PrgpRepeatTimes", mPrgpRepeatTimes);
}

// The template's bodies live here, so only these two interfaces can be used with it.
template class TSettingPlayCtrlBase<ISettingPlayCtrlTime>;
template class TSettingPlayCtrlBase<ISettingPlayCtrlDilg>;

int CSettingPlayCtrlTime::LoadFromXml(const CSettingElement* elem) {
  if (!elem) return -1;
  LoadBase(elem);
  return 0;
}

int CSettingPlayCtrlTime::SaveToXml(CSettingElement* elem) const {
  if (!elem) return -1;
  SaveBase(elem);
  return 0;
}

CSettingPlayCtrlDilg::CSettingPlayCtrlDilg(int defRepeatTimes, int defInterval)
    : mDefRepeatTimes(defRepeatTimes),
      mDefInterval(defInterval),
      mRepeatTimes(defRepeatTimes),
      mIntervalBtwnDilgs(defInterval) {}

void CSettingPlayCtrlDilg::SetDefault() {
  SetBaseDefault();
  mNxtDlgOper = kNxtDlg_NxtDilg;
  // Restores the values given to the constructor, so each dialogue mode gets its own defaults
  // back.
  mRepeatTimes = mDefRepeatTimes;
  mIntervalBtwnDilgs = mDefInterval;
  mCmpRltn = kCmpRltn_GE;
  mCmpNum = 0;
}

int CSettingPlayCtrlDilg::LoadFromXml(const CSettingElement* handle) {
  if (!handle) return -1;
  LoadBase(handle);
  const tinyxml2::XMLElement* elem = handle->Xml();
  ReadEnum(elem, "NxtDlgOper", kNxtDlgOperNames, mNxtDlgOper);
  ReadInt(elem, "RepeatTimes", mRepeatTimes);
  ReadInt(elem, "IntervalBtwnDilgs", mIntervalBtwnDilgs);
  mRepeatTimes = ClampRepeatTimes(mRepeatTimes);
  // Clamped after both reads: an interval of 7 reads as 4, and -2 reads as 0.
  mIntervalBtwnDilgs = ClampInterval(mIntervalBtwnDilgs);
  ReadEnum(elem, "CmpRltn", kCmpRltnNames, mCmpRltn);
  // CmpNum is read without any range check.
  ReadInt(elem, "CmpNum", mCmpNum);
  return 0;
}

int CSettingPlayCtrlDilg::SaveToXml(CSettingElement* handle) const {
  if (!handle) return -1;
  SaveBase(handle);
  tinyxml2::XMLElement* elem = handle->Xml();
  WriteEnum(elem, "NxtDlgOper", kNxtDlgOperNames, mNxtDlgOper);
  WriteInt(elem, "RepeatTimes", mRepeatTimes);
  WriteInt(elem, "IntervalBtwnDilgs", mIntervalBtwnDilgs);
  WriteEnum(elem, "CmpRltn", kCmpRltnNames, mCmpRltn);
  WriteInt(elem, "CmpNum", mCmpNum);
  return 0;
}

}  // namespace NmSettingPlayCtrl
