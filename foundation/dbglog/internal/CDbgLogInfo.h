#pragma once
// One debug-log record: the fixed 2048-byte block that carries a message from
// the caller's thread to the writer thread.

namespace NmDbg {

struct SDbgLogInfo {
  static constexpr int kFuncSize = 244;
  static constexpr int kMsgSize = 1792;
  int level;
  int cat;
  int indent;  // tabs before the line; may be negative (then none)
  char func[kFuncSize];
  char msg[kMsgSize];
};
static_assert(sizeof(SDbgLogInfo) == 2048, "a log record is one 2048-byte block");

}  // namespace NmDbg
