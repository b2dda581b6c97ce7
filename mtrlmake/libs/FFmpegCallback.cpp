#include "mtrlmake/libs/FFmpegCallback.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlMake {

int CFFmpegCallback_SysLogOnly::Log(int level, const char* text) {
  if (level >= NmDbg::kLvl_Trace && text) NmDbg::DbgLog().LogPlain(level, NmDbg::kCat_FfmpegDll, "%s", text);
  return 0;
}

int CFFmpegCallback::Log(int level, const char* text) {
  CFFmpegCallback_SysLogOnly::Log(level, text);
  Append({SFFmpegCallbackRecord::kLog, float(level), 0, QString::fromUtf8(text ? text : "")});
  return 0;
}

int CFFmpegCallback::Progress(double fraction) {
  Append({SFFmpegCallbackRecord::kProgress, float(fraction * 100.0), 0, QString()});
  return 0;
}

int CFFmpegCallback::Finished(int code) {
  Append({SFFmpegCallbackRecord::kFinished, 0.0f, code, QString()});
  return 0;
}

void CFFmpegCallback::Append(SFFmpegCallbackRecord record) {
  std::lock_guard<std::mutex> guard(mLock);
  mRecords.push_back(std::move(record));
}

std::deque<SFFmpegCallbackRecord> CFFmpegCallback::TakeRecords() {
  std::lock_guard<std::mutex> guard(mLock);
  std::deque<SFFmpegCallbackRecord> out;
  out.swap(mRecords);
  return out;
}

}  // namespace NmMtrlMake
