/*
 * Maps each call onto the shared thread core, turning its true or false answers into 0 and -1.
 */
#include "foundation/thread/CWin32ThreadV2.h"

namespace NmThread {

CWin32ThreadV2::~CWin32ThreadV2() { Stop(); }

int CWin32ThreadV2::Start(ThreadProc func, void* user) { return mCore.Launch(func, user); }

// With no function running, RequestStop changes nothing and Join returns at once, so the answer is
// 0 either way.
int CWin32ThreadV2::Stop() {
  mCore.RequestStop();
  mCore.Join();
  return 0;
}

int CWin32ThreadV2::Suspend() { return mCore.Suspend() ? 0 : -1; }

int CWin32ThreadV2::Resume() { return mCore.Resume() ? 0 : -1; }

int CWin32ThreadV2::GetPriority() { return mCore.GetPriority(); }

int CWin32ThreadV2::SetPriority(int index) { return mCore.SetPriority(index); }

bool CWin32ThreadV2::IsStopRequested() { return mCore.CheckStop(); }

int CWin32ThreadV2::GetState() { return mCore.State(); }

}  // namespace NmThread
