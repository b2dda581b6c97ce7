#pragma once
// Worker threads: a plain function with one user pointer runs on a thread of
// its own. There is no message loop.
//
// Suspending and stopping are cooperative. A suspended thread pauses the next
// time its function calls IsStopRequested() (it waits there on a condition
// variable until it is resumed or stopped); a stop wakes it and makes
// IsStopRequested() answer true so that the function can return. No thread is
// ever killed, so no lock it holds is ever left taken.
//
// Threads: Start, Stop/Terminate, Suspend, Resume, Wait and the priority calls
// belong to the owner's thread; IsStopRequested() belongs to the running
// function. Everything shared between them is guarded by the object's lock.
// Ownership: the owner creates and deletes the thread object; the function
// and its user pointer stay the caller's.

namespace NmThread {

using ThreadProc = void (*)(void* user);

// Priority indexes, lowest first.
enum EThreadPriority {
  kPri_Idle = 0,
  kPri_Lowest = 1,
  kPri_BelowNormal = 2,
  kPri_Normal = 3,
  kPri_AboveNormal = 4,
  kPri_Highest = 5,
  kPri_TimeCritical = 6
};

class CThread {
 public:
  virtual ~CThread() = default;

  // Starts a thread running func(user); false when it cannot be created or a
  // thread started earlier is still running.
  virtual bool Start(ThreadProc func, void* user) = 0;
  // Asks the function to stop (IsStopRequested() answers true), wakes a
  // suspended thread and waits until the function has returned.
  virtual void Terminate() = 0;
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Waits without limit for the function to return.
  virtual void Wait() = 0;
  // The priority index 0..6.
  virtual int GetPriority() = 0;
  // Sets the priority index 0..6 and answers the previous one; an index
  // outside 0..6 changes nothing.
  virtual int SetPriority(int index) = 0;
};

}  // namespace NmThread
