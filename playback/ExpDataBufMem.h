#pragma once
// Re-readable PCM store: the expandable buffer's blocks, kept until Clear, with
// a read cursor over them. Write appends and raises the readable count; Read
// copies from the cursor, advances it and lowers the readable count, but frees
// nothing, so Rewind can read everything again (a player replays it, a display
// redraws it). GetSize answers the readable count.
// Threads: every operation holds the store's lock, so one thread may append
// (a recorder) while another reads (a player's feeder or a display).
// Ownership: see material/DataBuf.h.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "material/DataBuf.h"

namespace NmDataBuf {

class CExpDataBufMem : public IDataBuf {
 public:
  // Blocks of blockSize bytes; Clear keeps at most maxSpare of them for reuse.
  CExpDataBufMem(int64_t blockSize = 65536, int maxSpare = 16);

  int64_t GetSize() override;
  int GetBufType() override { return 0x10000000; }
  void Clear() override;
  int64_t Write(const void* buffer, int64_t n) override;
  int64_t Read(void* buffer, int64_t n) override;

  // The cursor to the first byte; everything stored is readable again.
  void Rewind();
  // Bytes written since the last Clear.
  int64_t GetStored();
  int GetSpareCount();

 private:
  using Block = std::unique_ptr<uint8_t[]>;

  std::mutex mLock;
  const int64_t mBlockSize;
  const int mMaxSpare;
  std::vector<Block> mBlocks;
  std::vector<Block> mSpare;
  int64_t mStored = 0;
  int64_t mReadBlock = 0;   // the cursor: block index
  int64_t mReadOffset = 0;  // and offset in that block
  int64_t mReadable = 0;
};

}  // namespace NmDataBuf
