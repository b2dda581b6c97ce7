/*
 * Locates a time among the open material's dialogues. A hinted search first tries a small window
 * around the previous result; when that misses, a bisection starts from a guess proportional to
 * the time's share of the audio length. Dialogue ranges include both ends, and the bisection
 * relies on dialogues being ordered by time. PlayPosOfDilg and DilgIndexAt are built on the
 * locator.
 */
#include "material/facade/LrnPlayPos.h"

#include <cstdint>

namespace NmMtrlInfo {

namespace {

constexpr int kHintWindow = 3;
constexpr int kMaxBisectSteps = 50;

SLrnPlayPos Pos(int type, int index, int ms) {
  SLrnPlayPos p;
  p.type = type;
  p.index = index;
  p.ms = ms;
  return p;
}

// The hint window: the hinted dialogue and up to three on the side of ms.
// Answers only "in dialogue" or "in the gap after"; false when ms lies outside.
bool LocateNearHint(int ms, const IMtrlInfoFixed& fixed, int hint, int last, SLrnPlayPos* out) {
  const int b = hint;
  const int begin = fixed.getDilgBeginMs(b);
  const int end = fixed.getDilgEndMs(b);
  if (begin <= ms && ms <= end) {
    *out = Pos(kLrnPlayPos_InDilg, b, ms);
    return true;
  }
  if (ms > end) {
    // The window stops at the last dialogue. With hint 5 and last 6, only dialogue 6 is tried.
    const int stop = b + kHintWindow < last ? b + kHintWindow : last;
    for (int i = b + 1; i <= stop; ++i) {
      // ms in the gap before dialogue i belongs to the gap after i - 1.
      if (ms < fixed.getDilgBeginMs(i)) {
        *out = Pos(kLrnPlayPos_AfterDilg, i - 1, ms);
        return true;
      }
      if (ms <= fixed.getDilgEndMs(i)) {
        *out = Pos(kLrnPlayPos_InDilg, i, ms);
        return true;
      }
    }
    // Past the window: the bisection decides.
    return false;
  }
  const int stop = b - kHintWindow > 0 ? b - kHintWindow : 0;
  // The first dialogue, going back, that begins at or before ms holds ms or the gap after it. If
  // ms precedes every dialogue in the window, the bisection decides.
  for (int i = b - 1; i >= stop; --i) {
    if (ms >= fixed.getDilgBeginMs(i)) {
      *out = Pos(ms <= fixed.getDilgEndMs(i) ? kLrnPlayPos_InDilg : kLrnPlayPos_AfterDilg, i, ms);
      return true;
    }
  }
  return false;
}

}  // namespace

SLrnPlayPos LocatePlayPos(int ms, const IMtrlInfoFixed& fixed, int hint) {
  const int count = fixed.GetDilgCount();
  const int last = count - 1;
  SLrnPlayPos result = Pos(kLrnPlayPos_None, 0, ms);

  // A hint outside 0..count-1 is ignored.
  if (hint >= 0 && hint < count && LocateNearHint(ms, fixed, hint, last, &result)) return result;

  if (count <= 0) return Pos(kLrnPlayPos_BeforeFirst, 0, ms);
  if (count == 1) {
    if (ms < fixed.getDilgBeginMs(0)) return Pos(kLrnPlayPos_BeforeFirst, 0, ms);
    if (ms > fixed.getDilgEndMs(0)) return Pos(kLrnPlayPos_AfterLast, 0, ms);
    return Pos(kLrnPlayPos_InDilg, 0, ms);
  }

  // Bisection; the first probe guesses the dialogue from the time's share of
  // the material length (the middle when the length is unknown).
  const int length = fixed.GetAudioDurMs();
  // The 64-bit product keeps ms * count from overflowing. Example: ms 30000, 100 dialogues, length
  // 60000 gives probe 50. A time past the audio length is clamped to the last dialogue.
  int64_t first = length > 0 ? static_cast<int64_t>(ms) * count / length : count / 2;
  if (first > last) first = last;
  if (first < 0) first = 0;
  int probe = static_cast<int>(first);
  int lo = 0;
  // lo and hi bracket the answer, and hi is exclusive.
  int hi = count;
  int tested = probe;
  for (int step = 0; step < kMaxBisectSteps; ++step) {
    int next;
    tested = probe;
    if (ms < fixed.getDilgBeginMs(probe)) {
      hi = probe;
      next = (probe + lo) / 2;
    } else if (ms <= fixed.getDilgEndMs(probe)) {
      return Pos(kLrnPlayPos_InDilg, probe, ms);
    } else {
      lo = probe;
      next = (probe + hi) / 2;
    }
    // Once the bracket is one dialogue wide, the answer is the gap after lo. The exceptions are
    // the edges: before or inside dialogue 0, which lo = 0 never probes, and after the last.
    if (lo + 1 == hi || lo == hi) {
      if (lo == 0 && ms < fixed.getDilgBeginMs(0)) return Pos(kLrnPlayPos_BeforeFirst, 0, ms);
      if (lo == 0 && ms <= fixed.getDilgEndMs(0)) return Pos(kLrnPlayPos_InDilg, 0, ms);
      if (lo == last && ms > fixed.getDilgEndMs(last)) return Pos(kLrnPlayPos_AfterLast, last, ms);
      return Pos(kLrnPlayPos_AfterDilg, lo, ms);
    }
    probe = next;
  }
  // When the step limit runs out, the last probed dialogue is answered as holding ms.
  result.type = kLrnPlayPos_InDilg;
  result.index = tested;
  return result;
}

SLrnPlayPos PlayPosOfDilg(int i, const IMtrlInfoFixed& fixed) {
  const int count = fixed.GetDilgCount();
  if (count <= 0) return SLrnPlayPos();
  if (i < 0) i = 0;
  if (i > count - 1) i = count - 1;
  // The 64-bit sum avoids overflow, and the division truncates. Begin 1000 and end 2001 give 1500.
  const int64_t mid = (static_cast<int64_t>(fixed.getDilgBeginMs(i)) + fixed.getDilgEndMs(i)) / 2;
  return Pos(kLrnPlayPos_InDilg, i, static_cast<int>(mid));
}

int DilgIndexAt(int ms, const IMtrlInfoFixed& fixed, int hint) {
  const SLrnPlayPos pos = LocatePlayPos(ms, fixed, hint);
  switch (pos.type) {
    case kLrnPlayPos_InDilg:
    case kLrnPlayPos_AfterDilg:
      return pos.index;
    case kLrnPlayPos_AfterLast:
      // The default case covers before the first dialogue and kLrnPlayPos_None.
      return fixed.GetDilgCount() - 1;
    default:
      return 0;
  }
}

}  // namespace NmMtrlInfo
