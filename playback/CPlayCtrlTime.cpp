/*
 * Controls playback by time. It keeps the current position, the current paragraph index and a
 * paragraph repeat count, and answers each navigation call with an SNxtOperTime that holds an
 * operation and a range in ms. Paragraph times come from the material, and whenever a paragraph
 * has none, the whole audio (0 to its duration) stands in. In paragraph mode a range ends at the
 * current paragraph's end, and otherwise at the audio's end. MoveTo keeps mPlayPos located in the
 * material through LocatePlayPos. iInit reads the material and the setting, so it comes after
 * iAttachMtrl and iSetSetting.
 */
#include "playback/internal/CPlayCtrlTime.h"

#include <algorithm>

#include "material/facade/IMtrlInfo.h"
#include "settings/ISetting.h"

namespace NmPlayCtrl {

namespace {
// The size in ms of one iSeekBackward or iSeekForward step.
constexpr int kStepMs = 5000;
}

std::unique_ptr<IPlayCtrlTime> CreatePlayCtrlTime() { return std::make_unique<CPlayCtrlTime>(); }

int CPlayCtrlTime::iAttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mFixed = mtrl ? mtrl->GetFixed() : nullptr;
  return 0;
}

int CPlayCtrlTime::iSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlTime* setting) {
  mSetting = setting;
  return 0;
}

int CPlayCtrlTime::iInit() {
  mPlayPos = NmMtrlInfo::SLrnPlayPos();
  mCurPosMs = -1;
  mCur = SNxtOperTime();
  // A negative paragraph count is clamped to 0.
  mPrgpCount = mFixed ? std::max(mFixed->GetPrgpCount(), 0) : 0;
  // A snapshot of the mode, which iPrgpModeChanged compares against later.
  mPrgpMode = PrgpMode();
  mCurPrgpIndx = 0;
  mPrgpRepeatCnt = 0;
  return 0;
}

// Without a setting, paragraph mode is on and each paragraph plays once.
bool CPlayCtrlTime::PrgpMode() const { return mSetting ? mSetting->GetPrgpMode() : true; }

int CPlayCtrlTime::PrgpRepeatTimes() const { return mSetting ? mSetting->GetPrgpRepeatTimes() : 1; }

int CPlayCtrlTime::DurMs() const { return mFixed ? mFixed->GetAudioDurMs() : 0; }

void CPlayCtrlTime::PrgpTimeRange(int p, int* beginMs, int* endMs) const {
  // No material, an index out of range or a failed lookup all fall back to the whole audio. With
  // zero paragraphs every index falls back.
  if (mFixed && p >= 0 && p < mPrgpCount && mFixed->GetPrgpTimeRange(p, beginMs, endMs) == 0) return;
  *beginMs = 0;
  *endMs = DurMs();
}

int CPlayCtrlTime::EndOf(int p, bool prgpMode) const {
  if (!prgpMode) return DurMs();
  int b, e;
  PrgpTimeRange(p, &b, &e);
  return e;
}

// Paragraphs are half-open: with paragraph 0 at 0..5000, ms 5000 belongs to the next paragraph. A
// time that no paragraph holds gives 0.
int CPlayCtrlTime::PrgpAt(int ms) const {
  for (int p = 0; p < mPrgpCount; ++p) {
    int b, e;
    PrgpTimeRange(p, &b, &e);
    if (b <= ms && ms < e) return p;
  }
  return 0;
}

void CPlayCtrlTime::MoveTo(int posMs) {
  mCurPosMs = posMs;
  // The previous play-position index is passed along with the time. Without a material the
  // position is reset to its default.
  mPlayPos = mFixed ? NmMtrlInfo::LocatePlayPos(posMs, *mFixed, mPlayPos.index) : NmMtrlInfo::SLrnPlayPos();
}

int CPlayCtrlTime::Finish(SNxtOperTime* out) {
  if (out) *out = mCur;
  return 0;
}

int CPlayCtrlTime::Seek(ENxtOper oper, int beginMs, int endMs, SNxtOperTime* out) {
  mCur.Oper = oper;
  mCur.BeginMs = beginMs;
  mCur.EndMs = endMs;
  MoveTo(beginMs);
  return Finish(out);
}

// Selecting a paragraph always restarts its repeat count. Outside paragraph mode, the range runs
// on to the audio's end.
int CPlayCtrlTime::SeekPrgp(int p, bool prgpMode, SNxtOperTime* out) {
  mCurPrgpIndx = p;
  mPrgpRepeatCnt = 0;
  int b, e;
  PrgpTimeRange(p, &b, &e);
  // Paragraphs may reach past a shorter sound file: the player is only given
  // times inside the sound.
  const int dur = DurMs();
  // An unknown duration (0 or less) leaves the paragraph's times unclamped.
  if (dur > 0) {
    b = std::min(b, dur);
    e = std::min(e, dur);
  }
  return Seek(kNxtOper_Seek, b, prgpMode ? e : dur, out);
}

