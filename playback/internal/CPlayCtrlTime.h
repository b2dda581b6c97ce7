#pragma once
// The time play-control machine (IPlayCtrlTime.h).

#include "playback/IPlayCtrlTime.h"

namespace NmPlayCtrl {

class CPlayCtrlTime : public IPlayCtrlTime {
 public:
  int iAttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  int iInit() override;
  int iSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlTime* setting) override;
  bool iPrgpModeChanged(SNxtOperTime* out) override;
  int iBwdPrgp(SNxtOperTime* out) override;
  int iFwdPrgp(SNxtOperTime* out) override;
  int iSeekToPrgpBegin(SNxtOperTime* out) override;
  int iSeekToMtrlBegin(SNxtOperTime* out) override;
  int iSeekBackward(SNxtOperTime* out) override;
  int iSeekForward(SNxtOperTime* out) override;
  int iNextAfterPlayEnded(SNxtOperTime* out) override;
  int iSeekToPosMs(int posMs, SNxtOperTime* out) override;
  int iGetCurState(SNxtOperTime* out) const override;
  int iSetCurPosMs(int posMs) override;
  int iGetCurPosMs() const override { return mCurPosMs; }
  int iGetPlayPos(NmMtrlInfo::SLrnPlayPos* out) const override;

 private:
  bool PrgpMode() const;
  int PrgpRepeatTimes() const;
  int DurMs() const;
  // Time range of paragraph p; the whole material when there is no such paragraph.
  void PrgpTimeRange(int p, int* beginMs, int* endMs) const;
  // The end of the current range: the paragraph's end in paragraph mode, else
  // the material's duration.
  int EndOf(int p, bool prgpMode) const;
  // The first paragraph with begin <= ms < end, 0 when none.
  int PrgpAt(int ms) const;
  // Seek to the beginning of paragraph p (to the material's end without
  // paragraph mode); the repeat counter starts again.
  int SeekPrgp(int p, bool prgpMode, SNxtOperTime* out);
  int Seek(ENxtOper oper, int beginMs, int endMs, SNxtOperTime* out);
  void MoveTo(int posMs);
  int Finish(SNxtOperTime* out);

  const NmMtrlInfo::IMtrlInfoFixed* mFixed = nullptr;
  const NmSettingPlayCtrl::ISettingPlayCtrlTime* mSetting = nullptr;
  bool mPrgpMode = true;  // as last seen by iInit / iPrgpModeChanged
  int mPrgpCount = 0;
  int mCurPrgpIndx = 0;
  int mPrgpRepeatCnt = 0;
  SNxtOperTime mCur;
  int mCurPosMs = -1;
  NmMtrlInfo::SLrnPlayPos mPlayPos;
};

}  // namespace NmPlayCtrl
