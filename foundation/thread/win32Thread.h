#pragma once
// A thin thread wrapper: starts a function and can wait for it. See CThread.h
// for the cooperative suspend and stop. The destructor lets a running thread
// run on by itself (it does not stop it).

#include "foundation/thread/CThread.h"
#include "foundation/thread/CThreadCore.h"

namespace NmThread {

class win32Thread : public CThread {
 public:
  win32Thread() = default;
  ~win32Thread() override = default;

  bool Start(ThreadProc func, void* user) override;
  void Terminate() override;
  void Suspend() override;
  void Resume() override;
  void Wait() override;
  int GetPriority() override;
  int SetPriority(int index) override;

  // For the running function: pauses while suspended; true after Terminate().
  bool IsStopRequested();

 private:
  CThreadCore mCore;
};

}  // namespace NmThread
