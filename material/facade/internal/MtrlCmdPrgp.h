#pragma once
// Paragraph changes: splitting a paragraph (command type 8), merging a range
// of paragraphs (type 9) and moving one paragraph's end delimiter (type 10,
// repeated moves of the same delimiter merge). See MtrlCommands.h.

#include <utility>
#include <vector>

#include "material/facade/internal/MtrlCommands.h"

namespace NmMtrlInfoV2 {

struct SCmdPrgpInsert final : SCommand {
  SCmdPrgpInsert(int p, int at) : SCommand(kCmd_PrgpInsert), prgp(p), ms(at) {}
  void Apply(const SCmdContext& ctx) override { ctx.fixed.SplitPrgp(prgp, ms); }
  void TakeBack(const SCmdContext& ctx) const override { ctx.fixed.MergePrgp(prgp, prgp + 1); }
  int GetCurMs(const SCmdContext&) const override { return ms; }

  int prgp;
  int ms;
};

struct SCmdPrgpMerge final : SCommand {
  // Records the ends of first..last as they are now, when both are valid.
  SCmdPrgpMerge(const SCmdContext& ctx, int f, int l);
  void Apply(const SCmdContext& ctx) override {
    if (done) ctx.fixed.MergePrgp(first, last);
  }
  // Splits again at every recorded end but the last.
  void TakeBack(const SCmdContext& ctx) const override;

  int first;
  int last;
  bool done = false;                      // both indices were valid, so the merge happened
  std::vector<std::pair<int, int>> ends;  // {paragraph, end ms} of first..last before the merge
};

struct SCmdPrgpDlmtTime final : SCommand {
  explicit SCmdPrgpDlmtTime(int p) : SCommand(kCmd_PrgpDlmtTime), prgp(p) {}
  void Apply(const SCmdContext& ctx) override { ctx.fixed.SetPrgpDlmt(prgp, newMs); }
  void TakeBack(const SCmdContext& ctx) const override { ctx.fixed.SetPrgpDlmt(prgp, oldMs); }
  int GetCurMs(const SCmdContext&) const override { return newMs; }
  bool IsSameTarget(const SCommand& next) const override {
    return next.type == type && static_cast<const SCmdPrgpDlmtTime&>(next).prgp == prgp;
  }

  // Records the old delimiter on the first move, then sets ms.
  void Change(const SCmdContext& ctx, int ms);

  int prgp;
  bool oldTaken = false;
  int oldMs = 0;
  int newMs = 0;
};

}  // namespace NmMtrlInfoV2
