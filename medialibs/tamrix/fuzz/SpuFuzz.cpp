// Feeds arbitrary sectors to the rip's pack walker: each 2048 bytes of the input
// is one sector of a title (the last one padded), so NAV packs, audio packs and
// subpicture packets arrive in any order with any lengths and time stamps. The
// units the walker puts together are written as a VobSub pair. The raw input is
// also checked as one subpicture unit.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "medialibs/tamrix/TxPack.h"
#include "medialibs/tamrix/TxRipJob.h"
#include "medialibs/tamrix/TxSpu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64 * NmTamrix::kSectorSize) return 0;
  NmTamrix::SSpuInfo info;
  if (NmTamrix::ParseSpu(data, static_cast<int>(size), &info) &&
      (info.controlOffset + 4 > info.size || info.size > static_cast<int>(size)))
    __builtin_trap();

  static const std::string base = "/dev/shm/fuzz_spu_" + std::to_string(getpid());
  NmTamrix::SRipSpec spec;
  spec.subtitles = {{0, "en"}, {1, "fr"}, {31, ""}};
  // A rip makes new files only: the previous input's pair and .vob go first.
  for (const char* suffix : {".vob", ".idx", ".sub"}) std::remove((base + suffix).c_str());
  NmTamrix::CRipJob job(spec, [](int, int, const std::string&) {});
  if (job.Open(base) != 0) __builtin_trap();
  std::vector<uint8_t> sector(NmTamrix::kSectorSize);
  int code = 0;
  for (size_t at = 0; code == 0 && at < size; at += NmTamrix::kSectorSize) {
    const size_t n = std::min<size_t>(NmTamrix::kSectorSize, size - at);
    std::memset(sector.data(), 0, sector.size());
    std::memcpy(sector.data(), data + at, n);
    code = job.ProcessSector(sector.data());
  }
  job.Finish(code);
  return 0;
}
