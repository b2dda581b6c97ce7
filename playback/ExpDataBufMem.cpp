/*
 * Keeps written bytes in equal blocks, filled in order, and reads them back through a cursor made
 * of a block index and an offset, with every operation under one mutex. Write adds a block only
 * when every existing block is full, taking a spare before allocating. Read moves the cursor
 * across blocks but frees nothing, so Rewind can replay all that was stored. Clear hands blocks to
 * the spare list up to the limit and resets every count.
 */
#include "playback/ExpDataBufMem.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmDataBuf {

// A block size of zero or less becomes 4096, and a negative spare limit becomes 0.
CExpDataBufMem::CExpDataBufMem(int64_t blockSize, int maxSpare)
    : mBlockSize(blockSize > 0 ? blockSize : 4096), mMaxSpare(std::max(0, maxSpare)) {}

int64_t CExpDataBufMem::GetSize() {
  std::lock_guard<std::mutex> lock(mLock);
  return mReadable;
}

int64_t CExpDataBufMem::GetStored() {
  std::lock_guard<std::mutex> lock(mLock);
  return mStored;
}

int CExpDataBufMem::GetSpareCount() {
  std::lock_guard<std::mutex> lock(mLock);
  return static_cast<int>(mSpare.size());
}

void CExpDataBufMem::Clear() {
  std::lock_guard<std::mutex> lock(mLock);
  // Blocks past mMaxSpare are freed when mBlocks is cleared; for example, 20 blocks and a limit of
  // 16 with no spares keep 16.
  for (Block& block : mBlocks)
    if (static_cast<int>(mSpare.size()) < mMaxSpare) mSpare.push_back(std::move(block));
  mBlocks.clear();
  mStored = mReadBlock = mReadOffset = mReadable = 0;
}

void CExpDataBufMem::Rewind() {
  std::lock_guard<std::mutex> lock(mLock);
  mReadBlock = mReadOffset = 0;
  mReadable = mStored;
}

int64_t CExpDataBufMem::Write(const void* buffer, int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  const auto* in = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n) {
    const int64_t offset = mStored % mBlockSize;
    // With 65536-byte blocks, mStored 65536 and one block give offset 0 and 65536 / 65536 == 1 ==
    // size, so a second block is added.
    if (offset == 0 && mStored / mBlockSize == static_cast<int64_t>(mBlocks.size())) {
      Block block;
      if (!mSpare.empty()) {
        block = std::move(mSpare.back());
        mSpare.pop_back();
      } else {
        block.reset(new (std::nothrow) uint8_t[mBlockSize]);
      }
      // When no block can be had, the loop ends and Write returns only the bytes already copied,
      // so a write can be partial.
      if (!block) break;
      try {
        mBlocks.push_back(std::move(block));
      } catch (const std::bad_alloc&) {
        break;
      }
    }
    const int64_t len = std::min(n - done, mBlockSize - offset);
    std::memcpy(mBlocks.back().get() + offset, in + done, static_cast<size_t>(len));
    done += len;
    mStored += len;
  }
  // Only bytes actually copied become readable, and they are readable at once, even after Read has
  // drained everything.
  mReadable += done;
  return done;
}

int64_t CExpDataBufMem::Read(void* buffer, int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n && mReadable > 0) {
    // The cursor enters the next block only when more is to be read, so after exactly one block it
    // rests at offset mBlockSize.
    if (mReadOffset == mBlockSize) {
      ++mReadBlock;
      mReadOffset = 0;
    }
    // For example, a request of 100000 at offset 60000 with 200000 readable copies 5536 bytes, the
    // rest of the block.
    const int64_t len = std::min({n - done, mBlockSize - mReadOffset, mReadable});
    std::memcpy(out + done, mBlocks[static_cast<size_t>(mReadBlock)].get() + mReadOffset,
                static_cast<size_t>(len));
    mReadOffset += len;
    done += len;
    mReadable -= len;
  }
  return done;
}

}  // namespace NmDataBuf
