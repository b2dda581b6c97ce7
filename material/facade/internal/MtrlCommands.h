#pragma once
// The command records of the modification layer. Each command type is one
// class that knows how to apply itself, take itself back, tell where it
// happened and whether a following change of the same kind may merge into it;
// the records hold values, never pointers into the material. Owned by
// CMtrlInfoModifyV2 (its pending command, open group and undo/redo lists).
// Threads: event thread only.

#include "material/MtrlInfoFixedV2.h"
#include "material/history/MtrlInfoHistV2.h"

namespace NmMtrlInfoV2 {

enum ECmdType {
  kCmd_InsertDilg = 0,
  kCmd_DelDilg = 1,
  kCmd_SingleTime = 2,
  kCmd_GroupTime = 3,
  kCmd_OrigText = 4,
  kCmd_TranText = 5,
  kCmd_OrigBtmpIndx = 6,
  kCmd_TranBtmpIndx = 7,
  kCmd_PrgpInsert = 8,
  kCmd_PrgpMerge = 9,
  kCmd_PrgpDlmtTime = 10
};

// The material a command works on.
struct SCmdContext {
  CMtrlInfoFixedV2& fixed;
  CMtrlInfoHistV2& hist;
  CIDilgMgrV2& Dilgs() const { return *fixed.GetDilgMgr(); }
};

struct SCommand {
  explicit SCommand(int t) : type(t) {}
  virtual ~SCommand() = default;
  SCommand(const SCommand&) = delete;
  SCommand& operator=(const SCommand&) = delete;

  // What the debug log shows when the command is applied or taken back.
  virtual const char* Name() const { return ""; }
  virtual void Apply(const SCmdContext& ctx) = 0;
  virtual void TakeBack(const SCmdContext& ctx) const = 0;
  // Where the change happened, in ms, or -1.
  virtual int GetCurMs(const SCmdContext&) const { return -1; }
  // Whether next (a fresh command of a following change) has this command's
  // type and target, so that the change merges into this command.
  virtual bool IsSameTarget(const SCommand&) const { return false; }

  const int type;
};

}  // namespace NmMtrlInfoV2
