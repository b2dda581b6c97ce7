// Feeds damaged IFO files to the structure reading as the ripper does it: bytes
// 0-1 (little-endian) give the length of VIDEO_TS.IFO, the rest is VTS_01_0.IFO,
// beside a title VOB of 64 sectors. The disc is searched, its structure read and
// every node of the tree visited.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "medialibs/tamrix/CDVDSubRipper.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) __builtin_trap();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

// libdvdread 6.1 leaks a program chain's 32-byte command table when the table
// cannot be read (ifoRead_PGC's failure path; the input is in findings/). It is
// small, freed nowhere we could reach, and not ours: leaks inside the library
// are not reported, everything else is.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdvdread.so"; }

// Damaged tables make libdvdread ask calloc for sizes such as (size_t)-3 (an
// address map whose last byte is below 3; input in findings/). The C library
// answers null, which libdvdread checks; the sanitizer's allocator is told to
// answer the same way instead of stopping.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 256 * 1024) return 0;
  static const std::string disc = "/dev/shm/fuzz_ifo_" + std::to_string(getpid());
  static const bool made = [] {
    mkdir(disc.c_str(), 0700);
    mkdir((disc + "/VIDEO_TS").c_str(), 0700);
    const std::vector<uint8_t> vob(64 * 2048, 0);
    WriteFile(disc + "/VIDEO_TS/VTS_01_1.VOB", vob.data(), vob.size());
    return true;
  }();
  (void)made;
  const size_t vmgLen = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
  // The backups are the same files, so a damaged IFO is not replaced by a good one.
  for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"})
    WriteFile(disc + "/VIDEO_TS/" + name, data + 2, vmgLen);
  for (const char* name : {"VTS_01_0.IFO", "VTS_01_0.BUP"})
    WriteFile(disc + "/VIDEO_TS/" + name, data + 2 + vmgLen, size - 2 - vmgLen);

  NmTamrix::CDVDSubRipper ripper;
  if (ripper.SearchDisc(disc.c_str()) != 0 || ripper.ReadStructure() != 0) return 0;
  NmDll::NmVobSubDll::IDVDTitleSetList* list = ripper.GetTitleSetList();
  for (int s = 0; s < list->GetCount(); ++s) {
    NmDll::NmVobSubDll::IDVDTitleSet* set = list->GetItem(s);
    for (int p = 0; p < set->GetCount(); ++p) {
      NmDll::NmVobSubDll::IDVDProgramChain* pgc = set->GetItem(p);
      for (int a = 0; a < pgc->GetCount(); ++a) {
        if (pgc->GetItem(a)->GetSizeMB() < 0 || pgc->GetItem(a)->GetLengthSeconds() < 0) __builtin_trap();
        NmDll::NmVobSubDll::IDVDStreamList* streams = pgc->GetStreamList(a);
        for (int i = 0; i < streams->GetCount(); ++i) (void)streams->GetItem(i)->GetName();
      }
      ripper.Select(s, p, 0);
    }
  }
  return 0;
}
