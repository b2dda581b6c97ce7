#pragma once
// What a support tool reads of an open material beyond the facade's own
// interfaces: the fixed file's header, the bitmap store's header and counts,
// and the history's record of each mode as stored.
//
// Ownership: CreateMtrlInfoInspect() makes an inspector the caller owns; the
// facade it hands out belongs to it. Threads: event thread only.

#include <QString>
#include <cstdint>
#include <memory>

#include "material/facade/IMtrlInfo.h"

namespace NmMtrlInfo {

// The fixed file's header as read.
struct SMtrlFileLayout {
  QString audioExt;
  uint32_t audioDurMs = 0;
  int32_t prgpOffset = 0;
  uint32_t prgpLength = 0;
  int32_t dilgOffset = 0;
  uint32_t dilgLength = 0;
};

// The header of a bitmap material's store; orig is the target language, tran
// the native one.
struct SBitmapStoreInfo {
  int origCount = 0;  // bitmaps held for each language
  int tranCount = 0;
  QString origShortName, origLongName, tranShortName, tranLongName;
  uint32_t palette[16] = {};
  uint32_t customColors[4] = {};
  bool customInUse = false;
  int32_t origRefWidth = 0;
  int32_t tranRefWidth = 0;
};

// One mode's record in the history (ELrnMode 0 to kLrnModeRecords - 1).
struct SLrnModeRecord {
  int frstTime = 0;   // calendar seconds
  int lastTime = 0;   // calendar seconds
  int totalDurS = 0;  // seconds
  int lastPos = 0;    // the mode's own position value
};
constexpr int kLrnModeRecords = 4;

class IMtrlInfoInspect {
 public:
  virtual ~IMtrlInfoInspect() = default;
  // The facade inspected: a material is opened and read through it.
  virtual IMtrlInfo* GetMtrl() = 0;
  // The header of the open material's fixed file (the defaults while none is open).
  virtual SMtrlFileLayout GetFileLayout() const = 0;
  // False, leaving *out as it was, unless a bitmap material is open.
  [[nodiscard]] virtual bool GetBitmapStore(SBitmapStoreInfo* out) const = 0;
  // The record of mode (out of range: that of mode 0).
  virtual SLrnModeRecord GetLrnModeRecord(int mode) const = 0;
};

// A new inspector with a facade of its own, nothing open.
[[nodiscard]] std::unique_ptr<IMtrlInfoInspect> CreateMtrlInfoInspect();

}  // namespace NmMtrlInfo
