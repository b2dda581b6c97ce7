/*
 * Queues each call of the audio library as a record for the event thread, and writes log lines to
 * the debug log on the way.
 */
#include "mtrlmake/libs/FFmpegCallback.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlMake {

int CFFmpegCallback_SysLogOnly::Log(int level, const char* text) {
  // Levels below the trace level, and null texts, are not logged.
  if (level >= NmDbg::kLvl_Trace && text) NmDbg::DbgLog().LogPlain(level, NmDbg::kCat_FfmpegDll, "%s", text);
  return 0;
}

int CFFmpegCallback::Log(int level, const char* text) {
  // The base logs first, so every queued line is also in the debug log.
  CFFmpegCallback_SysLogOnly::Log(level, text);
  mRecords.Append({SFFmpegCallbackRecord::kLog, float(level), 0, QString::fromUtf8(text ? text : "")});
  return 0;
}

int CFFmpegCallback::Progress(double fraction) {
  mRecords.Append({SFFmpegCallbackRecord::kProgress, float(fraction * 100.0), 0, QString()});
  return 0;
}

int CFFmpegCallback::Finished(int code) {
  mRecords.Append({SFFmpegCallbackRecord::kFinished, 0.0f, code, QString()});
  return 0;
}

}  // namespace NmMtrlMake
