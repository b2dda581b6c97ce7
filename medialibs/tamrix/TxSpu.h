#pragma once
// DVD subpicture units (SPU): bytes 0-1 the unit's size, bytes 2-3 the offset of
// its first control sequence, then the run-length coded fields and the control
// sequences (read by the shared subpicture reader, medialibs/common/SpuParse.h).
// Units are outside data: every offset is checked against the unit.

#include <cstdint>

namespace NmTamrix {

struct SSpuInfo {
  int size = 0;                        // the unit's own size field
  int controlOffset = 0;               // bytes 2-3
  int startMs = 0;                     // display start after the unit's time stamp
  int stopMs = -1;                     // display stop after the time stamp; -1 when the unit gives none
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // display area, x1 and y1 exclusive
};

// Checks a unit of len bytes (len may exceed the unit's size: the rest is
// ignored). True when its size fits, its control sequences lie inside it and
// name a display area and two field offsets inside it.
bool ParseSpu(const uint8_t* data, int len, SSpuInfo* info);

}  // namespace NmTamrix
