#pragma once
// The dialogue play-control machine (IPlayCtrlDilg.h).

#include "playback/IPlayCtrlDilg.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
}  // namespace NmMtrlInfo

namespace NmPlayCtrl {

class CPlayCtrlDilg : public IPlayCtrlDilg {
 public:
  explicit CPlayCtrlDilg(int markKey);

  int iAttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  int iInit() override;
  int iSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlDilg* setting) override;
  int iGetSelDilgCount() const override;
  int iGetCurPrgpIndx() const override { return mCurPrgpIndx; }
  int iGetSelDilgCountInPrgp() const override;
  int iBwdPrgp(SNxtOperDilg* out) override;
  int iFwdPrgp(SNxtOperDilg* out) override;
  int iSeekToPrgpBegin(SNxtOperDilg* out) override;
  int iSeekToPrgpEnd(SNxtOperDilg* out) override;
  int iSeekToMtrlBegin(SNxtOperDilg* out) override;
  int iSeekToEnd(SNxtOperDilg* out) override;
  int iSeekToDilgIndx(int index, bool inScopeOnly, SNxtOperDilg* out) override;
  int iBwdDilg(SNxtOperDilg* out) override;
  int iFwdDilg(SNxtOperDilg* out) override;
  int iNextAfterPlayEnded(SNxtOperDilg* out) override;
  int iGetCurState(SNxtOperDilg* out) const override;
  int iGetCurDilgIndx() const override { return mCur.DilgIndx; }
  int iPeekJoinEndMs() const override;
  int iPeekNextAfterPlayEnded(SNxtOperDilg* out) const override;

 private:
  // The settings a decision uses, read once per decision.
  struct SCtrlVals {
    bool prgpMode = true;
    int prgpRepeatTimes = 1;
    int cmpRltn = 0;
    int cmpNum = 0;
  };
  SCtrlVals Vals() const;

  // Lowest / highest in-scope index in [from, to]; -1 when none or when a
  // bound lies outside the dialogues.
  int FindFirst(const SCtrlVals& v, int from, int to) const;
  int FindLast(const SCtrlVals& v, int from, int to) const;
  int CountInScope(const SCtrlVals& v, int from, int to) const;
  // Dialogue range of paragraph p; first = -1 when it has none.
  void PrgpRange(int p, int* first, int* last) const;
  int FirstInPrgp(const SCtrlVals& v, int p) const;

  // Makes d current with its times, updates the paragraph and finishes the
  // decision with oper.
  int Decide(ENxtOper oper, int d, SNxtOperDilg* out);
  void UpdatePrgp();
  int Finish(SNxtOperDilg* out);
  int FwdInMtrl(const SCtrlVals& v, SNxtOperDilg* out);
  // The paragraph searches from p on, without the guards of the public calls.
  int FwdPrgpFrom(const SCtrlVals& v, int p, SNxtOperDilg* out);
  int BwdPrgpFrom(const SCtrlVals& v, int p, SNxtOperDilg* out);
  int SeekToMtrlBegin(const SCtrlVals& v, SNxtOperDilg* out);

  const int mMarkKey;
  const NmMtrlInfo::IMtrlInfoFixed* mFixed = nullptr;
  const NmMtrlInfo::IMtrlInfoHist* mHist = nullptr;
  const NmSettingPlayCtrl::ISettingPlayCtrlDilg* mSetting = nullptr;
  int mDilgCount = 0;
  int mPrgpCount = 0;
  int mCurPrgpIndx = 0;
  int mPrgpRepeatCnt = 0;
  SNxtOperDilg mCur;
};

}  // namespace NmPlayCtrl
