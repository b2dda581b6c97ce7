#include "material/BlockIo.h"

#include <algorithm>
#include <vector>

#include "material/MtrlErr.h"

namespace NmMtrlInfoCommon {

namespace {
constexpr int64_t kPiece = 65536;
}

int ReadBlockToMem(NmDataBuf::IFile& file, int64_t offset, int64_t length, NmDataBuf::IFile& mem) {
  if (offset < 0 || file.Seek(offset) != 0) return kMtrlErr_ReadSeek;
  if (mem.SetSize(0) != 0 || mem.Seek(0) != 0) return kMtrlErr_Read;
  std::vector<uint8_t> piece(static_cast<size_t>(std::min(kPiece, std::max<int64_t>(length, 1))));
  for (int64_t done = 0; done < length;) {
    const int64_t want = std::min<int64_t>(kPiece, length - done);
    if (file.Read(piece.data(), want) != want) return kMtrlErr_Read;
    if (mem.Write(piece.data(), want) != want) return kMtrlErr_Read;
    done += want;
  }
  return 0;
}

int WriteMemToBlock(NmDataBuf::IFile& mem, int64_t length, NmDataBuf::IFile& file, int64_t offset) {
  if (offset < 0 || file.Seek(offset) != 0) return kMtrlErr_WriteSeek;
  if (mem.Seek(0) != 0) return kMtrlErr_Internal;
  std::vector<uint8_t> piece(static_cast<size_t>(std::min(kPiece, std::max<int64_t>(length, 1))));
  for (int64_t done = 0; done < length;) {
    const int64_t want = std::min<int64_t>(kPiece, length - done);
    if (mem.Read(piece.data(), want) != want) return kMtrlErr_Internal;
    if (file.Write(piece.data(), want) != want) return kMtrlErr_Write;
    done += want;
  }
  return 0;
}

int SetMemBytes(NmDataBuf::IFile& mem, const std::string& bytes, int64_t* written) {
  *written = 0;
  if (mem.Seek(0) != 0) return -1;
  *written = mem.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (*written != static_cast<int64_t>(bytes.size())) return -1;
  return mem.SetSize(*written);
}

bool ReadExact(NmDataBuf::IFile& mem, void* buffer, int64_t n) { return n == 0 || mem.Read(buffer, n) == n; }

}  // namespace NmMtrlInfoCommon
