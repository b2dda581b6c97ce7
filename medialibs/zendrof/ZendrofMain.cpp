// Entry point of the audio-conversion library: the export "GetConverterIntf" and its table.

extern "C" {
#include <libavutil/log.h>
}

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/zendrof/CFFmpegAudioProvider.h"
#include "medialibs/zendrof/CFFmpegConverter.h"
#include "medialibs/zendrof/ZdAudioSource.h"
#include "medialibs/zendrof/ZdLog.h"

namespace NmZendrof {
namespace {

using namespace NmDll::NmFFmpeg;

void SetLogCallback(NmObject::IDllDbgLogCallback* sink) { SetLogSink(sink); }

int Init() {
  // FFmpeg's own chatter about damaged input stays out of the program's output.
  av_log_set_level(AV_LOG_QUIET);
  SetFfmpegLimits();
  return 0;
}

void Uninit() {}

IFFmpegConverter* CreateConverter() { return new CFFmpegConverter(); }
IFFmpegAudioProvider* CreateAudioProvider() { return new CFFmpegAudioProvider(); }

const SFfmpegDllIntf kTable = {&SetLogCallback, &Init, &Uninit, &CreateConverter, &CreateAudioProvider};

}  // namespace
}  // namespace NmZendrof

extern "C" __attribute__((visibility("default"))) const NmDll::NmFFmpeg::SFfmpegDllIntf* GetConverterIntf() {
  return &NmZendrof::kTable;
}
