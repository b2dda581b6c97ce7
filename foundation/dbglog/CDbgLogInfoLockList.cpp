/*
 * A fixed-capacity FIFO ring of record pointers: mHead is the oldest slot and mCount the number
 * held.
 */
#include "foundation/dbglog/internal/CDbgLogInfoLockList.h"

namespace NmDbg {

// A capacity of 0 or less becomes 1.
CDbgLogInfoLockList::CDbgLogInfoLockList(int capacity) : mRing(capacity > 0 ? capacity : 1, nullptr) {}

bool CDbgLogInfoLockList::Push(SDbgLogInfo* info) {
  std::lock_guard<std::mutex> guard(mLock);
  int size = static_cast<int>(mRing.size());
  if (mCount == size) return false;
  // Example: capacity 100, head 98 and count 5 put the new tail in slot (98 + 5) % 100 = 3.
  mRing[(mHead + mCount) % size] = info;
  ++mCount;
  return true;
}

SDbgLogInfo* CDbgLogInfoLockList::Pop() {
  std::lock_guard<std::mutex> guard(mLock);
  if (mCount == 0) return nullptr;
  SDbgLogInfo* info = mRing[mHead];
  mHead = (mHead + 1) % static_cast<int>(mRing.size());
  --mCount;
  return info;
}

int CDbgLogInfoLockList::Count() {
  std::lock_guard<std::mutex> guard(mLock);
  return mCount;
}

}  // namespace NmDbg
