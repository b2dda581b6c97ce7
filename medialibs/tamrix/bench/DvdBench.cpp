// Rips title set 1, program chain 1, angle 1 of a disc through Tamrix loaded
// from the application folder and prints the wall time as
// "dvd_rip_seconds: X s"; then loads the ripped VobSub pair (its first language
// must hold 1,500 pictures) and prints the best of five loads as
// "vobsub_load_1500_ms: Y ms".
// Usage: bench_dvd APP_DIR DISC OUTPUT_BASE

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/include/VobSubDllIntf.h"

using namespace NmDll::NmVobSubDll;

namespace {

class CWaitCallback : public IDVDSubRipperCallback {
 public:
  int Message(int, int, const char* text) override {
    std::fprintf(stderr, "%s", text);
    return 0;
  }
  int Progress(double) override { return 0; }
  int Finished(int code) override {
    m_Code = code;
    m_Done = true;
    return 0;
  }
  std::atomic<bool> m_Done{false};
  std::atomic<int> m_Code{-1};
};

double Since(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_dvd APP_DIR DISC OUTPUT_BASE\n");
    return 2;
  }
  void* lib = dlopen((std::string(argv[1]) + "/Tamrix.so").c_str(), RTLD_NOW);
  auto get = lib ? reinterpret_cast<PfnGetIntf>(dlsym(lib, "GetIntf")) : nullptr;
  if (!get) {
    std::fprintf(stderr, "cannot load Tamrix.so from %s\n", argv[1]);
    return 1;
  }
  const SVobSubDllIntf* t = get();
  t->Init();
  CWaitCallback cb;
  IDVDSubRipper* r = t->CreateDvdRipper();
  r->SetCallback(&cb);
  const auto begin = std::chrono::steady_clock::now();
  int rc = r->SearchDisc(argv[2]);
  if (rc == 0) rc = r->ReadStructure();
  if (rc == 0) rc = r->Select(0, 0, 0);
  r->SetOutputPath(argv[3]);
  if (rc == 0) rc = r->StartRip();
  if (rc == 0) {
    while (!cb.m_Done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    rc = cb.m_Code;
  }
  const double ripSeconds = Since(begin);
  r->Destroy();
  if (rc != 0) {
    std::fprintf(stderr, "rip failed: %d\n", rc);
    return 1;
  }
  std::printf("dvd_rip_seconds: %.2f s\n", ripSeconds);

  IVobSubLoader* loader = t->CreateVobSubLoader();
  const std::u16string idx = [&] {
    std::u16string s;
    for (const char* p = argv[3]; *p; ++p) s += static_cast<char16_t>(static_cast<unsigned char>(*p));
    return s + u".idx";
  }();
  double best = 1e9;
  int count = 0;
  for (int i = 0; i < 5; ++i) {
    const auto b = std::chrono::steady_clock::now();
    rc = loader->Load(idx.c_str());
    best = std::min(best, Since(b));
    loader->SelectLanguage(0);
    count = loader->GetSubtitleCount();
  }
  loader->Destroy();
  t->Uninit();
  if (rc != 0 || count != 1500) {
    std::fprintf(stderr, "load failed: 0x%X, %d pictures\n", static_cast<unsigned>(rc), count);
    return 1;
  }
  std::printf("vobsub_load_1500_ms: %.1f ms\n", best * 1000);
  return 0;
}
