/*
 * Hands blocks from one thread to another under one mutex and one condition variable: Push waits
 * for room below the capacity, Pop waits for a block, and Cancel ends every wait with false until
 * Reset empties the queue.
 */
#include "export/engine/CExportPcmQueue.h"

namespace NmSoundExportMp3 {

bool CExportPcmQueue::Push(SPcmBlock block) {
  std::unique_lock<std::mutex> guard(mLock);
  mChanged.wait(guard, [this] { return mCancelled || mBlocks.size() < mCapacity; });
  if (mCancelled) return false;
  mBlocks.push_back(std::move(block));
  mChanged.notify_all();
  return true;
}

bool CExportPcmQueue::Pop(SPcmBlock* block) {
  std::unique_lock<std::mutex> guard(mLock);
  mChanged.wait(guard, [this] { return mCancelled || !mBlocks.empty(); });
  // Cancel wins over queued blocks: once cancelled, Pop drops what remains rather than draining
  // it.
  if (mCancelled) return false;
  *block = std::move(mBlocks.front());
  mBlocks.pop_front();
  mChanged.notify_all();
  return true;
}

void CExportPcmQueue::Cancel() {
  std::lock_guard<std::mutex> guard(mLock);
  mCancelled = true;
  mChanged.notify_all();
}

void CExportPcmQueue::Reset() {
  std::lock_guard<std::mutex> guard(mLock);
  mBlocks.clear();
  mCancelled = false;
}

}  // namespace NmSoundExportMp3
