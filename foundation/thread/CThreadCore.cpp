#include "foundation/thread/CThreadCore.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

namespace NmThread {

namespace {

// Nice values for the priority indexes idle .. time-critical. Raising a
// thread above normal needs the right to do so; without it the thread keeps
// its scheduling and only the index is remembered.
const int kNiceOfIndex[] = {19, 10, 5, 0, -5, -10, -20};

}  // namespace

CThreadCore::CThreadCore() : mShared(std::make_shared<SShared>()) {}

CThreadCore::~CThreadCore() {
  if (!mThread.joinable()) return;
  if (State() == kState_Idle)
    mThread.join();
  else
    mThread.detach();
}

int CThreadCore::Launch(ThreadProc func, void* user) {
  if (func == nullptr) return -1;
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    if (mShared->state != kState_Idle) return -1;
    mShared->state = kState_Running;
  }
  // The previous function has returned: release its thread first.
  if (mThread.joinable()) mThread.join();
  try {
    mThread = std::thread(Body, mShared, func, user);
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->state = kState_Idle;
    return -1;
  }
  return 0;
}

void CThreadCore::Body(std::shared_ptr<SShared> shared, ThreadProc func, void* user) {
  int priority;
  {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->tid = static_cast<int>(syscall(SYS_gettid));
    shared->id = std::this_thread::get_id();
    priority = shared->priority;
  }
  // A thread at normal priority keeps what it inherits from its creator.
  if (priority != kPri_Normal) ApplyPriority(0, priority);
  func(user);
  std::lock_guard<std::mutex> guard(shared->lock);
  shared->state = kState_Idle;
  shared->tid = 0;
  shared->id = std::thread::id();
  shared->wake.notify_all();
}

bool CThreadCore::RequestStop() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  if (mShared->state == kState_Idle) return false;
  mShared->state = kState_StopRequested;
  mShared->wake.notify_all();
  return true;
}

void CThreadCore::Join() {
  if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
}

void CThreadCore::Detach() {
  if (mThread.joinable()) mThread.detach();
}

bool CThreadCore::Suspend() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  if (mShared->state != kState_Running) return false;
  mShared->state = kState_Suspended;
  return true;
}

bool CThreadCore::Resume() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  if (mShared->state != kState_Suspended) return false;
  mShared->state = kState_Running;
  mShared->wake.notify_all();
  return true;
}

bool CThreadCore::CheckStop() {
  std::unique_lock<std::mutex> guard(mShared->lock);
  if (mShared->id == std::this_thread::get_id()) {
    mShared->wake.wait(guard, [this] { return mShared->state != kState_Suspended; });
  }
  return mShared->state == kState_StopRequested;
}

int CThreadCore::State() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  return mShared->state;
}

int CThreadCore::GetPriority() {
  std::lock_guard<std::mutex> guard(mShared->lock);
  return mShared->priority;
}

int CThreadCore::SetPriority(int index) {
  std::lock_guard<std::mutex> guard(mShared->lock);
  int previous = mShared->priority;
  if (index < kPri_Idle || index > kPri_TimeCritical) return previous;
  mShared->priority = index;
  if (mShared->tid != 0) ApplyPriority(mShared->tid, index);
  return previous;
}

void CThreadCore::ApplyPriority(int tid, int index) {
  // On Linux the nice value of PRIO_PROCESS with a thread id is that thread's
  // own; 0 names the calling thread. A refusal keeps the thread as it is.
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kNiceOfIndex[index]);
}

}  // namespace NmThread
