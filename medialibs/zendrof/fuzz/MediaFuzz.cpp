// Fuzz target: outside bytes as a media file, opened through the provider (every
// stream read and sought) and converted by the converter, with the library's limits.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

extern "C" {
#include <libavutil/log.h>
}

#include "medialibs/zendrof/CFFmpegAudioProvider.h"
#include "medialibs/zendrof/CFFmpegConverter.h"
#include "medialibs/zendrof/ZdAudioSource.h"

namespace {

using namespace NmDll::NmFFmpeg;

std::string TempName(const char* suffix) {
  return std::string("/tmp/zendrof_fuzz_") + std::to_string(getpid()) + suffix;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  av_log_set_level(AV_LOG_QUIET);
  NmZendrof::SetFfmpegLimits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = TempName(".in");
  const std::string out = TempName(".ogg");
  FILE* f = std::fopen(in.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  IFFmpegAudioProvider* p = new NmZendrof::CFFmpegAudioProvider();
  if (p->OpenFile(in.c_str()) == 0) {
    const int streams = p->GetAudioStreamCount();
    p->GetDecodableTrackCount();
    for (int s = 0; s < streams && s < 4; ++s) {
      if (p->SelectStream(s) != 0) continue;
      p->GetDuration();
      p->SetOutputFormat(8000, 1);
      char buf[4096];
      // A bounded read: a damaged header may claim hours of sound.
      for (int i = 0; i < 64 && p->Read(buf, sizeof(buf)) > 0; ++i) {
      }
      p->Seek(0.5);
      p->Read(buf, sizeof(buf));
      p->Seek(0.0);
      p->Read(buf, sizeof(buf));
    }
  }
  p->Destroy();

  IFFmpegConverter* c = new NmZendrof::CFFmpegConverter();
  c->SetSampleRate(8000);
  c->SetChannels(1);
  c->SetQuality(-0.1);
  if (c->SetInputFile(in.c_str()) == 0 && c->SetOutputFile(out.c_str()) == 0 && c->Start() == 0) {
    // Stop a conversion that runs long: the limit is on time, the check on safety.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!c->IsFinished() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c->Stop();
  }
  c->Destroy();
  std::remove(in.c_str());
  std::remove(out.c_str());
  return 0;
}
