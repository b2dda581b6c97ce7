/*
 * Chooses the next dialogue to play. Each navigation call finds a target index by scanning the
 * dialogue history for entries that IsInLrnScope accepts under the setting's comparison relation
 * and number. Decide then writes the operation, the index and the dialogue's times into mCur and
 * works out again which paragraph holds it. In paragraph mode, forward and backward moves stay
 * inside the paragraph's dialogue range and its passes are counted in mPrgpRepeatCnt, which
 * restarts whenever the current paragraph changes. Call iAttachMtrl, then iInit, before
 * navigating. Settings are read again on each call, and the peek calls work on a copy so the real
 * state is left alone.
 */
#include "playback/internal/CPlayCtrlDilg.h"

#include <cstdint>

#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "playback/DilgJoin.h"
#include "playback/LrnScope.h"
#include "settings/ISetting.h"

namespace NmPlayCtrl {

std::unique_ptr<IPlayCtrlDilg> CreatePlayCtrlDilg(int markKey) {
  return std::make_unique<CPlayCtrlDilg>(markKey);
}

CPlayCtrlDilg::CPlayCtrlDilg(int markKey) : mMarkKey(markKey) {}

int CPlayCtrlDilg::iAttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  // A null material clears both sources, and iInit then sets both counts to 0.
  mFixed = mtrl ? mtrl->GetFixed() : nullptr;
  mHist = mtrl ? mtrl->GetHist() : nullptr;
  return 0;
}

int CPlayCtrlDilg::iInit() {
  // Reads counts from the attached material, so it must follow iAttachMtrl. Negative counts are
  // clamped to 0.
  mDilgCount = mFixed ? mFixed->GetDilgCount() : 0;
  mPrgpCount = mFixed ? mFixed->GetPrgpCount() : 0;
  if (mDilgCount < 0) mDilgCount = 0;
  if (mPrgpCount < 0) mPrgpCount = 0;
  mCurPrgpIndx = 0;
  mPrgpRepeatCnt = 0;
  mCur = SNxtOperDilg();
  return 0;
}

int CPlayCtrlDilg::iSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlDilg* setting) {
  mSetting = setting;
  return 0;
}

// Without a setting, the default values of SCtrlVals apply.
CPlayCtrlDilg::SCtrlVals CPlayCtrlDilg::Vals() const {
  SCtrlVals v;
  if (mSetting) {
    v.prgpMode = mSetting->GetPrgpMode();
    v.prgpRepeatTimes = mSetting->GetPrgpRepeatTimes();
    v.cmpRltn = mSetting->GetCmpRltn();
    v.cmpNum = mSetting->GetCmpNum();
  }
  return v;
}

// The range is inclusive. A bound outside the material or missing history yields -1 instead of
// being clamped. from > to also yields -1, so FindFirst(d + 1, …) at the last dialogue finds
// nothing.
int CPlayCtrlDilg::FindFirst(const SCtrlVals& v, int from, int to) const {
  if (from < 0 || to < 0 || from >= mDilgCount || to >= mDilgCount || !mHist) return -1;
  for (int i = from; i <= to; ++i)
    if (IsInLrnScope(mHist->GetDilgHist(mMarkKey, i), v.cmpRltn, v.cmpNum)) return i;
  return -1;
}

// The same checks as FindFirst apply, but the scan runs from the upper bound down.
int CPlayCtrlDilg::FindLast(const SCtrlVals& v, int from, int to) const {
  if (from < 0 || to < 0 || from >= mDilgCount || to >= mDilgCount || !mHist) return -1;
  for (int i = to; i >= from; --i)
    if (IsInLrnScope(mHist->GetDilgHist(mMarkKey, i), v.cmpRltn, v.cmpNum)) return i;
  return -1;
}

// A bad range counts as 0.
int CPlayCtrlDilg::CountInScope(const SCtrlVals& v, int from, int to) const {
  if (from < 0 || to < 0 || from >= mDilgCount || to >= mDilgCount || !mHist) return 0;
  int n = 0;
  for (int i = from; i <= to; ++i)
    if (IsInLrnScope(mHist->GetDilgHist(mMarkKey, i), v.cmpRltn, v.cmpNum)) ++n;
  return n;
}

