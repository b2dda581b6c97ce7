#pragma once
// Copies between a file and the in-memory copy of one of its blocks. The
// callers log the failures with their own messages.

#include <cstdint>
#include <string>

#include "material/DataBuf.h"

namespace NmMtrlInfoCommon {

// Empties mem and fills it with length bytes of file at offset, in 64 KiB
// pieces (nothing beyond what the file holds is allocated). 0,
// kMtrlErr_ReadSeek or kMtrlErr_Read.
int ReadBlockToMem(NmDataBuf::IFile& file, int64_t offset, int64_t length, NmDataBuf::IFile& mem);

// Writes the first length bytes of mem (any file) into file at offset. 0,
// kMtrlErr_Internal (mem shorter than length), kMtrlErr_WriteSeek or
// kMtrlErr_Write.
int WriteMemToBlock(NmDataBuf::IFile& mem, int64_t length, NmDataBuf::IFile& file, int64_t offset);

// Replaces mem's contents with bytes. 0, or -1 when not everything was written.
int SetMemBytes(NmDataBuf::IFile& mem, const std::string& bytes, int64_t* written);

// Log lines of one block's reads and writes; readFmt takes the block length.
struct SBlockMsgs {
  const char* seekRead;
  const char* readFmt;
  const char* seekWrite;
  const char* write;
};

// Reads the block (ReadBlockToMem) and checks its 16-byte header: magic, then
// version 1.0. On success hdr holds the header and mem is positioned behind
// it. Failures are logged under func. 0 or a material code.
int LoadBlockWithHdr(NmDataBuf::IFile& file, int64_t offset, int64_t length, NmDataBuf::IFile& mem,
                     const uint8_t* magic, uint8_t* hdr, const SBlockMsgs& msgs, const char* func);

// WriteMemToBlock with its failures logged under func. 0 or a material code.
int SaveBlockLogged(NmDataBuf::IFile& mem, int64_t length, NmDataBuf::IFile& file, int64_t offset,
                    const SBlockMsgs& msgs, const char* func);

// Reads exactly n bytes from the position of mem. True when all were there.
bool ReadExact(NmDataBuf::IFile& mem, void* buffer, int64_t n);

}  // namespace NmMtrlInfoCommon
