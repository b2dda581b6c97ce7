#pragma once
// The debug log of a run-time library: messages go to the sink the program
// handed to the entry table's SetLogCallback, from any thread; without a sink
// they are dropped. Each library keeps one CLibLog and wraps it in its own
// SetLogSink and Log functions, defined by VP_DEFINE_LIB_LOG inside the
// library's namespace (each shared library must own its log, so the
// definitions cannot live in this static library).
// Threads: any; the sink is guarded by the object's lock, held for one message.

#include <cstdarg>
#include <mutex>
#include <string>

namespace NmObject {
class IDllDbgLogCallback;
}

namespace NmLibLog {

// printf-style formatting into a string (cut at 1023 bytes).
std::string VFormat(const char* fmt, va_list args);

class CLibLog {
 public:
  void SetSink(NmObject::IDllDbgLogCallback* sink);
  // Writes "func:: text" at the given level.
  void Write(int level, const char* func, const std::string& text);
  // The same with the text formatted by VFormat.
  void VWrite(int level, const char* func, const char* fmt, va_list args);

 private:
  std::mutex mLock;
  NmObject::IDllDbgLogCallback* mSink = nullptr;
};

}  // namespace NmLibLog

// Defines, in the enclosing namespace, the library's log and its two functions
//   void SetLogSink(NmObject::IDllDbgLogCallback* sink);
//   void Log(int level, const char* func, const char* fmt, ...);
#define VP_DEFINE_LIB_LOG()                                                    \
  namespace {                                                                  \
  NmLibLog::CLibLog g_Log;                                                     \
  }                                                                            \
  void SetLogSink(NmObject::IDllDbgLogCallback* sink) { g_Log.SetSink(sink); } \
  void Log(int level, const char* func, const char* fmt, ...) {                \
    va_list args;                                                              \
    va_start(args, fmt);                                                       \
    g_Log.VWrite(level, func, fmt, args);                                      \
    va_end(args);                                                              \
  }
