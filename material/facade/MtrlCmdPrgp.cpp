/*
 * Paragraph commands over the fixed part: a merge that can be split again from recorded ends, and
 * a delimiter move that merges repeated drags into one command.
 */
#include "material/facade/internal/MtrlCmdPrgp.h"

namespace NmMtrlInfoV2 {

SCmdPrgpMerge::SCmdPrgpMerge(const SCmdContext& ctx, int f, int l)
    : SCommand(kCmd_PrgpMerge), first(f), last(l) {
  done = first >= 0 && last < ctx.fixed.GetPrgpCount();
  if (!done) return;
  // Each paragraph's end is read before the merge, while those paragraphs still exist separately.
  for (int p = first; p <= last; ++p) {
    int end = 0;
    ctx.fixed.getPrgpEndMs(p, end);
    ends.emplace_back(p, end);
  }
}

void SCmdPrgpMerge::TakeBack(const SCmdContext& ctx) const {
  if (!done) return;
  // The last recorded end is the merged paragraph's own end, so it is skipped. Merging 2..4
  // records three ends, and undo splits at the ends of 2 and 3.
  for (size_t k = 0; k + 1 < ends.size(); ++k) ctx.fixed.SplitPrgp(ends[k].first, ends[k].second);
}

void SCmdPrgpDlmtTime::Change(const SCmdContext& ctx, int ms) {
  // The old time is taken only on the first change. Later drags update newMs alone, so undo
  // returns to the time before the first drag.
  if (!oldTaken) {
    oldTaken = true;
    if (prgp == -1 && ctx.fixed.GetPrgpCount() > 0) {
      // Before the first paragraph the delimiter is that paragraph's begin.
      int end = 0;
      ctx.fixed.GetPrgpTimeRange(0, oldMs, end);
    } else {
      ctx.fixed.getPrgpEndMs(prgp, oldMs);
    }
  }
  newMs = ms;
  ctx.fixed.SetPrgpDlmt(prgp, ms);
}

}  // namespace NmMtrlInfoV2
