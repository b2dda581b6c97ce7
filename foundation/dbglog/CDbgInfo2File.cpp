/*
 * Moves log records from caller threads to a file. A fixed pool of records goes from the free list
 * to a caller through TakeFree, into the pending list through Queue, and back to the free list
 * once the writer thread's WriteOne prints it. Open picks append or truncate, returns stale
 * pending records to the pool and starts the writer. Close sets the stop-requested state, so the
 * writer drains pending and finishes. mAccepting gates TakeFree, so no record is handed out while
 * no writer runs.
 */
#include "foundation/dbglog/internal/CDbgInfo2File.h"

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace NmDbg {

CDbgInfo2File::CDbgInfo2File() : mPool(new SDbgLogInfo[kPoolSize]), mFree(kPoolSize), mPending(kPoolSize) {
  for (int i = 0; i < kPoolSize; ++i) mFree.Push(&mPool[i]);
}

CDbgInfo2File::~CDbgInfo2File() { Close(); }

SDbgLogInfo* CDbgInfo2File::TakeFree() {
  if (!mAccepting.load(std::memory_order_acquire)) return nullptr;
  return mFree.Pop();
}

void CDbgInfo2File::Queue(SDbgLogInfo* info) { mPending.Push(info); }

int CDbgInfo2File::Open(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') return -1;
  const char* mode = "w";
  struct stat st;
  if (stat(path, &st) == 0) {
    std::time_t now = std::time(nullptr);
    // Example: a file last modified 7 hours ago gives now - mtime = 25200, which is more than
    // 21600, so "w" truncates it. A modification time ahead of the clock also appends.
    if (st.st_mtime > now || now - st.st_mtime <= kAppendWindowSec) mode = "a";
  }
  mFile = std::fopen(path, mode);
  if (mFile == nullptr) return -1;
  // Records queued while no writer ran are stale: back to the pool.
  while (SDbgLogInfo* info = mPending.Pop()) mFree.Push(info);
  // The state is Running before the thread starts, so WriterProc's loop cannot see a leftover stop
  // request and exit at once.
  SetState(kState_Running);
  mAccepting.store(true, std::memory_order_release);
  // On failure each earlier step is undone, so TakeFree refuses records again and a later Close
  // finds Idle and does nothing.
  if (mThread.Start(WriterProc, this) != 0) {
    mAccepting.store(false, std::memory_order_release);
    SetState(kState_Idle);
    std::fclose(mFile);
    mFile = nullptr;
    return -1;
  }
  return 0;
}

void CDbgInfo2File::Close() {
  {
    std::lock_guard<std::mutex> guard(mStateLock);
    // Only a running writer is stopped, so a second Close, such as the one from the destructor,
    // returns at once.
    if (mState != kState_Running) return;
    mState = kState_StopRequested;
  }
  mAccepting.store(false, std::memory_order_release);
  mThread.Stop();
  SetState(kState_Idle);
  std::fclose(mFile);
  mFile = nullptr;
}

int CDbgInfo2File::State() {
  std::lock_guard<std::mutex> guard(mStateLock);
  return mState;
}

void CDbgInfo2File::SetState(int state) {
  std::lock_guard<std::mutex> guard(mStateLock);
  mState = state;
}

void CDbgInfo2File::WriterProc(void* self) {
  auto* writer = static_cast<CDbgInfo2File*>(self);
  // The writer polls: an empty pending list costs a 10 ms sleep, so a line may reach the file
  // about that long after Queue.
  while (writer->State() != kState_StopRequested) {
    SDbgLogInfo* info = writer->mPending.Pop();
    if (info == nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    writer->WriteOne(info);
  }
  // What was queued before the stop still goes to the file, so the last lines
  // before the program ends are kept.
  while (SDbgLogInfo* info = writer->mPending.Pop()) writer->WriteOne(info);
  writer->SetState(kState_Finished);
}

void CDbgInfo2File::WriteOne(SDbgLogInfo* info) {
  size_t len = 0;
  auto append = [this, &len](const char* text, size_t n) {
    // Each piece is clamped to the room left. Example: level 4, indent 40 and a 242-byte function
    // field take 5 + 40 + 242 = 287 bytes, so only 1760 message bytes fit in 2047.
    if (n > kLineMax - len) n = kLineMax - len;
    std::memcpy(mLine + len, text, n);
    len += n;
  };
  if (info->level >= 4) append("Err: ", 5);
  // A negative indent runs no iteration and writes no tabs.
  for (int i = 0; i < info->indent && len < static_cast<size_t>(kLineMax); ++i) append("\t", 1);
  append(info->func, strnlen(info->func, sizeof(info->func)));
  append(info->msg, strnlen(info->msg, sizeof(info->msg)));
  // No line break is added, because the message carries its own. Flushing each line puts it in the
  // file as soon as it is written.
  std::fwrite(mLine, 1, len, mFile);
  std::fflush(mFile);
  // The record returns to the pool only here, so a writer blocked in fwrite keeps its record out
  // of circulation.
  mFree.Push(info);
}

}  // namespace NmDbg