// Both outputs are -1 on any failure: no material, a paragraph out of range, a failed lookup, or a
// negative or reversed range. Callers test only first for -1.
void CPlayCtrlDilg::PrgpRange(int p, int* first, int* last) const {
  *first = -1;
  *last = -1;
  if (!mFixed || p < 0 || p >= mPrgpCount) return;
  int f = -1;
  int l = -1;
  if (mFixed->GetPrgpDilgRange(p, &f, &l) != 0 || f < 0 || l < f) return;
  *first = f;
  *last = l;
}

int CPlayCtrlDilg::FirstInPrgp(const SCtrlVals& v, int p) const {
  int f, l;
  PrgpRange(p, &f, &l);
  return f == -1 ? -1 : FindFirst(v, f, l);
}

// With no dialogues the range is 0..-1, which FindFirst rejects, so the result is 0.
int CPlayCtrlDilg::iGetSelDilgCount() const { return CountInScope(Vals(), 0, mDilgCount - 1); }

int CPlayCtrlDilg::iGetSelDilgCountInPrgp() const {
  int f, l;
  PrgpRange(mCurPrgpIndx, &f, &l);
  return f == -1 ? 0 : CountInScope(Vals(), f, l);
}

// The current paragraph is kept whenever it holds the dialogue. Otherwise the lowest paragraph
// that holds it is taken, and paragraph 0 if none does. For example, with paragraph 2 covering
// dialogues 10..19 and d = 20, the scan moves on to the next paragraph.
void CPlayCtrlDilg::UpdatePrgp() {
  const int d = mCur.DilgIndx;
  int found = 0;
  int f, l;
  PrgpRange(mCurPrgpIndx, &f, &l);
  if (f != -1 && f <= d && d <= l) {
    found = mCurPrgpIndx;
  } else {
    for (int p = 0; p < mPrgpCount; ++p) {
      PrgpRange(p, &f, &l);
      if (f != -1 && f <= d && d <= l) {
        found = p;
        break;
      }
    }
  }
  // A paragraph is repeated from the moment it becomes current.
  if (found != mCurPrgpIndx) mPrgpRepeatCnt = 0;
  mCurPrgpIndx = found;
}

int CPlayCtrlDilg::Finish(SNxtOperDilg* out) {
  if (out) *out = mCur;
  return 0;
}

// A dialogue's begin and end times are -1 without a material. NoDilg and MtrlEnded results still
// carry an index (0 or the current one).
int CPlayCtrlDilg::Decide(ENxtOper oper, int d, SNxtOperDilg* out) {
  mCur.Oper = oper;
  mCur.DilgIndx = d;
  mCur.BeginMs = mFixed ? mFixed->getDilgBeginMs(d) : -1;
  mCur.EndMs = mFixed ? mFixed->getDilgEndMs(d) : -1;
  UpdatePrgp();
  return Finish(out);
}

int CPlayCtrlDilg::SeekToMtrlBegin(const SCtrlVals& v, SNxtOperDilg* out) {
  const int d = FindFirst(v, 0, mDilgCount - 1);
  return d == -1 ? Decide(kNxtOper_NoDilg, 0, out) : Decide(kNxtOper_Seek, d, out);
}

int CPlayCtrlDilg::iSeekToMtrlBegin(SNxtOperDilg* out) { return SeekToMtrlBegin(Vals(), out); }

int CPlayCtrlDilg::iSeekToEnd(SNxtOperDilg* out) {
  int f, l;
  PrgpRange(mCurPrgpIndx, &f, &l);
  // Lands on the last dialogue in scope in the current paragraph, whether or not paragraph mode is
  // on.
  const int d = f == -1 ? -1 : FindLast(Vals(), f, l);
  return d == -1 ? Decide(kNxtOper_NoDilg, 0, out) : Decide(kNxtOper_Seek, d, out);
}

