#pragma once
// The command records of the modification layer: each holds the values needed
// to apply a change and to take it back (values, never pointers into the
// material). Owned by CMtrlInfoModifyV2.

#include <QString>
#include <utility>
#include <vector>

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

struct SCommand {
  explicit SCommand(int t) : type(t) {}
  virtual ~SCommand() = default;
  int type;
};

struct SCmdInsertDilg : SCommand {
  SCmdInsertDilg() : SCommand(kCmd_InsertDilg) {}
  int dilg = 0;
  bool done = false;  // the store took the dialogue (it refuses one when full)
  int beginMs = 0;
  int endMs = 0;
};

struct SCmdDelDilg : SCommand {
  SCmdDelDilg() : SCommand(kCmd_DelDilg) {}
  int dilg = 0;
  bool done = false;  // the index named a dialogue, so the deletion happened
  int beginMs = 0;
  int endMs = 0;
  QString orig;
  QString tran;
  int origBmp = -1;
  int tranBmp = -1;
};

struct SCmdSingleTime : SCommand {
  SCmdSingleTime() : SCommand(kCmd_SingleTime) {}
  int dilg = 0;
  bool beginChanged = false;
  bool endChanged = false;
  int oldBeginMs = 0;
  int oldEndMs = 0;
  int newBeginMs = 0;
  int newEndMs = 0;
};

struct SCmdGroupTime : SCommand {
  SCmdGroupTime() : SCommand(kCmd_GroupTime) {}
  int first = 0;
  int last = 0;
  int shiftMs = 0;
};

// Types 4 (target-language text) and 5 (native-language text); the maker sets the type.
struct SCmdText : SCommand {
  SCmdText() : SCommand(kCmd_OrigText) {}
  int dilg = 0;
  bool oldTaken = false;
  QString oldText;
  QString newText;
};
using SCmdOrigText = SCmdText;
using SCmdTranText = SCmdText;

// Types 6 (target-language bitmap number) and 7 (native-language); the maker sets the type.
struct SCmdBtmpIndx : SCommand {
  SCmdBtmpIndx() : SCommand(kCmd_OrigBtmpIndx) {}
  int dilg = 0;
  bool oldTaken = false;
  int oldIndx = -1;
  int newIndx = -1;
};
using SCmdOrigBtmpIndx = SCmdBtmpIndx;
using SCmdTranBtmpIndx = SCmdBtmpIndx;

struct SCmdPrgpInsert : SCommand {
  SCmdPrgpInsert() : SCommand(kCmd_PrgpInsert) {}
  int prgp = 0;
  int ms = 0;
};

struct SCmdPrgpMerge : SCommand {
  SCmdPrgpMerge() : SCommand(kCmd_PrgpMerge) {}
  int first = 0;
  int last = 0;
  bool done = false;                      // both indices were valid, so the merge happened
  std::vector<std::pair<int, int>> ends;  // {paragraph, end ms} of first..last before the merge
};

struct SCmdPrgpDlmtTime : SCommand {
  SCmdPrgpDlmtTime() : SCommand(kCmd_PrgpDlmtTime) {}
  int prgp = 0;
  bool oldTaken = false;
  int oldMs = 0;
  int newMs = 0;
};

}  // namespace NmMtrlInfoV2
