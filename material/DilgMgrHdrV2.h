#pragma once
// The 16-byte header of the dialogue block: magic ED DC CB BA, version 1.0,
// header size 16 and the dialogue type.
// Threads: event thread only. Ownership: part of CDilgMgrV2.

#include <cstdint>

#include "material/DataBuf.h"

namespace NmMtrlInfoV2 {

class CDilgMgrHdrV2 {
 public:
  static constexpr int kSize = 16;

  int GetDilgType() const { return mDilgType; }
  void SetDilgType(int type) { mDilgType = static_cast<int16_t>(type); }

  // Reads and checks the header at offset. 0 or a material code.
  int LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset);
  // 0 or a material code.
  int SaveToFileStream(NmDataBuf::IFile& file, int64_t offset);

 private:
  int16_t mDilgType = 0;
};

}  // namespace NmMtrlInfoV2
