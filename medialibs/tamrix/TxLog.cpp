#include "medialibs/tamrix/TxLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "medialibs/include/DllDbgLogIntf.h"

namespace NmTamrix {

namespace {
std::mutex g_LogLock;
NmObject::IDllDbgLogCallback* g_LogSink = nullptr;
}  // namespace

void SetLogSink(NmObject::IDllDbgLogCallback* sink) {
  std::lock_guard<std::mutex> guard(g_LogLock);
  g_LogSink = sink;
}

void Log(int level, const char* func, const char* fmt, ...) {
  char text[1024];
  va_list args;
  va_start(args, fmt);
  vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  const std::string name = std::string(func) + "::";
  std::lock_guard<std::mutex> guard(g_LogLock);
  if (g_LogSink) g_LogSink->Log(level, name.c_str(), text);
}

}  // namespace NmTamrix
