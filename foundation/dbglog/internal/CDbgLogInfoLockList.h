#pragma once
// A list of log records guarded by its own lock: push at the tail, pop from
// the head. It holds at most the capacity given at construction (the size of
// the record pool), in a ring made once, so pushing and popping never allocate.
// Any thread may push and pop; each call holds the lock for that one step.

#include <mutex>
#include <vector>

#include "foundation/dbglog/internal/CDbgLogInfo.h"

namespace NmDbg {

class CDbgLogInfoLockList {
 public:
  explicit CDbgLogInfoLockList(int capacity);
  CDbgLogInfoLockList(const CDbgLogInfoLockList&) = delete;
  CDbgLogInfoLockList& operator=(const CDbgLogInfoLockList&) = delete;

  // false when the list is full (the record stays the caller's).
  bool Push(SDbgLogInfo* info);
  // nullptr when the list is empty.
  SDbgLogInfo* Pop();
  int Count();

 private:
  std::mutex mLock;
  std::vector<SDbgLogInfo*> mRing;
  int mHead = 0;
  int mCount = 0;
};

}  // namespace NmDbg
