/*
 * Reads and writes the 64-byte fixed-file header as little-endian fields at fixed offsets: the
 * magic at 0, the version major and minor at 4 and 6, the header size at 8, up to four UTF-16
 * units of audio extension at 16, the duration at 24, and the paragraph and dialogue block offset
 * and length pairs at 32/36 and 40/44. Loading parses into a temporary and assigns it only after
 * every check passes, so a failed load leaves the object unchanged. Saving builds the whole header
 * in a zeroed buffer before it seeks, so unset bytes are written as zeros.
 */
#include "material/MtrlInfoFixedHdrGlblV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "material/LeBytes.h"
#include "material/MtrlErr.h"

using namespace NmMtrlInfoCommon;
using namespace NmMtrlInfoCommon::NmLe;

namespace NmMtrlInfoV2 {

namespace {
const uint8_t kMagic[4] = {'M', 'T', 'F', 'H'};
constexpr int kExtOffset = 16;
// Four UTF-16 units of room. SetAudioExt keeps one of them free, so a stored extension always ends
// with a zero unit.
constexpr int kExtUnits = 4;
}  // namespace

int CMtrlInfoFixedHdrGlblV2::SetAudioExt(const QString& ext) {
  // QString::size counts UTF-16 units. "ogg" (3) is stored, while "flac" (4) answers -1 and keeps
  // the previous extension.
  if (ext.size() > kExtUnits - 1) return -1;
  mAudioExt = ext;
  return 0;
}

int CMtrlInfoFixedHdrGlblV2::LoadFromFileStream(NmDataBuf::IFile& file) {
  const char* func = "NmMtrlInfoV2::CMtrlInfoFixedHdrGlblV2::LoadFromFileStream";
  uint8_t hdr[kSize];
  // A file shorter than 64 bytes counts as a read error, not a format error.
  if (file.Seek(0) != 0 || file.Read(hdr, kSize) != kSize) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Load fixed file hdr from file stream error!\n");
    return kMtrlErr_Read;
  }
  if (std::memcmp(hdr, kMagic, 4) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "File header checksum error!\n");
    return kMtrlErr_Format;
  }
  // Only major 2, minor 0 is accepted. The size field at offset 8 is written on save but never
  // checked here.
  if (!(GetI16(hdr + 4) == 2 && GetI16(hdr + 6) == 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "This version cannot parse version other than 2.0!\n");
    return kMtrlErr_Version;
  }
  // The fields go into a default copy first; *this takes all of them at once.
  CMtrlInfoFixedHdrGlblV2 h;
  h.mAudioExt.clear();
  for (int k = 0; k < kExtUnits; ++k) {
    const uint16_t c = GetU16(hdr + kExtOffset + 2 * k);
    // A zero unit ends the extension. Four non-zero units give a 4-unit extension, which
    // SetAudioExt would have refused.
    if (c == 0) break;
    h.mAudioExt.append(QChar(c));
  }
  h.mAudioDurMs = GetU32(hdr + 24);
  h.mPrgpOffset = GetI32(hdr + 32);
  h.mPrgpLength = GetU32(hdr + 36);
  h.mDilgOffset = GetI32(hdr + 40);
  h.mDilgLength = GetU32(hdr + 44);
  *this = h;
  return 0;
}

int CMtrlInfoFixedHdrGlblV2::SaveToFileStream(NmDataBuf::IFile& file) const {
  const char* func = "NmMtrlInfoV2::CMtrlInfoFixedHdrGlblV2::SaveToFileStream";
  uint8_t hdr[kSize] = {};
  std::memcpy(hdr, kMagic, 4);
  PutI16(hdr + 4, 2);
  PutI16(hdr + 6, 0);
  PutI16(hdr + 8, kSize);
  // At most four units are copied. The zero-initialised rest of the field ends the extension on
  // reload.
  for (int k = 0; k < kExtUnits && k < mAudioExt.size(); ++k)
    PutU16(hdr + kExtOffset + 2 * k, mAudioExt.at(k).unicode());
  PutU32(hdr + 24, mAudioDurMs);
  PutI32(hdr + 32, mPrgpOffset);
  PutU32(hdr + 36, mPrgpLength);
  PutI32(hdr + 40, mDilgOffset);
  PutU32(hdr + 44, mDilgLength);
  if (file.Seek(0) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "fseek the file stream to save file hdr error!\n");
    return kMtrlErr_WriteSeek;
  }
  if (file.Write(hdr, kSize) != kSize) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Write file hdr to file stream error!\n");
    return kMtrlErr_Write;
  }
  return 0;
}

}  // namespace NmMtrlInfoV2
