/*
 * Moves blocks between a file and an in-memory copy in bounded pieces, and layers header checks
 * and logging on top. LoadBlockWithHdr reads through ReadBlockToMem and then checks the first 16
 * bytes with ReadExact. SaveBlockLogged writes through WriteMemToBlock and maps its code to one
 * log line. Both copy loops seek before copying, so file and mem are left just past the copied
 * bytes.
 */
#include "material/BlockIo.h"

#include <algorithm>
#include <vector>

#include "foundation/dbglog/DbgLog.h"
#include "material/LeBytes.h"
#include "material/MtrlErr.h"

namespace NmMtrlInfoCommon {

namespace {
// Upper bound of one piece: the buffer never grows beyond this, however long the block.
constexpr int64_t kPiece = 65536;
}

int ReadBlockToMem(NmDataBuf::IFile& file, int64_t offset, int64_t length, NmDataBuf::IFile& mem) {
  if (offset < 0 || file.Seek(offset) != 0) return kMtrlErr_ReadSeek;
  // mem is emptied first so no older contents survive behind the new bytes.
  if (mem.SetSize(0) != 0 || mem.Seek(0) != 0) return kMtrlErr_Read;
  // Sized for one piece. Length 100000 gives a 65536-byte buffer, read as 65536 and then 34464
  // bytes. Length 0 or less still allocates one byte, and the loop does not run.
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
  // A short read from mem is reported as an internal error, not a write error, so SaveBlockLogged
  // can tell the two apart.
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
  // Truncating to what was written drops any older bytes beyond the new contents, since the write
  // started at 0.
  return mem.SetSize(*written);
}

int LoadBlockWithHdr(NmDataBuf::IFile& file, int64_t offset, int64_t length, NmDataBuf::IFile& mem,
                     const uint8_t* magic, uint8_t* hdr, const SBlockMsgs& msgs, const char* func) {
  const int ret = ReadBlockToMem(file, offset, length, mem);
  if (ret == kMtrlErr_ReadSeek) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "%s", msgs.seekRead);
    return ret;
  }
  if (ret != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, msgs.readFmt,
                            static_cast<int>(length));
    return ret;
  }
  // Rewinds mem to read the header; on success mem stays at byte 16, where the records begin.
  if (mem.Seek(0) != 0 || !ReadExact(mem, hdr, 16)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Cannot read the header from mem file!\n");
    return kMtrlErr_Internal;
  }
  if (std::memcmp(hdr, magic, 4) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func,
                            "Block header magic num check error!\n");
    return kMtrlErr_Format;
  }
  if (!NmLe::IsVersion(hdr, 1, 0)) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "Block header version error!\n");
    return kMtrlErr_Version;
  }
  return 0;
}

int SaveBlockLogged(NmDataBuf::IFile& mem, int64_t length, NmDataBuf::IFile& file, int64_t offset,
                    const SBlockMsgs& msgs, const char* func) {
  const int ret = WriteMemToBlock(mem, length, file, offset);
  const char* msg = ret == kMtrlErr_WriteSeek ? msgs.seekWrite
                    : ret == kMtrlErr_Write   ? msgs.write
                    : ret != 0                ? "Read block data from mem file error!\n"
                                              : nullptr;
  if (msg) NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, func, "%s", msg);
  return ret;
}

bool ReadExact(NmDataBuf::IFile& mem, void* buffer, int64_t n) { return n == 0 || mem.Read(buffer, n) == n; }

}  // namespace NmMtrlInfoCommon
