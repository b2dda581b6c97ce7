#pragma once
// The record queue of the creation libraries' callbacks: a library thread appends
// one record per call, the event thread takes them all off the front, oldest
// first. The queue has its own lock, held for one append or one take.

#include <deque>
#include <mutex>
#include <utility>

namespace NmMtrlMake {

template <typename TRecord>
class CLockedRecordQueue {
 public:
  void Append(TRecord record) {
    std::lock_guard<std::mutex> guard(mLock);
    mRecords.push_back(std::move(record));
  }

  // Moves the queued records out, oldest first; the queue is empty afterwards.
  std::deque<TRecord> TakeAll() {
    std::lock_guard<std::mutex> guard(mLock);
    std::deque<TRecord> out;
    out.swap(mRecords);
    return out;
  }

 private:
  std::mutex mLock;
  std::deque<TRecord> mRecords;
};

}  // namespace NmMtrlMake
