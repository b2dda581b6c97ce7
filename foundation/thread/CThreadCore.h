#pragma once
// The machinery shared by win32Thread and CWin32ThreadV2: one std::thread, a
// state under a lock, cooperative suspend and stop, and the priority index.
//
// The running thread keeps its own reference to the shared control block, so a
// thread that is let go of (Detach) may outlive this object safely.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/thread/CThread.h"

namespace NmThread {

class CThreadCore {
 public:
  // States: 0 idle (no function running), 1 running, 2 stop requested,
  // 3 suspended.
  enum EState { kState_Idle = 0, kState_Running = 1, kState_StopRequested = 2, kState_Suspended = 3 };

  CThreadCore();
  CThreadCore(const CThreadCore&) = delete;
  CThreadCore& operator=(const CThreadCore&) = delete;
  // Joins the finished thread or lets a running one go (see Detach).
  ~CThreadCore();

  // 0, or -1 when a function is still running or the thread cannot be made.
  int Launch(ThreadProc func, void* user);
  // Running or suspended: state 2 and a suspended thread woken. Answers true
  // when there was a function to stop.
  bool RequestStop();
  // Waits for the thread to end and releases it; nothing without a thread.
  // Must not be called by the running function itself.
  void Join();
  // Lets the thread run on by itself.
  void Detach();
  // Only in state 1: state 3. Only in state 3: state 1.
  bool Suspend();
  bool Resume();
  // From the running function: waits while suspended, then answers whether a
  // stop was requested. From another thread: only answers.
  bool CheckStop();
  int State();
  int GetPriority();
  int SetPriority(int index);

 private:
  struct SShared {
    std::mutex lock;
    std::condition_variable wake;
    int state = kState_Idle;
    int priority = kPri_Normal;
    int tid = 0;  // kernel id of the running thread, 0 when none
    std::thread::id id;
  };
  static void Body(std::shared_ptr<SShared> shared, ThreadProc func, void* user);
  static void ApplyPriority(int tid, int index);

  std::shared_ptr<SShared> mShared;
  std::thread mThread;
};

}  // namespace NmThread
