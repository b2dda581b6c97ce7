#pragma once
// The paragraph column of the paragraph panel, free of widgets: which
// delimiter a click at a height chooses (an existing one, a place for a new
// one, or none) and where the marker of the active delimiter stands.
// Threads: event thread only.

#include <functional>
#include <vector>

#include "display/script/CPosMarker.h"
#include "display/script/SLabelEntry.h"
#include "material/facade/ActvPrgpDlmt.h"

namespace UIDrawMtrl {

// The times the column needs; a separator's time (begin and end alike) is the
// end of the paragraph before it, 0 for the one that opens paragraph 0.
struct SPrgpColumnTimes {
  int dilgCount = 0;
  int prgpCount = 0;
  std::function<int(int)> dilgBeginMs;
  std::function<int(int)> dilgEndMs;
  std::function<int(int)> prgpEndMs;
  // The paragraph index PrgpDlmtAt gives for a time.
  std::function<int(int)> prgpAt;
};

// The delimiter a pointer at height y leads to; false where there is none.
bool PrgpPosAt(const std::vector<SLabelEntry>& entries, int y, const SPrgpColumnTimes& times,
               NmGlblDef::NmModiPrgp::SActvPrgpDlmt* pos);

// The marker of the active delimiter pos among the entries.
SPosMarker PrgpMarker(const std::vector<SLabelEntry>& entries,
                      const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& pos, const SPrgpColumnTimes& times);

}  // namespace UIDrawMtrl
