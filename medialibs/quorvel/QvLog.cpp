#include "medialibs/quorvel/QvLog.h"

#include "medialibs/common/LibLog.h"

namespace NmQuorvel {

namespace {
NmLibLog::CLibLog g_Log;
}  // namespace

void SetLogSink(NmObject::IDllDbgLogCallback* sink) { g_Log.SetSink(sink); }

void Log(int level, const char* func, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  g_Log.VWrite(level, func, fmt, args);
  va_end(args);
}

}  // namespace NmQuorvel
