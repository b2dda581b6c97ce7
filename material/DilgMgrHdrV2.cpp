/*
 * Reads and writes the dialogue block header. Load seeks, reads the 16 bytes, checks magic and
 * version 1.0, and only then takes the dialogue type from bytes 10..11, so a failed load leaves
 * the type as it was. Save builds a zero-filled header with the magic, version and size and writes
 * it at offset.
 */
#include "material/DilgMgrHdrV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/LeBytes.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;
using namespace NmMtrlInfoCommon::NmLe;

namespace NmMtrlInfoV2 {

namespace {
// Compared against the first four bytes on load and written by PutBlockHdr on save.
const uint8_t kMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
}

int CDilgMgrHdrV2::LoadFromFileStream(NmDataBuf::IFile& file, int64_t offset) {
  const char* func = "NmMtrlInfoV2::CDilgMgrHdrV2::LoadFromFileStream";
  uint8_t hdr[kSize];
  if (offset < 0 || file.Seek(offset) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Cannot seek the file stream to load dilg mgr block!\n");
    return kMtrlErr_ReadSeek;
  }
  if (file.Read(hdr, kSize) != kSize) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Cannot load dilg mgr hdr from the file stream!\n");
    return kMtrlErr_Read;
  }
  if (std::memcmp(hdr, kMagic, 4) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Block header magic num check error!\n");
    return kMtrlErr_Format;
  }
  if (!IsVersion(hdr, 1, 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Block header version error!\n");
    return kMtrlErr_Version;
  }
  mDilgType = GetI16(hdr + 10);
  return 0;
}

int CDilgMgrHdrV2::SaveToFileStream(NmDataBuf::IFile& file, int64_t offset) {
  const char* func = "NmMtrlInfoV2::CDilgMgrHdrV2::SaveToFileStream";
  // Zero-filled, so every byte not set by PutBlockHdr or the type is written as zero.
  uint8_t hdr[kSize] = {};
  PutBlockHdr(hdr, kMagic, kSize);
  PutI16(hdr + 10, mDilgType);
  if (offset < 0 || file.Seek(offset) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Seek to save block data error!\n");
    return kMtrlErr_WriteSeek;
  }
  if (file.Write(hdr, kSize) != kSize) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Write block data error!\n");
    return kMtrlErr_Write;
  }
  return 0;
}

}  // namespace NmMtrlInfoV2
