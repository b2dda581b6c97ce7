/*
 * Maps a click height in the paragraph column to a delimiter choice, and places the marker of the
 * active delimiter. Times and the paragraph lookup come from callbacks. Both functions read the
 * same entry list in column coordinates.
 */
#include "display/script/CPrgpColumn.h"

namespace UIDrawMtrl {

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

namespace {

int Begin(const SLabelEntry& e, const SPrgpColumnTimes& t) {
  if (e.type == kEntry_Dilg) return t.dilgBeginMs(e.index);
  return e.index >= 0 ? t.prgpEndMs(e.index) : 0;
}

int End(const SLabelEntry& e, const SPrgpColumnTimes& t) {
  if (e.type == kEntry_Dilg) return t.dilgEndMs(e.index);
  return e.index >= 0 ? t.prgpEndMs(e.index) : 0;
}

SActvPrgpDlmt Make(int type, int prgp, int ms) {
  SActvPrgpDlmt d;
  d.type = type;
  d.prgpIndx = prgp;
  d.ms = ms;
  return d;
}

}  // namespace

bool PrgpPosAt(const std::vector<SLabelEntry>& entries, int y, const SPrgpColumnTimes& times,
               SActvPrgpDlmt* pos) {
  for (size_t k = 0; k < entries.size(); ++k) {
    const SLabelEntry& e = entries[k];
    // The bounds are strict, so a click exactly on a row's edge matches neither a row nor a gap.
    if (e.top < y && y < e.bottom) {
      if (e.type == kEntry_Dilg) {
        // Clicking a dialogue chooses no delimiter at its middle time. Begin 1000 and end 3000
        // give 2000, in paragraph prgpAt(2000).
        const int t = (times.dilgBeginMs(e.index) + times.dilgEndMs(e.index)) / 2;
        *pos = Make(NmGlblDef::NmModiPrgp::PrgpDlmtNone, times.prgpAt(t), t);
      } else if (e.index == -1) {
        *pos = Make(NmGlblDef::NmModiPrgp::PrgpDlmtNone, -1, 0);
      } else {
        *pos = Make(NmGlblDef::NmModiPrgp::PrgpDlmtExist, e.index, times.prgpEndMs(e.index));
      }
      return true;
    }
    // A click in a gap places a new delimiter at the midpoint. If e ends at 4000 and the next
    // begins at 5000, that is 4500.
    if (k + 1 < entries.size() && e.bottom < y && y < entries[k + 1].top) {
      const int t = (End(e, times) + Begin(entries[k + 1], times)) / 2;
      *pos = Make(NmGlblDef::NmModiPrgp::PrgpDlmtNew, times.prgpAt(t), t);
      return true;
    }
  }
  return false;
}

SPosMarker PrgpMarker(const std::vector<SLabelEntry>& entries, const SActvPrgpDlmt& pos,
                      const SPrgpColumnTimes& times) {
  // An existing delimiter gets a marker only when its separator row is laid out.
  if (pos.type == NmGlblDef::NmModiPrgp::PrgpDlmtExist) {
    for (const SLabelEntry& e : entries) {
      if (e.type == kEntry_PrgpDlmt && e.index == pos.prgpIndx) return {true, e.top, e.bottom};
    }
    return {};
  }
  if (pos.type != NmGlblDef::NmModiPrgp::PrgpDlmtNew || entries.empty()) return {};
  const int ms = pos.ms;
  for (size_t k = 0; k < entries.size(); ++k) {
    const SLabelEntry& e = entries[k];
    const int b = Begin(e, times), en = End(e, times);
    // A time inside an entry or at its begin marks that entry. At its end, the last entry or a gap
    // whose next entry begins at that time is marked.
    if ((b < ms && ms < en) || ms == b) return {true, e.top, e.bottom};
    if (ms == en) {
      if (k + 1 == entries.size()) return {true, e.top, e.bottom};
      if (Begin(entries[k + 1], times) == ms) return {true, e.bottom, entries[k + 1].top};
    }
  }
  // If no entry or boundary matched, a gap is marked whose enclosing times contain ms.
  for (size_t k = 0; k + 1 < entries.size(); ++k) {
    if (Begin(entries[k], times) <= ms && ms <= End(entries[k + 1], times))
      return {true, entries[k].bottom, entries[k + 1].top};
  }
  const SLabelEntry& first = entries.front();
  const bool beforeFirst = first.type == kEntry_Dilg ? first.index == 0 && ms < times.dilgBeginMs(0)
                                                     : times.prgpCount > 0 && ms < times.prgpEndMs(0);
  if (beforeFirst) return {true, 2, first.top};
  const SLabelEntry& last = entries.back();
  bool afterLast = false;
  if (last.type == kEntry_Dilg) {
    afterLast = last.index == times.dilgCount - 1 && times.dilgEndMs(last.index) < ms;
  } else {
    afterLast = last.index >= 0 && last.index == times.prgpCount - 2 && times.prgpEndMs(last.index) < ms;
  }
  // The marker is a 20-pixel band below the last entry.
  if (afterLast) return {true, last.bottom, last.bottom + 20};
  return {};
}

}  // namespace UIDrawMtrl
