/*
 * Finds the vertical span of the play-position marker among the laid-out entries. Times come from
 * callbacks, so no material object is needed. A position in a dialogue marks that dialogue's row.
 * Any other position marks the gap between adjacent entries whose times enclose it, or the space
 * just above the first entry or below the last.
 */
#include "display/script/CPosMarker.h"

#include "material/facade/LrnPlayPos.h"

namespace UIDrawMtrl {

namespace {

// A separator starts and ends at the end of the paragraph before it. The opening separator -1
// counts as 0.
int EntryBegin(const SLabelEntry& e, const SPosMarkerTimes& t) {
  if (e.type == kEntry_Dilg) return t.dilgBeginMs(e.index);
  return e.index >= 0 ? t.prgpEndMs(e.index) : 0;
}

int EntryEnd(const SLabelEntry& e, const SPosMarkerTimes& t) {
  if (e.type == kEntry_Dilg) return t.dilgEndMs(e.index);
  return e.index >= 0 ? t.prgpEndMs(e.index) : 0;
}

}  // namespace

SPosMarker ComputePosMarker(const std::vector<SLabelEntry>& entries, int type, int indx, int ms,
                            const SPosMarkerTimes& times) {
  SPosMarker marker;
  if (type == NmMtrlInfo::kLrnPlayPos_None || entries.empty()) return marker;
  if (type == NmMtrlInfo::kLrnPlayPos_InDilg) {
    for (const SLabelEntry& e : entries) {
      if (e.type == kEntry_Dilg && e.index == indx) return {true, e.top, e.bottom};
    }
    return marker;
  }
  for (size_t k = 0; k + 1 < entries.size(); ++k) {
    const SLabelEntry& p = entries[k];
    const SLabelEntry& q = entries[k + 1];
    // The gap runs from the bottom of p to the top of q.
    if (EntryBegin(p, times) <= ms && ms < EntryEnd(q, times)) return {true, p.bottom, q.top};
  }
  const SLabelEntry& first = entries.front();
  const bool beforeFirst = first.type == kEntry_Dilg
                               ? first.index == 0 && ms < times.dilgBeginMs(0)
                               : first.index == -1 && times.prgpCount > 0 && ms < times.prgpEndMs(0);
  // The marker runs from 2 down to the first entry.
  if (beforeFirst) return {true, 2, first.top};
  const SLabelEntry& last = entries.back();
  const bool afterLast =
      last.type == kEntry_Dilg
          ? last.index == times.dilgCount - 1 && ms > times.dilgEndMs(last.index)
          : last.index == times.prgpCount - 2 && last.index >= 0 && ms > times.prgpEndMs(last.index);
  // The marker is a 20-pixel band below the last entry.
  if (afterLast) return {true, last.bottom, last.bottom + 20};
  return marker;
}

}  // namespace UIDrawMtrl
