/*
 * A FIFO byte queue in a deque of equal-sized blocks. Write fills the last block and appends
 * blocks taken from Acquire. Read drains the front block and hands drained blocks to Release.
 * Every public method holds mLock, and Acquire and Release rely on the caller holding it.
 */
#include "material/ExpDataBuf.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmDataBuf {

// A non-positive block size falls back to 4096, and a negative maxSpare becomes 0, which turns the
// pool off.
CExpDataBufBase::CExpDataBufBase(int64_t blockSize, int maxSpare)
    : mBlockSize(blockSize > 0 ? blockSize : 4096), mMaxSpare(std::max(0, maxSpare)) {}

int64_t CExpDataBufBase::GetSize() {
  std::lock_guard<std::mutex> lock(mLock);
  return mStored;
}

int CExpDataBufBase::GetSpareCount() {
  std::lock_guard<std::mutex> lock(mLock);
  return static_cast<int>(mSpare.size());
}

// Runs under mLock; a block that finds the pool full is freed when the parameter goes out of
// scope.
void CExpDataBufBase::Release(Block block) {
  if (static_cast<int>(mSpare.size()) < mMaxSpare) mSpare.push_back(std::move(block));
}

CExpDataBufBase::Block CExpDataBufBase::Acquire() {
  if (!mSpare.empty()) {
    Block block = std::move(mSpare.back());
    mSpare.pop_back();
    return block;
  }
  // With nothrow new a failed allocation gives null, so Write stops and reports only the bytes it
  // stored.
  return Block(new (std::nothrow) uint8_t[mBlockSize]);
}

void CExpDataBufBase::Clear() {
  std::lock_guard<std::mutex> lock(mLock);
  while (!mBlocks.empty()) {
    Release(std::move(mBlocks.front()));
    mBlocks.pop_front();
  }
  mReadOffset = mWriteOffset = mStored = 0;
}

int64_t CExpDataBufBase::Write(const void* buffer, int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  const auto* in = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n) {
    // A block is added when the queue is empty or the last block is full: with 4096-byte blocks,
    // mWriteOffset at 4096 and 100 bytes to write, a new block gets them and mWriteOffset becomes
    // 100.
    if (mBlocks.empty() || mWriteOffset == mBlockSize) {
      Block block = Acquire();
      if (!block) break;
      try {
        mBlocks.push_back(std::move(block));
      } catch (const std::bad_alloc&) {
        break;
      }
      mWriteOffset = 0;
    }
    const int64_t len = std::min(n - done, mBlockSize - mWriteOffset);
    std::memcpy(mBlocks.back().get() + mWriteOffset, in + done, static_cast<size_t>(len));
    mWriteOffset += len;
    done += len;
  }
  mStored += done;
  return done;
}

int64_t CExpDataBufBase::Read(void* buffer, int64_t n) {
  std::lock_guard<std::mutex> lock(mLock);
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < n && mStored > 0) {
    // The front block was read to its end, so it goes back to the pool and reading moves on to the
    // next block.
    if (mReadOffset == mBlockSize) {
      Release(std::move(mBlocks.front()));
      mBlocks.pop_front();
      mReadOffset = 0;
    }
    // Only the last block is filled just up to mWriteOffset, so when it is the only one left,
    // reading must stop there.
    const int64_t end = mBlocks.size() == 1 ? mWriteOffset : mBlockSize;
    const int64_t len = std::min(n - done, end - mReadOffset);
    std::memcpy(out + done, mBlocks.front().get() + mReadOffset, static_cast<size_t>(len));
    mReadOffset += len;
    done += len;
    mStored -= len;
  }
  // Once the queue is empty, the partly written last block is released too, so the next write
  // starts a fresh block at offset 0.
  if (mStored == 0 && !mBlocks.empty()) {
    // Everything was read: the blocks go back to the pool.
    while (!mBlocks.empty()) {
      Release(std::move(mBlocks.front()));
      mBlocks.pop_front();
    }
    mReadOffset = mWriteOffset = 0;
  }
  return done;
}

}  // namespace NmDataBuf
