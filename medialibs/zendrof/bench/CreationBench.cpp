// Converts one media file's audio at the "Average" level (22050 Hz, stereo,
// quality -0.1) through Zendrof loaded from the application folder, and prints
// the wall time as "creation_audio_seconds: X s".
// Usage: bench_creation APP_DIR INPUT OUTPUT.ogg

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"

using namespace NmDll::NmFFmpeg;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_creation APP_DIR INPUT OUTPUT.ogg\n");
    return 2;
  }
  void* lib = dlopen((std::string(argv[1]) + "/Zendrof.so").c_str(), RTLD_NOW);
  auto get = lib ? reinterpret_cast<PfnGetConverterIntf>(dlsym(lib, "GetConverterIntf")) : nullptr;
  if (!get) {
    std::fprintf(stderr, "cannot load Zendrof.so from %s\n", argv[1]);
    return 1;
  }
  const SFfmpegDllIntf* t = get();
  t->Init();
  IFFmpegConverter* c = t->CreateConverter();
  c->SetSampleRate(22050);
  c->SetQuality(-0.1);
  c->SetChannels(2);
  const auto begin = std::chrono::steady_clock::now();
  int rc = c->SetInputFile(argv[2]);
  if (rc == 0) rc = c->SetOutputFile(argv[3]);
  if (rc == 0) rc = c->Start();
  if (rc == 0) {
    while (!c->IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double progress = c->GetProgress();
  c->Destroy();
  t->Uninit();
  if (rc != 0 || progress < 0.99) {
    std::fprintf(stderr, "conversion failed: 0x%X, progress %.3f\n", static_cast<unsigned>(rc), progress);
    return 1;
  }
  std::printf("creation_audio_seconds: %.2f s\n", seconds);
  return 0;
}
