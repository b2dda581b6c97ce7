#pragma once
// The 64-byte header of a fixed file: magic "MTFH", version 2.0, the audio
// file's extension and duration, and where the paragraph and dialogue blocks
// lie. A plain value: copies are independent.
// Threads: event thread only. Ownership: part of CMtrlInfoFixedBaseV2.

#include <QString>
#include <cstdint>

#include "material/DataBuf.h"

namespace NmMtrlInfoV2 {

class CMtrlInfoFixedHdrGlblV2 {
 public:
  static constexpr int kSize = 64;

  // The default header: no audio extension, everything else 0.
  void Clear() { *this = CMtrlInfoFixedHdrGlblV2(); }

  QString GetAudioExt() const { return mAudioExt; }
  // Up to 3 characters; a longer extension is not stored (answers -1).
  int SetAudioExt(const QString& ext);
  uint32_t GetAudioDurMs() const { return mAudioDurMs; }
  void SetAudioDurMs(uint32_t ms) { mAudioDurMs = ms; }
  int32_t GetPrgpOffset() const { return mPrgpOffset; }
  uint32_t GetPrgpLength() const { return mPrgpLength; }
  int32_t GetDilgOffset() const { return mDilgOffset; }
  uint32_t GetDilgLength() const { return mDilgLength; }
  void SetPrgpBlock(int32_t offset, uint32_t length) {
    mPrgpOffset = offset;
    mPrgpLength = length;
  }
  void SetDilgBlock(int32_t offset, uint32_t length) {
    mDilgOffset = offset;
    mDilgLength = length;
  }

  // Reads the header at offset 0: 0x10000009 on a short read, 0x1000000a on a
  // wrong magic, 0x1000000b unless the version is exactly 2.0.
  int LoadFromFileStream(NmDataBuf::IFile& file);
  // Writes the header at offset 0: 0x1000000d when the seek fails, 0x1000000e
  // when the write does.
  int SaveToFileStream(NmDataBuf::IFile& file) const;

 private:
  QString mAudioExt;
  uint32_t mAudioDurMs = 0;
  int32_t mPrgpOffset = 0;
  uint32_t mPrgpLength = 0;
  int32_t mDilgOffset = 0;
  uint32_t mDilgLength = 0;
};

}  // namespace NmMtrlInfoV2