int CPlayCtrlDilg::iSeekToDilgIndx(int index, bool inScopeOnly, SNxtOperDilg* out) {
  // With inScopeOnly, the result is the first dialogue in scope at or after index, and MtrlEnded
  // if there is none. Otherwise the index is clamped into the material, giving 0 when it has no
  // dialogues.
  if (inScopeOnly) {
    const int d = FindFirst(Vals(), index, mDilgCount - 1);
    return d == -1 ? Decide(kNxtOper_MtrlEnded, 0, out) : Decide(kNxtOper_Seek, d, out);
  }
  if (index > mDilgCount - 1) index = mDilgCount - 1;
  if (index < 0) index = 0;
  return Decide(kNxtOper_Seek, index, out);
}

int CPlayCtrlDilg::FwdInMtrl(const SCtrlVals& v, SNxtOperDilg* out) {
  const int d = mCur.DilgIndx;
  const int next = FindFirst(v, d + 1, mDilgCount - 1);
  // At the end of the material the index stays on d, so the result still names the last dialogue
  // played.
  return next == -1 ? Decide(kNxtOper_MtrlEnded, d, out) : Decide(kNxtOper_Seek, next, out);
}

int CPlayCtrlDilg::iFwdDilg(SNxtOperDilg* out) {
  const SCtrlVals v = Vals();
  int f, l;
  PrgpRange(mCurPrgpIndx, &f, &l);
  // Outside paragraph mode, or without a valid paragraph range, the move steps through the whole
  // material.
  if (!v.prgpMode || f == -1) return FwdInMtrl(v, out);

  const int d = mCur.DilgIndx;
  const int next = FindFirst(v, d + 1, l);
  if (next != -1) return Decide(kNxtOper_Seek, next, out);
  // The paragraph is through: again, or its end.
  ++mPrgpRepeatCnt;
  if (mPrgpRepeatCnt < v.prgpRepeatTimes) {
    const int first = FindFirst(v, f, l);
    return first == -1 ? FwdInMtrl(v, out) : Decide(kNxtOper_Seek, first, out);
  }
  // Stays on d. The result is PrgpEnded while dialogues in scope remain after it, and MtrlEnded
  // otherwise.
  const bool more = FindFirst(v, d + 1, mDilgCount - 1) != -1;
  return Decide(more ? kNxtOper_PrgpEnded : kNxtOper_MtrlEnded, d, out);
}

int CPlayCtrlDilg::iBwdDilg(SNxtOperDilg* out) {
  const SCtrlVals v = Vals();
  const int d = mCur.DilgIndx;
  int f, l;
  PrgpRange(mCurPrgpIndx, &f, &l);
  if (v.prgpMode && f != -1) {
    // Looks for an earlier dialogue in scope inside the paragraph, capped at min(d - 1, l). If d
    // is the paragraph's first dialogue in scope, the fallback finds d itself and restarts it.
    int prev = FindLast(v, f, d - 1 < l ? d - 1 : l);
    if (prev == -1) prev = FindFirst(v, f, l);
    if (prev != -1) return Decide(kNxtOper_Seek, prev, out);
  }
  // At d = 0 the range 0..-1 finds nothing, so the fallback goes to the material's first dialogue
  // in scope.
  int prev = FindLast(v, 0, d - 1);
  if (prev == -1) prev = FindFirst(v, 0, mDilgCount - 1);
  if (prev != -1) return Decide(kNxtOper_Seek, prev, out);
  return Decide(kNxtOper_NoDilg, v.prgpMode ? d : 0, out);
}

int CPlayCtrlDilg::iNextAfterPlayEnded(SNxtOperDilg* out) {
  // Saved before iFwdDilg overwrites mCur, so the join test can compare the old end with the new
  // begin.
  const int oldEndMs = mCur.EndMs;
  iFwdDilg(nullptr);
  // Imitation plays every dialogue on its own; intensive listening runs on into
  // a joined dialogue.
  if (mMarkKey != NmMtrlInfo::kHist_Pr && mCur.Oper == kNxtOper_Seek && oldEndMs >= 0 &&
      IsJoinedToPrevious(oldEndMs, mCur.BeginMs))
    mCur.Oper = kNxtOper_SetRange;
  return Finish(out);
}

// Gives the end time of the joined dialogue that playback would run on into, or -1 when the next
// step is not a join.
int CPlayCtrlDilg::iPeekJoinEndMs() const {
  SNxtOperDilg next;
  iPeekNextAfterPlayEnded(&next);
  return next.Oper == kNxtOper_SetRange ? next.EndMs : -1;
}

