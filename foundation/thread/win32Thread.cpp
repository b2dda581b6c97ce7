/*
 * Implements the thread wrapper by forwarding each call to its one CThreadCore member; Start
 * reports success only when Launch returns zero.
 */
#include "foundation/thread/win32Thread.h"

namespace NmThread {

bool win32Thread::Start(ThreadProc func, void* user) { return mCore.Launch(func, user) == 0; }

void win32Thread::Terminate() {
  // The stop request comes first so that the running function, polling IsStopRequested, can return
  // before Join waits for it.
  mCore.RequestStop();
  mCore.Join();
}

void win32Thread::Suspend() { mCore.Suspend(); }

void win32Thread::Resume() { mCore.Resume(); }

void win32Thread::Wait() { mCore.Join(); }

int win32Thread::GetPriority() { return mCore.GetPriority(); }

int win32Thread::SetPriority(int index) { return mCore.SetPriority(index); }

bool win32Thread::IsStopRequested() { return mCore.CheckStop(); }

}  // namespace NmThread
