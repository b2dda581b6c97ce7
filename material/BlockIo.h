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

// Reads exactly n bytes from the position of mem. True when all were there.
bool ReadExact(NmDataBuf::IFile& mem, void* buffer, int64_t n);

}  // namespace NmMtrlInfoCommon
