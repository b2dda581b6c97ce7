#pragma once
// Expandable data buffer: a first-in first-out byte queue made of fixed-size
// blocks, for data that one thread writes and another reads. Blocks that were
// read empty go to a pool of spare blocks (at most maxSpare, further ones are
// freed) and are reused by later writes, so a steady stream allocates nothing.
// Threads and ownership: see DataBuf.h.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "material/DataBuf.h"

namespace NmDataBuf {

class CExpDataBufBase : public IDataBuf {
 public:
  CExpDataBufBase(int64_t blockSize, int maxSpare);

  int64_t GetSize() override;
  int GetBufType() override { return 0x10000000; }
  void Clear() override;
  int64_t Write(const void* buffer, int64_t n) override;
  int64_t Read(void* buffer, int64_t n) override;

  // Number of blocks in the spare pool (for tests of the reuse rule).
  int GetSpareCount();

 private:
  using Block = std::unique_ptr<uint8_t[]>;
  void Release(Block block);
  Block Acquire();

  std::mutex mLock;
  const int64_t mBlockSize;
  const int mMaxSpare;
  std::deque<Block> mBlocks;
  std::vector<Block> mSpare;
  int64_t mReadOffset = 0;   // in the first block
  int64_t mWriteOffset = 0;  // in the last block
  int64_t mStored = 0;
};

}  // namespace NmDataBuf
