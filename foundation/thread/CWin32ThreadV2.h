#pragma once
// A thread whose function can be asked to stop and can be suspended and
// resumed safely. The function polls IsStopRequested() and returns when it
// answers true; while the thread is suspended that call waits (see CThread.h).
// Stop() and the destructor wait until the function has returned.
//
// States: 0 idle, 1 running, 2 stop requested, 3 suspended.

#include "foundation/thread/CThreadCore.h"

namespace NmThread {

class CWin32ThreadV2 {
 public:
  CWin32ThreadV2() = default;
  CWin32ThreadV2(const CWin32ThreadV2&) = delete;
  CWin32ThreadV2& operator=(const CWin32ThreadV2&) = delete;
  virtual ~CWin32ThreadV2();

  // 0, or -1 when the thread cannot be created or the function started
  // earlier has not returned yet.
  virtual int Start(ThreadProc func, void* user);
  // Running or suspended: asks the function to stop, wakes it and waits for
  // it to return. With no function running: nothing. Answers 0.
  virtual int Stop();
  // Only when running: suspended. 0, or -1 when the state does not allow it.
  virtual int Suspend();
  // Only when suspended: running again. 0, or -1 when the state does not allow it.
  virtual int Resume();
  virtual int GetPriority();
  virtual int SetPriority(int index);

  // For the running function: pauses while suspended; true once Stop() asked.
  bool IsStopRequested();
  int GetState();

 private:
  CThreadCore mCore;
};

}  // namespace NmThread
