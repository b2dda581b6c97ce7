#pragma once
// Byte stores of the material model: a random-access file interface and a
// first-in first-out byte queue interface.
//
// Threads: every implementation holds its own lock for the length of one call,
// so one thread may write while another reads. The position of a file is shared:
// callers on different threads must not interleave Seek with Read/Write pairs.
// Ownership: whoever creates an implementation deletes it through the virtual
// destructor.

#include <cstdint>

namespace NmDataBuf {

// Random-access byte file. Positions and sizes are byte counts from 0.
class IFile {
 public:
  virtual ~IFile() = default;
  // Makes the file exactly n bytes long (new bytes read as 0). 0, or -1.
  virtual int SetSize(int64_t n) = 0;
  virtual int64_t GetSize() = 0;
  // Sets the position; a position beyond the size is allowed. 0, or -1.
  virtual int Seek(int64_t pos) = 0;
  virtual int64_t Tell() = 0;
  // Copies up to n bytes from the position, stopping at the size; the position
  // advances by what was read. Answers the number of bytes read.
  virtual int64_t Read(void* buffer, int64_t n) = 0;
  // Copies n bytes to the position, growing the file; the position advances by
  // what was written. Answers the number of bytes written (n unless the store
  // ran out of memory or the medium refused).
  virtual int64_t Write(const void* buffer, int64_t n) = 0;
};

// First-in first-out byte queue.
class IDataBuf {
 public:
  virtual ~IDataBuf() = default;
  // Number of bytes stored.
  virtual int64_t GetSize() = 0;
  // Kind of the buffer: always 0x10000000 for the expandable buffers.
  virtual int GetBufType() = 0;
  // Drops every stored byte.
  virtual void Clear() = 0;
  // Appends n bytes; answers n, or fewer when memory ran out.
  virtual int64_t Write(const void* buffer, int64_t n) = 0;
  // Takes up to n bytes from the front; answers the number taken.
  virtual int64_t Read(void* buffer, int64_t n) = 0;
};

}  // namespace NmDataBuf
