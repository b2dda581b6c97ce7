/*
 * Forwards a library's debug messages to the sink set by SetSink, using the function name followed
 * by "::" as the name; one lock covers both setting the sink and each call into it.
 */
#include "medialibs/common/LibLog.h"

#include <cstdio>

#include "medialibs/include/DllDbgLogIntf.h"

namespace NmLibLog {

std::string VFormat(const char* fmt, va_list args) {
  char text[1024];
  vsnprintf(text, sizeof(text), fmt, args);
  return text;
}

void CLibLog::SetSink(NmObject::IDllDbgLogCallback* sink) {
  std::lock_guard<std::mutex> guard(mLock);
  mSink = sink;
}

void CLibLog::Write(int level, const char* func, const std::string& text) {
  const std::string name = std::string(func) + "::";
  std::lock_guard<std::mutex> guard(mLock);
  if (mSink) mSink->Log(level, name.c_str(), text.c_str());
}

void CLibLog::VWrite(int level, const char* func, const char* fmt, va_list args) {
  Write(level, func, VFormat(fmt, args));
}

}  // namespace NmLibLog
