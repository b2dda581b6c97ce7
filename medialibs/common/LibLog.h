#pragma once
// The debug log of a run-time library: messages go to the sink the program
// handed to the entry table's SetLogCallback, from any thread; without a sink
// they are dropped. Each library keeps one CLibLog and wraps it in its own
// Log function.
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
