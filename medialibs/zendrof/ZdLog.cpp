/*
 * Formats each message once, then hands it either to the object's callback, prefixed with the
 * function name, or to the library-wide log; it never goes to both.
 */
#include "medialibs/zendrof/ZdLog.h"

#include "medialibs/common/LibLog.h"
#include "medialibs/include/FfmpegConverterIntf.h"

namespace NmZendrof {

namespace {
NmLibLog::CLibLog g_Log;
}  // namespace

void SetLogSink(NmObject::IDllDbgLogCallback* sink) { g_Log.SetSink(sink); }

void Log(NmDll::NmFFmpeg::IFFmpegCallback* callback, int level, const char* func, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = NmLibLog::VFormat(fmt, args);
  va_end(args);
  // The callback receives the whole message as one string.
  if (callback) {
    callback->Log(level, (std::string(func) + ":: " + text).c_str());
    return;
  }
  g_Log.Write(level, func, text);
}

}  // namespace NmZendrof
