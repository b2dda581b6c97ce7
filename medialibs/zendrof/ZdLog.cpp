#include "medialibs/zendrof/ZdLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "medialibs/include/DllDbgLogIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"

namespace NmZendrof {

namespace {
std::mutex g_LogLock;
NmObject::IDllDbgLogCallback* g_LogSink = nullptr;
}  // namespace

void SetLogSink(NmObject::IDllDbgLogCallback* sink) {
  std::lock_guard<std::mutex> guard(g_LogLock);
  g_LogSink = sink;
}

void Log(NmDll::NmFFmpeg::IFFmpegCallback* callback, int level, const char* func, const char* fmt, ...) {
  char text[1024];
  va_list args;
  va_start(args, fmt);
  vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  const std::string name = std::string(func) + "::";
  if (callback) {
    callback->Log(level, (name + " " + text).c_str());
    return;
  }
  std::lock_guard<std::mutex> guard(g_LogLock);
  if (g_LogSink) g_LogSink->Log(level, name.c_str(), text);
}

}  // namespace NmZendrof
