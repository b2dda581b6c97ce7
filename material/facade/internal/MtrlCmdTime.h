#pragma once
// Dialogue time changes (command types 2 and 3): one dialogue's begin and/or
// end, and a shift of a range of dialogues. Repeated changes of the same
// dialogue, or shifts of the same range, merge. See MtrlCommands.h.

#include "material/facade/internal/MtrlCommands.h"

namespace NmMtrlInfoV2 {

struct SCmdSingleTime final : SCommand {
  explicit SCmdSingleTime(int i) : SCommand(kCmd_SingleTime), dilg(i) {}
  const char* Name() const override { return "SingleTime"; }
  void Apply(const SCmdContext& ctx) override;
  void TakeBack(const SCmdContext& ctx) const override;
  // The new begin; -1 when only the end changed.
  int GetCurMs(const SCmdContext&) const override { return beginChanged ? newBeginMs : -1; }
  bool IsSameTarget(const SCommand& next) const override {
    return next.type == type && static_cast<const SCmdSingleTime&>(next).dilg == dilg;
  }

  // Record the old value on the first change of it, then set the new one.
  void ChangeBegin(const SCmdContext& ctx, int ms);
  void ChangeEnd(const SCmdContext& ctx, int ms);

  int dilg;
  bool beginChanged = false;
  bool endChanged = false;
  int oldBeginMs = 0;
  int oldEndMs = 0;
  int newBeginMs = 0;
  int newEndMs = 0;
};

struct SCmdGroupTime final : SCommand {
  SCmdGroupTime(int f, int l) : SCommand(kCmd_GroupTime), first(f), last(l) {}
  const char* Name() const override { return "GroupTime"; }
  void Apply(const SCmdContext& ctx) override { ShiftDilgs(ctx, shiftMs); }
  void TakeBack(const SCmdContext& ctx) const override { ShiftDilgs(ctx, -shiftMs); }
  bool IsSameTarget(const SCommand& next) const override {
    if (next.type != type) return false;
    const auto& g = static_cast<const SCmdGroupTime&>(next);
    return g.first == first && g.last == last;
  }

  // Adds ms to the recorded shift and shifts the dialogues by ms.
  void Shift(const SCmdContext& ctx, int ms);

  int first;
  int last;
  int shiftMs = 0;

 private:
  // Moves the begin and end of the dialogues first..last (kept to the list)
  // by ms, then rebuilds the paragraph-to-dialogue table.
  void ShiftDilgs(const SCmdContext& ctx, int ms) const;
};

}  // namespace NmMtrlInfoV2