int CPlayCtrlTime::iSeekToPosMs(int posMs, SNxtOperTime* out) {
  // A saved or clicked position may lie outside the material (a shorter audio
  // file, a stale value): the player is only ever given times inside it. The
  // material's end belongs to the paragraph of its last millisecond.
  const int dur = DurMs();
  posMs = std::max(posMs, 0);
  if (dur > 0) posMs = std::min(posMs, dur);
  // The paragraph is found at the last millisecond, so the end of the material still belongs to
  // the last paragraph. For example, with dur = 60000, a position of 70000 becomes 60000 and is
  // looked up at 59999.
  const int p = PrgpAt(dur > 0 ? std::min(posMs, dur - 1) : posMs);
  if (p != mCurPrgpIndx) {
    mCurPrgpIndx = p;
    mPrgpRepeatCnt = 0;
  }
  return Seek(kNxtOper_Seek, posMs, EndOf(p, PrgpMode()), out);
}

int CPlayCtrlTime::iSeekToMtrlBegin(SNxtOperTime* out) { return SeekPrgp(0, PrgpMode(), out); }

int CPlayCtrlTime::iSeekToPrgpBegin(SNxtOperTime* out) { return SeekPrgp(mCurPrgpIndx, PrgpMode(), out); }

int CPlayCtrlTime::iFwdPrgp(SNxtOperTime* out) {
  // Returns -1 without writing to out when paragraph mode is off or this is already the last
  // paragraph.
  if (!PrgpMode() || mCurPrgpIndx >= mPrgpCount - 1) return -1;
  return SeekPrgp(mCurPrgpIndx + 1, true, out);
}

int CPlayCtrlTime::iBwdPrgp(SNxtOperTime* out) {
  if (!PrgpMode() || mCurPrgpIndx <= 0) return -1;
  return SeekPrgp(mCurPrgpIndx - 1, true, out);
}

int CPlayCtrlTime::iSeekBackward(SNxtOperTime* out) {
  const bool prgpMode = PrgpMode();
  int low = 0;
  if (prgpMode) {
    int e;
    PrgpTimeRange(mCurPrgpIndx, &low, &e);
  }
  // The step back stays inside the paragraph in paragraph mode. For example, at 12000 ms in a
  // paragraph that begins at 10000, max(7000, 10000) gives 10000.
  return Seek(kNxtOper_Seek, std::max(mCurPosMs - kStepMs, low), EndOf(mCurPrgpIndx, prgpMode), out);
}

int CPlayCtrlTime::iSeekForward(SNxtOperTime* out) {
  const bool prgpMode = PrgpMode();
  const int end = EndOf(mCurPrgpIndx, prgpMode);
  // The step forward is capped at the range's end, so the begin never passes the end.
  return Seek(kNxtOper_Seek, std::min(mCurPosMs + kStepMs, end), end, out);
}

int CPlayCtrlTime::iNextAfterPlayEnded(SNxtOperTime* out) {
  // With paragraph mode off, or a single paragraph, the end of a play is the end of the material
  // and no repeats happen.
  if (!PrgpMode() || mPrgpCount <= 1) {
    mCur.Oper = kNxtOper_MtrlEnded;
    return Finish(out);
  }
  ++mPrgpRepeatCnt;
  // The count includes the first pass. Each repeat plays the whole paragraph again from its
  // beginning.
  if (mPrgpRepeatCnt < PrgpRepeatTimes()) {
    int b, e;
    PrgpTimeRange(mCurPrgpIndx, &b, &e);
    return Seek(kNxtOper_Seek, b, e, out);
  }
  // The index stays on the finished paragraph, and the caller decides whether to move on.
  mCur.Oper = mCurPrgpIndx >= mPrgpCount - 1 ? kNxtOper_MtrlEnded : kNxtOper_PrgpEnded;
  return Finish(out);
}

bool CPlayCtrlTime::iPrgpModeChanged(SNxtOperTime* out) {
  const bool prgpMode = PrgpMode();
  const bool changed = prgpMode != mPrgpMode;
  mPrgpMode = prgpMode;
  // The repeat count restarts even when the mode has not changed.
  mPrgpRepeatCnt = 0;
  if (!changed) return false;
  // Without paragraph mode the current paragraph is not followed; it is the
  // one that holds the position from now on.
  if (prgpMode) mCurPrgpIndx = PrgpAt(mCurPosMs);
  // SetRange keeps the current position and changes only where the range ends, so mPlayPos is not
  // moved.
  mCur.Oper = kNxtOper_SetRange;
  mCur.BeginMs = mCurPosMs;
  mCur.EndMs = EndOf(mCurPrgpIndx, prgpMode);
  Finish(out);
  return true;
}

int CPlayCtrlTime::iSetCurPosMs(int posMs) {
  // In paragraph mode a reported position is held at the current paragraph's end.
  if (PrgpMode()) posMs = std::min(posMs, EndOf(mCurPrgpIndx, true));
  MoveTo(posMs);
  return 0;
}

int CPlayCtrlTime::iGetCurState(SNxtOperTime* out) const {
  if (out) *out = mCur;
  return 0;
}

int CPlayCtrlTime::iGetPlayPos(NmMtrlInfo::SLrnPlayPos* out) const {
  if (out) *out = mPlayPos;
  return 0;
}

}  // namespace NmPlayCtrl
