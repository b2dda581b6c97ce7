/*
 * Checks one subpicture unit's header and control sequences and fills SSpuInfo with its display
 * times and area. The size and first control offset come from the unit itself and are checked
 * against len before the shared reader walks the control sequences within that size.
 */
#include "medialibs/tamrix/TxSpu.h"

#include "medialibs/common/SpuParse.h"

namespace NmTamrix {

namespace {
// Control sequence delays count units of 1024 ticks of the 90 kHz clock.
int DelayMs(int delay) { return static_cast<int>(static_cast<int64_t>(delay) * 1024 / 90); }
}  // namespace

bool ParseSpu(const uint8_t* data, int len, SSpuInfo* info) {
  *info = SSpuInfo();
  if (!data || len < 4) return false;
  const int size = NmLibSpu::ReadBe16(data);
  const int ctrl = NmLibSpu::ReadBe16(data + 2);
  info->size = size;
  info->controlOffset = ctrl;
  // Example: a size of 100 needs len of at least 100 and ctrl between 4 and 96.
  if (size > len || ctrl < 4 || ctrl + 4 > size) return false;
  NmLibSpu::SSpuControl control;
  if (!NmLibSpu::ReadSpuControl(data, size, ctrl, NmLibSpu::kUnitCheckWalk, &control)) return false;
  // A negative delay means the command is absent, so startMs stays 0 and stopMs stays -1. Example:
  // a delay of 90 gives 1024 ms.
  if (control.startDelay >= 0) info->startMs = DelayMs(control.startDelay);
  if (control.stopDelay >= 0) info->stopMs = DelayMs(control.stopDelay);
  info->x0 = control.x1;
  // x2 and y2 are inclusive; adding 1 gives the exclusive ends.
  info->x1 = control.x2 + 1;
  info->y0 = control.y1;
  info->y1 = control.y2 + 1;
  const bool hasArea = control.hasArea && info->x1 > info->x0 && info->y1 > info->y0;
  const int top = control.fieldOffset[0], bottom = control.fieldOffset[1];
  // Both field offsets must lie past the 4-byte header and inside the unit.
  const bool fieldsInside = top >= 4 && bottom >= 4 && top < size && bottom < size;
  return hasArea && control.hasFields && fieldsInside;
}

}  // namespace NmTamrix
