#pragma once
// The play-position marker of the position column: which rows, or which gap
// between two entries, the position covers. Computed from the column's entries
// whenever the position or the entries change.
// Threads: event thread only.

#include <functional>
#include <vector>

#include "display/script/SLabelEntry.h"

namespace UIDrawMtrl {

// The times the marker needs; a separator's time is the end of the paragraph
// before it.
struct SPosMarkerTimes {
  int dilgCount = 0;
  int prgpCount = 0;
  std::function<int(int)> dilgBeginMs;
  std::function<int(int)> dilgEndMs;
  std::function<int(int)> prgpEndMs;
};

struct SPosMarker {
  bool shown = false;
  int top = 0;
  int bottom = 0;  // the marker covers top .. bottom - 1
};

// type: a play-position type (2 in a dialogue, 4 none, else a gap);
// indx: its dialogue; ms: its time.
SPosMarker ComputePosMarker(const std::vector<SLabelEntry>& entries, int type, int indx, int ms,
                            const SPosMarkerTimes& times);

}  // namespace UIDrawMtrl
