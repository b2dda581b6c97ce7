#pragma once
// The debug log's file writer: the record pool, the free and pending lists,
// the open file and the writer thread that turns pending records into lines.
//
// Threads: TakeFree/Queue/Recycle from any thread; Open and Close from one
// controlling thread (start-up and shut-down); the file is touched by the
// writer thread only while it runs. The state has its own lock.
// Ownership: the pool, the lists, the file and the thread belong to this object.

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "foundation/dbglog/internal/CDbgLogInfo.h"
#include "foundation/dbglog/internal/CDbgLogInfoLockList.h"
#include "foundation/thread/CWin32ThreadV2.h"

namespace NmDbg {

class CDbgInfo2File {
 public:
  // States: 0 idle, 1 running, 2 stop requested, 3 writer finished.
  enum EState { kState_Idle = 0, kState_Running = 1, kState_StopRequested = 2, kState_Finished = 3 };
  static constexpr int kPoolSize = 100;
  static constexpr int kLineMax = 2047;
  // A file last written longer ago than this is started afresh.
  static constexpr long kAppendWindowSec = 21600;

  CDbgInfo2File();
  CDbgInfo2File(const CDbgInfo2File&) = delete;
  CDbgInfo2File& operator=(const CDbgInfo2File&) = delete;
  ~CDbgInfo2File();

  // A free record while the writer runs, else nullptr (the pool is empty or
  // there is no writer to take the message).
  SDbgLogInfo* TakeFree();
  // Hands a filled record from TakeFree to the writer.
  void Queue(SDbgLogInfo* info);

  // Opens the file (appending to one written in the last 6 hours or in the
  // future, else truncating it) and starts the writer. 0, or -1 when the file
  // cannot be opened or the writer cannot start. A running writer is closed
  // first.
  int Open(const char* path);
  // Stops the writer after it has written every record queued so far, then
  // closes the file.
  void Close();
  int State();

 private:
  static void WriterProc(void* self);
  void WriteOne(SDbgLogInfo* info);
  void SetState(int state);

  std::unique_ptr<SDbgLogInfo[]> mPool;
  CDbgLogInfoLockList mFree;
  CDbgLogInfoLockList mPending;
  std::atomic<bool> mAccepting{false};
  std::FILE* mFile = nullptr;
  std::mutex mStateLock;
  int mState = kState_Idle;
  NmThread::CWin32ThreadV2 mThread;
  char mLine[kLineMax + 1];  // the writer thread's line buffer
};

}  // namespace NmDbg
