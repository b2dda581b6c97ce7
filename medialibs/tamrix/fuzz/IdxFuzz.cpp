// Feeds arbitrary VobSub pairs to the loader: bytes 0-1 (little-endian) give the
// length of the .idx text, the rest after it is the .sub. Every subtitle left is
// read back, its picture decoded.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "medialibs/tamrix/CVobSubLoader.h"
#include "medialibs/tamrix/TxIdxFile.h"

namespace {

// A file that cannot be created traps, ending the run instead of testing the loader without its
// input.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) __builtin_trap();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

const std::string& Base() {
  // The process id in the name keeps parallel fuzzing processes apart; /dev/shm keeps the files in
  // memory.
  static const std::string base = "/dev/shm/fuzz_idx_" + std::to_string(getpid());
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs under 2 bytes have no length field; inputs over 512 KiB are ignored.
  if (size < 2 || size > 512 * 1024) return 0;
  // Little-endian, cut to the bytes that follow. Example: 0x10 0x00 followed by 8 bytes gives
  // idxLen 8.
  const size_t idxLen = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
  const std::string_view idx(reinterpret_cast<const char*>(data) + 2, idxLen);
  NmTamrix::SIdxFile parsed;
  // The parser also runs on its own, with the .sub's length as the data size.
  NmTamrix::ParseIdx(idx, static_cast<int64_t>(size - 2 - idxLen), &parsed);
  WriteFile(Base() + ".idx", data + 2, idxLen);
  WriteFile(Base() + ".sub", data + 2 + idxLen, size - 2 - idxLen);
  NmTamrix::CVobSubLoader loader;
  // Only pairs the loader accepts are read further.
  if (loader.LoadUtf8(Base() + ".idx") != 0) return 0;
  for (int l = 0; l < loader.GetLanguageCount(); ++l) {
    char16_t code[16], name[64];
    // Fixed small buffers, so long codes and names are cut.
    loader.GetLanguageInfo(l, code, 16, name, 64);
    loader.SelectLanguage(l);
    for (int i = 0; i < loader.GetSubtitleCount(); ++i) {
      // Traps if a subtitle ends before it begins, if GetPacket fails, or if param is not below
      // the packet length.
      if (loader.GetEnd(i) < loader.GetBegin(i)) __builtin_trap();
      const uint8_t* packet;
      int length, param;
      if (loader.GetPacket(i, &packet, &length, &param) != 0 || param >= length) __builtin_trap();
      int x0, y0, x1, y1;
      const uint32_t* pixels;
      if (loader.GetImage(i, &x0, &y0, &x1, &y1, &pixels) == 0) {
        volatile uint32_t sink = 0;
        // Reads every pixel; the volatile sink keeps the reads from being left out.
        for (int k = 0; k < (x1 - x0) * (y1 - y0); ++k) sink = sink + pixels[k];
      }
    }
  }
  return 0;
}