int CPlayCtrlDilg::iPeekNextAfterPlayEnded(SNxtOperDilg* out) const {
  // The copy shares the material, history and setting pointers, but its mCur and repeat count are
  // its own, so this object's state does not change.
  CPlayCtrlDilg probe(*this);
  return probe.iNextAfterPlayEnded(out);
}

// Takes the first paragraph from p onward that has a dialogue in scope. If none has one, the
// result is MtrlEnded at index 0.
int CPlayCtrlDilg::FwdPrgpFrom(const SCtrlVals& v, int p, SNxtOperDilg* out) {
  if (p < 0) p = 0;
  for (; p < mPrgpCount; ++p) {
    const int d = FirstInPrgp(v, p);
    if (d != -1) return Decide(kNxtOper_Seek, d, out);
  }
  return Decide(kNxtOper_MtrlEnded, 0, out);
}

// Walks back through earlier paragraphs. If none has a dialogue in scope, it falls back to the
// material's beginning, which may give NoDilg.
int CPlayCtrlDilg::BwdPrgpFrom(const SCtrlVals& v, int p, SNxtOperDilg* out) {
  if (p > mPrgpCount - 1) p = mPrgpCount - 1;
  for (; p >= 0; --p) {
    const int d = FirstInPrgp(v, p);
    if (d != -1) return Decide(kNxtOper_Seek, d, out);
  }
  return SeekToMtrlBegin(v, out);
}

int CPlayCtrlDilg::iFwdPrgp(SNxtOperDilg* out) {
  const SCtrlVals v = Vals();
  // This call is logged as misuse. The state is left unchanged and only out's operation is set to
  // Stop.
  if (!v.prgpMode || mCurPrgpIndx >= mPrgpCount - 1) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_PlayCtrl, 0, "NmPlayCtrl::CPlayCtrlDilg::iFwdPrgp",
                            "should not be called, prgpMode: %d; curPrgpIndx:%d, prgpCount:%d\n",
                            v.prgpMode ? 1 : 0, mCurPrgpIndx, mPrgpCount);
    if (out) out->Oper = kNxtOper_Stop;
    return -1;
  }
  return FwdPrgpFrom(v, mCurPrgpIndx + 1, out);
}

int CPlayCtrlDilg::iBwdPrgp(SNxtOperDilg* out) {
  const SCtrlVals v = Vals();
  // Returns -1 without writing to out when paragraph mode is off or this is the first paragraph.
  if (!v.prgpMode || mCurPrgpIndx <= 0) return -1;
  return BwdPrgpFrom(v, mCurPrgpIndx - 1, out);
}

int CPlayCtrlDilg::iSeekToPrgpBegin(SNxtOperDilg* out) {
  const SCtrlVals v = Vals();
  if (!v.prgpMode) return -1;
  const int d = FirstInPrgp(v, mCurPrgpIndx);
  // If the current paragraph has no dialogue in scope, the move goes to an earlier paragraph
  // instead.
  if (d == -1) return BwdPrgpFrom(v, mCurPrgpIndx - 1, out);
  Decide(kNxtOper_Seek, d, out);
  // Decide resets the repeat count only when the paragraph changes, so a seek inside the same
  // paragraph resets it here.
  mPrgpRepeatCnt = 0;
  return 0;
}

int CPlayCtrlDilg::iSeekToPrgpEnd(SNxtOperDilg* out) {
  const SCtrlVals v = Vals();
  if (!v.prgpMode) return -1;
  int f, l;
  PrgpRange(mCurPrgpIndx, &f, &l);
  const int d = f == -1 ? -1 : FindLast(v, f, l);
  // If the current paragraph has no dialogue in scope, the move goes to the next paragraph that
  // has one.
  if (d == -1) return FwdPrgpFrom(v, mCurPrgpIndx + 1, out);
  Decide(kNxtOper_Seek, d, out);
  mPrgpRepeatCnt = 0;
  return 0;
}

int CPlayCtrlDilg::iGetCurState(SNxtOperDilg* out) const {
  if (out) *out = mCur;
  return 0;
}

}  // namespace NmPlayCtrl
