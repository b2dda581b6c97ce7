#pragma once
// Inserting and deleting a dialogue (command types 0 and 1); both keep the
// history's per-dialogue records in step. See MtrlCommands.h.

#include <QString>

#include "material/facade/internal/MtrlCommands.h"

namespace NmMtrlInfoV2 {

struct SCmdInsertDilg final : SCommand {
  SCmdInsertDilg(int i, int begin, int end)
      : SCommand(kCmd_InsertDilg), dilg(i), beginMs(begin), endMs(end) {}
  const char* Name() const override { return "InsertDilg"; }
  void Apply(const SCmdContext& ctx) override;
  void TakeBack(const SCmdContext& ctx) const override;
  int GetCurMs(const SCmdContext&) const override { return beginMs; }

  int dilg;
  bool done = false;  // the store took the dialogue (it refuses one when full)
  int beginMs;
  int endMs;
};

struct SCmdDelDilg final : SCommand {
  // Takes what undo restores from dialogue i as it is now.
  SCmdDelDilg(const SCmdContext& ctx, int i);
  const char* Name() const override { return "DelDilg"; }
  void Apply(const SCmdContext& ctx) override;
  void TakeBack(const SCmdContext& ctx) const override;
  int GetCurMs(const SCmdContext&) const override { return beginMs; }

  int dilg;
  bool done = false;  // the index named a dialogue, so the deletion happened
  int beginMs = 0;
  int endMs = 0;
  QString orig;
  QString tran;
  int origBmp = -1;
  int tranBmp = -1;
};

}  // namespace NmMtrlInfoV2
