/*
 * Parses DVD subpicture units. ReadSpuControl walks the linked control sequences and collects the
 * delays, colours, contrast, display area and field offsets. DecodeSpuFields takes two field
 * offsets and a picture size and expands the interlaced run-length fields into one colour entry
 * per pixel, counting each entry as it goes. BackgroundEntry picks the background entry from those
 * counts. A local nibble reader keeps every read of the run-length data below the unit's end.
 */
#include "medialibs/common/SpuParse.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace NmLibSpu {

namespace {

// Reads the run-length code nibble by nibble; fails at the end of the unit
// instead of reading past it.
class CNibbleReader {
 public:
  CNibbleReader(const uint8_t* data, int byteLen, int bytePos)
      : mData(data), mEnd(static_cast<int64_t>(byteLen) * 2), mPos(static_cast<int64_t>(bytePos) * 2) {}

  bool Next(int* value) {
    if (mPos >= mEnd) return false;
    const uint8_t byte = mData[mPos >> 1];
    *value = (mPos & 1) ? (byte & 0x0F) : (byte >> 4);
    ++mPos;
    return true;
  }
  // Run-length code of 1 to 4 nibbles: (run << 2) | colour entry.
  bool NextCode(int* code) {
    int v, n;
    if (!Next(&v)) return false;
    // A code grows one nibble while its value stays below 4, 0x10, then 0x40. Nibble 6 alone gives
    // run 1, entry 2. Nibbles 1 and 2 give 0x12: run 4, entry 2.
    for (int limit : {0x4, 0x10, 0x40}) {
      if (v >= limit) break;
      if (!Next(&n)) return false;
      v = (v << 4) | n;
    }
    *code = v;
    return true;
  }
  // Rounds an odd position up to the next byte, because every row starts on a byte boundary.
  void AlignToByte() { mPos = (mPos + 1) & ~int64_t{1}; }

 private:
  const uint8_t* mData;
  int64_t mEnd;
  int64_t mPos;
};

}  // namespace

bool ReadSpuControl(const uint8_t* unit, int end, int first, const SSpuWalk& walk, SSpuControl* control) {
  *control = SSpuControl();
  int ctrl = first;
  // The header needs 4 bytes before end, and the walk reads at most walk.maxSequences sequences.
  for (int n = 0; ctrl >= 0 && ctrl + 4 <= end && n < walk.maxSequences; ++n) {
    const int delay = ReadBe16(unit + ctrl);
    const int next = ReadBe16(unit + ctrl + 2);
    int pos = ctrl + 4;
    bool stop = false;
    while (!stop && pos < end) {
      const uint8_t cmd = unit[pos++];
      int argLen = 0;
      switch (cmd) {
        case 0x00:  // forced start
        case 0x01:  // start
          // A delay of -1 means none seen yet, so only the first start and the first stop keep
          // theirs.
          if (control->startDelay < 0) control->startDelay = delay;
          break;
        case 0x02:  // stop
          if (control->stopDelay < 0) control->stopDelay = delay;
          break;
        case 0x03:  // colour indices
        case 0x04:  // contrast values
          argLen = 2;
          break;
        case 0x05:  // display area
          argLen = 6;
          break;
        case 0x06:  // offsets of the two fields
          argLen = 4;
          break;
        case 0x07:  // colour and contrast changes: a length of its own
          if (!walk.skipColConChange) {
            stop = true;
            // With stop set, continue leaves the command loop and goes on to the link check.
            continue;
          }
          if (pos + 2 > end) return false;
          // pos still points at the length, which counts itself, so skipping argLen bytes passes
          // both the length and the changes.
          argLen = ReadBe16(unit + pos);
          if (argLen < 2) return false;
          break;
        default:  // 0xFF ends the sequence; the length of anything else is unknown
          stop = true;
          continue;
      }
      if (pos + argLen > end) return false;
      const uint8_t* arg = unit + pos;
      pos += argLen;
      if (cmd == 0x03) {
        control->colorIdx = static_cast<uint16_t>(ReadBe16(arg));
      } else if (cmd == 0x04) {
        control->contrast = static_cast<uint16_t>(ReadBe16(arg));
      } else if (cmd == 0x05) {
        // Two 12-bit values share three bytes: 00 80 1B gives x1 = 8 and x2 = 27.
        control->x1 = (arg[0] << 4) | (arg[1] >> 4);
        control->x2 = ((arg[1] & 0x0F) << 8) | arg[2];
        control->y1 = (arg[3] << 4) | (arg[4] >> 4);
        control->y2 = ((arg[4] & 0x0F) << 8) | arg[5];
        control->hasArea = true;
      } else if (cmd == 0x06) {
        control->fieldOffset[0] = ReadBe16(arg);
        control->fieldOffset[1] = ReadBe16(arg + 2);
        control->hasFields = true;
      }
    }
    if (next > end || next < first) {
      control->badLink = true;
      break;
    }
    // The last sequence points at itself; one pointing backwards would loop.
    if (next <= ctrl) break;
    ctrl = next;
  }
  return true;
}

bool DecodeSpuFields(const uint8_t* unit, int end, const int fieldOffset[2], int w, int h, uint8_t* entries,
                     SSpuEntryCounts* counts) {
  *counts = SSpuEntryCounts();
  for (int k = 0; k < 2; ++k) {
    if (fieldOffset[k] >= end) return false;
  }
  CNibbleReader field[2] = {CNibbleReader(unit, end, fieldOffset[0]),
                            CNibbleReader(unit, end, fieldOffset[1])};
  for (int y = 0; y < h; ++y) {
    // Even rows come from the top field and odd rows from the bottom field; each reader keeps its
    // own position.
    CNibbleReader& rd = field[y & 1];
    uint8_t* row = entries + static_cast<size_t>(y) * w;
    int x = 0;
    while (x < w) {
      int code;
      if (!rd.NextCode(&code)) return false;
      int run = code >> 2;
      const int entry = code & 3;
      // A run of 0, or one that overruns the row, fills the rest of it: with w = 20 and x = 15, a
      // run of 8 becomes 5.
      if (run == 0 || run > w - x) run = w - x;
      // Only a single run starting at x = 0 can cover the full width.
      if (run == w) ++counts->fullRows[entry];
      std::memset(row + x, entry, run);
      counts->pixels[entry] += run;
      x += run;
    }
    rd.AlignToByte();
  }
  return true;
}

int BackgroundEntry(const SSpuEntryCounts& counts) {
  int best = -1;
  int bestRows = 0;
  for (int k = 0; k < 4; ++k) {
    // The strict comparison keeps the lower entry on ties and never picks an entry with no full
    // rows.
    if (counts.fullRows[k] > bestRows) {
      best = k;
      bestRows = counts.fullRows[k];
    }
  }
  if (best >= 0) return best;
  best = 0;
  for (int k = 1; k < 4; ++k) {
    if (counts.pixels[k] > counts.pixels[best]) best = k;
  }
  return best;
}

}  // namespace NmLibSpu
