#pragma once
// The .idx half of a VobSub pair: header (size, palette, custom colours), one
// language per "id:" line and its "timestamp:" lines. The parse also gives a
// cleaned copy for the demuxer that keeps only what it can read safely.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NmTamrix {

struct SIdxLanguage {
  std::string code;  // as written, "" when the line names none
  int index = 0;     // substream index in the .sub (0-31)
  int timestamps = 0;
};

struct SIdxFile {
  int width = 720;
  int height = 480;
  bool hasPalette = false;
  uint32_t palette[16] = {};  // 0x00RRGGBB; a grey ramp when the file has none
  bool customOn = false;
  uint32_t custom[4] = {};
  std::vector<SIdxLanguage> languages;  // in file order
  int droppedLines = 0;                 // id and timestamp lines left out
  // For the demuxer: size and palette, then per language its id line and its
  // valid timestamp lines (delays applied, positions inside the .sub).
  std::string demuxText;
};

// False when the text is not an .idx at all (no "id:" line).
bool ParseIdx(std::string_view text, int64_t subSize, SIdxFile* out);

}  // namespace NmTamrix
