/*
 * Dialogue time commands: one dialogue's begin or end, and a shift of a range of dialogues.
 * Repeated changes merge into one command; the first change records the old value, and each later
 * change records only the new value.
 */
#include "material/facade/internal/MtrlCmdTime.h"

namespace NmMtrlInfoV2 {

// Only the side that was changed is replayed, so a command that moved only the end leaves the
// begin alone.
void SCmdSingleTime::Apply(const SCmdContext& ctx) {
  if (beginChanged) ctx.fixed.SetDilgBeginMs(dilg, newBeginMs);
  if (endChanged) ctx.fixed.SetDilgEndMs(dilg, newEndMs);
}

void SCmdSingleTime::TakeBack(const SCmdContext& ctx) const {
  if (beginChanged) ctx.fixed.SetDilgBeginMs(dilg, oldBeginMs);
  if (endChanged) ctx.fixed.SetDilgEndMs(dilg, oldEndMs);
}

void SCmdSingleTime::ChangeBegin(const SCmdContext& ctx, int ms) {
  // The old value is kept from the first change so that undo restores the time before the whole
  // drag.
  if (!beginChanged) {
    beginChanged = true;
    oldBeginMs = ctx.Dilgs().getDilgBeginMs(dilg);
  }
  newBeginMs = ms;
  ctx.fixed.SetDilgBeginMs(dilg, ms);
}

void SCmdSingleTime::ChangeEnd(const SCmdContext& ctx, int ms) {
  if (!endChanged) {
    endChanged = true;
    oldEndMs = ctx.Dilgs().getDilgEndMs(dilg);
  }
  newEndMs = ms;
  ctx.fixed.SetDilgEndMs(dilg, ms);
}

void SCmdGroupTime::Shift(const SCmdContext& ctx, int ms) {
  // shiftMs sums every shift merged into this command.
  shiftMs += ms;
  ShiftDilgs(ctx, ms);
}

void SCmdGroupTime::ShiftDilgs(const SCmdContext& ctx, int ms) const {
  CIDilgMgrV2& dilgs = ctx.Dilgs();
  const int count = dilgs.GetDilgCount();
  // The range is clamped to the existing dialogues. First -2 and last 10 with 6 dialogues give
  // 0..5.
  const int from = first < 0 ? 0 : first;
  const int to = last > count - 1 ? count - 1 : last;
  if (from > to || ms == 0) return;
  for (int i = from; i <= to; ++i) {
    dilgs.setDilgBeginMs(i, dilgs.getDilgBeginMs(i) + ms);
    dilgs.setDilgEndMs(i, dilgs.getDilgEndMs(i) + ms);
  }
  // The paragraph-to-dialogue table is rebuilt once after all the times have moved.
  ctx.fixed.RebuildPrgpDilgInfo();
}

}  // namespace NmMtrlInfoV2
