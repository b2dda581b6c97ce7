#include "medialibs/tamrix/TxSpu.h"

namespace NmTamrix {

namespace {
// Control sequence delays count units of 1024 ticks of the 90 kHz clock.
int DelayMs(int delay) { return static_cast<int>(static_cast<int64_t>(delay) * 1024 / 90); }
constexpr int kMaxSequences = 256;
}  // namespace

bool ParseSpu(const uint8_t* data, int len, SSpuInfo* info) {
  *info = SSpuInfo();
  if (!data || len < 4) return false;
  const int size = ReadBe16(data);
  const int ctrl = ReadBe16(data + 2);
  info->size = size;
  info->controlOffset = ctrl;
  if (size > len || ctrl < 4 || ctrl + 4 > size) return false;
  bool hasArea = false, hasFields = false, fieldsInside = true, started = false;
  int pos = ctrl;
  for (int n = 0; n < kMaxSequences; ++n) {
    const int delay = DelayMs(ReadBe16(data + pos));
    const int next = ReadBe16(data + pos + 2);
    int p = pos + 4;
    bool end = false;
    while (!end && p < size) {
      const uint8_t cmd = data[p++];
      int argLen = 0;
      switch (cmd) {
        case 0x00:
        case 0x01:
          if (!started) info->startMs = delay;
          started = true;
          break;
        case 0x02:
          if (info->stopMs < 0) info->stopMs = delay;
          break;
        case 0x03:
        case 0x04:
          argLen = 2;
          break;
        case 0x05:
          argLen = 6;
          break;
        case 0x06:
          argLen = 4;
          break;
        case 0x07:  // colour and contrast changes: a length of its own
          if (p + 2 > size) return false;
          argLen = ReadBe16(data + p);
          if (argLen < 2) return false;
          break;
        default:  // 0xFF and anything unknown end the sequence
          end = true;
          continue;
      }
      if (p + argLen > size) return false;
      const uint8_t* a = data + p;
      p += argLen;
      if (cmd == 0x05) {
        info->x0 = (a[0] << 4) | (a[1] >> 4);
        info->x1 = (((a[1] & 0x0F) << 8) | a[2]) + 1;
        info->y0 = (a[3] << 4) | (a[4] >> 4);
        info->y1 = (((a[4] & 0x0F) << 8) | a[5]) + 1;
        hasArea = info->x1 > info->x0 && info->y1 > info->y0;
      } else if (cmd == 0x06) {
        const int top = ReadBe16(a), bottom = ReadBe16(a + 2);
        hasFields = true;
        fieldsInside = top >= 4 && bottom >= 4 && top < size && bottom < size;
      }
    }
    if (next == pos) break;
    // A sequence must point forwards and inside the unit; anything else would loop.
    if (next < pos || next + 4 > size) break;
    pos = next;
  }
  return hasArea && hasFields && fieldsInside;
}

}  // namespace NmTamrix
