/*
 * Records writes in memory as offset-and-bytes patches instead of touching a file. Seek only moves
 * mPos, while Write appends a patch and advances mPos and the high mark mEnd. WriteOver then
 * streams the old bytes in 64 KiB chunks, pads with zeros beyond oldSize up to mEnd, and lays each
 * patch over each chunk in recording order, so a later patch wins where two overlap.
 */
#include "material/internal/PatchFile.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmDataBuf {

int CPatchFile::Seek(int64_t pos) {
  // Any non-negative position is allowed, even past mEnd; WriteOver fills the gap with zeros.
  if (pos < 0) return -1;
  mPos = pos;
  return 0;
}

int64_t CPatchFile::Write(const void* buffer, int64_t n) {
  if (n <= 0) return 0;
  try {
    mPatches.push_back({mPos, std::string(static_cast<const char*>(buffer), static_cast<size_t>(n))});
  } catch (const std::bad_alloc&) {
    // An allocation failure is reported as a short write of 0, which callers compare with n.
    return 0;
  }
  mPos += n;
  mEnd = std::max(mEnd, mPos);
  return n;
}

int CPatchFile::WriteOver(IFile& old, int64_t oldSize, IFile& out) const {
  constexpr int64_t kChunk = 65536;
  std::vector<char> chunk(kChunk);
  // The output never shrinks: with 10000 old bytes and patches reaching 12288, 12288 bytes are
  // written.
  const int64_t total = std::max(oldSize, mEnd);
  if (oldSize > 0 && old.Seek(0) != 0) return -1;
  for (int64_t at = 0; at < total; at += kChunk) {
    const int64_t len = std::min(kChunk, total - at);
    // For example, with oldSize 70000, total 80000 and at 65536, len is 14464: 4464 bytes come
    // from the old file and 10000 are zeros.
    const int64_t fromOld = std::clamp<int64_t>(oldSize - at, 0, len);
    // After the single Seek(0), the old bytes are read sequentially chunk by chunk.
    if (fromOld > 0 && old.Read(chunk.data(), fromOld) != fromOld) return -1;
    std::memset(chunk.data() + fromOld, 0, static_cast<size_t>(len - fromOld));
    // Every patch is checked against every chunk, so the cost grows with chunks times patches.
    for (const SPatch& p : mPatches) {
      const int64_t begin = std::max(at, p.offset);
      const int64_t end = std::min(at + len, p.offset + static_cast<int64_t>(p.bytes.size()));
      if (begin < end) {
        std::memcpy(chunk.data() + (begin - at), p.bytes.data() + (begin - p.offset),
                    static_cast<size_t>(end - begin));
      }
    }
    if (out.Write(chunk.data(), len) != len) return -2;
  }
  return 0;
}

}  // namespace NmDataBuf
