#pragma once
// When a dialogue is joined to the one before it: played or exported on from
// the previous one's end without a new seek. The play-control machines and the
// MP3 export take their rules from here.
// Threads: any. Pure functions.

#include <cstdint>

namespace NmPlayCtrl {

// Longest gap (ms) between a dialogue's end and the next one's begin that
// intensive listening plays through.
inline constexpr int64_t kJoinGapMaxMs = 499;

// Play control: a dialogue that begins 0 to 499 ms after the previous one
// ended is joined to it; one that overlaps it (negative gap) is not. Imitation
// plays every dialogue on its own and does not ask.
inline bool IsJoinedToPrevious(int64_t prevEndMs, int64_t beginMs) {
  const int64_t gap = beginMs - prevEndMs;
  return gap >= 0 && gap <= kJoinGapMaxMs;
}

// The MP3 export has a rule of its own, in two halves kept as they are:
// - its selection marks a dialogue as joined when the repeat combo index is 1
//   and the dialogue begins at least 0 and less than the interval combo index
//   in milliseconds (0 to 4 ms) after the previous one ended;
// - the exporter reads a marked dialogue on without a seek only when each
//   dialogue is heard once without a pause (repeat index 0, interval index 0).
// The two halves exclude each other, so an export never joins: every dialogue
// is sought and rounded up to whole chunks on its own. What the repeat and
// interval choices should do for the join is still open; decide it here.
inline bool IsExportSelectionJoin(int64_t prevEndMs, int64_t beginMs, int repeatIndx, int intervalIndx) {
  const int64_t gap = beginMs - prevEndMs;
  return repeatIndx == 1 && gap >= 0 && gap < intervalIndx;
}
inline bool ExportReadsJoinsOn(int repeatIndx, int intervalIndx) {
  return repeatIndx == 0 && intervalIndx == 0;
}

}  // namespace NmPlayCtrl
