#pragma once
// Builds DVD subpicture packets from pictures of colour entries, for the tests,
// the fuzz seed corpus and the benchmark.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NmVobSubTest {

// A picture of colour entries 0 to 3, row by row.
struct SSubPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> entries;

  SSubPicture(int w, int h, uint8_t fill) : width(w), height(h), entries(static_cast<size_t>(w) * h, fill) {}
  uint8_t& At(int x, int y) { return entries[static_cast<size_t>(y) * width + x]; }
  void FillRect(int x, int y, int w, int h, uint8_t entry);
};

struct SSubPacketOptions {
  int x1 = 0;
  int y1 = 0;
  uint16_t colorIdx = 0x3210;  // palette index of entry k in nibble k
  uint16_t contrast = 0xFFF0;  // alpha / 17 of entry k in nibble k
  bool withContrast = true;    // false: no contrast command at all
  bool controlFirst = false;   // control area before the run-length data
};

struct SSubPacket {
  std::vector<uint8_t> bytes;
  int param = 0;     // offset of the control area
  int nextPos = 0;   // where the first control sequence keeps the next one's offset
  int fieldPos = 0;  // where the first control sequence keeps the two field offsets
  int fieldData[2] = {0, 0};

  int Len() const { return static_cast<int>(bytes.size()); }
  void Put16(int pos, int value) {
    bytes[pos] = static_cast<uint8_t>(value >> 8);
    bytes[pos + 1] = static_cast<uint8_t>(value);
  }
};

// Two control sequences: start with colours, contrast, area and fields; then stop.
// The second sequence starts 24 bytes after the first (21 without contrast).
SSubPacket EncodeSubPacket(const SSubPicture& pic, const SSubPacketOptions& opt = {});

}  // namespace NmVobSubTest
