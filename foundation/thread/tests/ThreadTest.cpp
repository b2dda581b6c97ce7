/*
 * Tests both thread wrappers with two functions: one loops until asked to stop, the other spins
 * until released and then returns. Progress is seen through atomic counters and flags polled with
 * WaitFor, so a pause shows as rounds ceasing and a stop as the function having returned.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <memory>

#include "foundation/thread/CWin32ThreadV2.h"
#include "foundation/thread/win32Thread.h"
#include "tests/support/TestSupport.h"

using NmThread::CWin32ThreadV2;
using NmThread::win32Thread;

namespace {

// A function that counts its rounds until its thread is asked to stop.
template <class TThread>
struct SLoop {
  std::atomic<int> rounds{0};
  std::atomic<bool> returned{false};
  // Members are destroyed in reverse order, so the thread object goes before the counters its
  // function still touches.
  TThread thread;  // last: destroyed first

  static void Run(void* user) {
    auto* self = static_cast<SLoop*>(user);
    while (!self->thread.IsStopRequested()) ++self->rounds;
    self->returned = true;
  }
  // Waits for a few more rounds: the function is running, not paused.
  bool Advances() {
    // More than two new rounds are needed, so a single round finishing just after a suspend cannot
    // pass for progress.
    int from = rounds;
    return NmTest::WaitFor([&] { return rounds > from + 2; });
  }
  // No more than the round in progress completes within a short while.
  bool Paused() {
    int from = rounds;
    // One more round is allowed: the function may have passed IsStopRequested just before Suspend
    // and completes that round before it blocks at the next call.
    return !NmTest::WaitFor([&] { return rounds > from + 1; }, 200);
  }
};

struct SOnce {
  std::atomic<bool> go{false};
  std::atomic<bool> done{false};
  static void Run(void* user) {
    auto* self = static_cast<SOnce*>(user);
    // Spins without calling IsStopRequested, so neither a stop nor a suspend can end it; only go
    // does.
    while (!self->go) {
    }
    self->done = true;
  }
};

TEST(CWin32ThreadV2Test, StopAsksTheFunctionToReturnAndWaitsForIt) {
  SLoop<CWin32ThreadV2> loop;
  ASSERT_EQ(loop.thread.Start(SLoop<CWin32ThreadV2>::Run, &loop), 0);
  EXPECT_EQ(loop.thread.GetState(), 1);
  EXPECT_TRUE(loop.Advances());
  // Stop returns only after Run has set returned, so the flag is checked at once without waiting.
  EXPECT_EQ(loop.thread.Stop(), 0);
  EXPECT_TRUE(loop.returned);
  EXPECT_EQ(loop.thread.GetState(), 0);
  EXPECT_EQ(loop.thread.Stop(), 0);  // a second stop does nothing
}

TEST(CWin32ThreadV2Test, StopAfterTheFunctionReturnedDoesNothingAndItCanStartAgain) {
  SOnce once;
  CWin32ThreadV2 thread;
  once.go = true;
  ASSERT_EQ(thread.Start(SOnce::Run, &once), 0);
  // The core goes idle on its own here, so Stop then meets a finished but still joinable thread.
  ASSERT_TRUE(NmTest::WaitFor([&] { return thread.GetState() == 0; }));
  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_EQ(thread.GetState(), 0);
  once.done = false;
  // Launch joins the previous, already returned thread before it creates the new one.
  ASSERT_EQ(thread.Start(SOnce::Run, &once), 0);
  EXPECT_TRUE(NmTest::WaitFor([&] { return once.done.load(); }));
}

TEST(CWin32ThreadV2Test, StartWhileRunningIsRefused) {
  SOnce once;
  CWin32ThreadV2 thread;
  ASSERT_EQ(thread.Start(SOnce::Run, &once), 0);
  // go is still false, so the first function is surely running and this Start is refused; a null
  // function is refused whatever the state.
  EXPECT_EQ(thread.Start(SOnce::Run, &once), -1);
  EXPECT_EQ(thread.Start(nullptr, nullptr), -1);
  once.go = true;
  // Stop cannot interrupt SOnce, which never polls; it returns once go lets the function finish.
  thread.Stop();
  EXPECT_TRUE(once.done);
}

TEST(CWin32ThreadV2Test, SuspendTwiceResumeOnceRunsAgain) {
  SLoop<CWin32ThreadV2> loop;
  EXPECT_EQ(loop.thread.Suspend(), -1);  // no thread yet
  ASSERT_EQ(loop.thread.Start(SLoop<CWin32ThreadV2>::Run, &loop), 0);
  EXPECT_EQ(loop.thread.Resume(), -1);  // not suspended
  EXPECT_EQ(loop.thread.Suspend(), 0);
  EXPECT_EQ(loop.thread.Suspend(), -1);
  EXPECT_EQ(loop.thread.GetState(), 3);
  EXPECT_TRUE(loop.Paused());
  EXPECT_EQ(loop.thread.Resume(), 0);
  EXPECT_EQ(loop.thread.GetState(), 1);
  EXPECT_TRUE(loop.Advances());
}

TEST(CWin32ThreadV2Test, StopEndsASuspendedThreadAndTheDestructorARunningOne) {
  SLoop<CWin32ThreadV2> loop;
  ASSERT_EQ(loop.thread.Start(SLoop<CWin32ThreadV2>::Run, &loop), 0);
  loop.thread.Suspend();
  // The function is blocked inside IsStopRequested; the stop wakes it there and the call answers
  // true.
  EXPECT_EQ(loop.thread.Stop(), 0);
  EXPECT_TRUE(loop.returned);
  EXPECT_EQ(loop.thread.GetState(), 0);

  struct SWatch {
    CWin32ThreadV2* thread;
    std::atomic<bool> returned{false};
    static void Run(void* user) {
      auto* self = static_cast<SWatch*>(user);
      while (!self->thread->IsStopRequested()) {
      }
      self->returned = true;
    }
  };
  auto running = std::make_unique<CWin32ThreadV2>();
  SWatch watch{running.get()};
  ASSERT_EQ(running->Start(SWatch::Run, &watch), 0);
  // The destructor stops and joins, so returned is already true when reset returns.
  running.reset();
  EXPECT_TRUE(watch.returned);
}

TEST(ThreadPriorityTest, IndexReadsBackAndIsAppliedToTheThread) {
  CWin32ThreadV2 thread;
  EXPECT_EQ(thread.GetPriority(), 3);
  EXPECT_EQ(thread.SetPriority(3), 3);
  EXPECT_EQ(thread.SetPriority(1), 3);
  EXPECT_EQ(thread.SetPriority(7), 1);  // outside the table: unchanged
  EXPECT_EQ(thread.SetPriority(-1), 1);
  EXPECT_EQ(thread.GetPriority(), 1);

  struct SNice {
    std::atomic<int> nice{-100};
    static void Run(void* user) { static_cast<SNice*>(user)->nice = getpriority(PRIO_PROCESS, 0); }
  } seen;
  ASSERT_EQ(thread.Start(SNice::Run, &seen), 0);
  thread.Stop();
  // Index 1 is nice 10, applied by the new thread to itself at start because the index is not
  // normal.
  EXPECT_EQ(seen.nice, 10);  // "lowest"

  // With no thread running, tid is 0, so only the index changes and no nice value is set.
  for (int index = 0; index <= 6; ++index) {
    thread.SetPriority(index);
    EXPECT_EQ(thread.GetPriority(), index);
  }
}

TEST(win32ThreadTest, StartWaitTerminateAndSuspend) {
  SOnce once;
  win32Thread thread;
  ASSERT_TRUE(thread.Start(SOnce::Run, &once));
  EXPECT_FALSE(thread.Start(SOnce::Run, &once));
  once.go = true;
  thread.Wait();
  EXPECT_TRUE(once.done);

  SLoop<win32Thread> loop;
  ASSERT_TRUE(loop.thread.Start(SLoop<win32Thread>::Run, &loop));
  // The answer is the previous index, the default normal 3.
  EXPECT_EQ(loop.thread.SetPriority(2), 3);
  loop.thread.Suspend();
  EXPECT_TRUE(loop.Paused());
  loop.thread.Resume();
  EXPECT_TRUE(loop.Advances());
  loop.thread.Suspend();
  loop.thread.Terminate();
  EXPECT_TRUE(loop.returned);
}

TEST(win32ThreadTest, DestructorLetsTheThreadRunOn) {
  SOnce once;
  auto thread = std::make_unique<win32Thread>();
  ASSERT_TRUE(thread->Start(SOnce::Run, &once));
  // Reset while the function spins: the destructor returns without waiting, so done is still false
  // and the thread finishes later.
  thread.reset();
  EXPECT_FALSE(once.done);
  once.go = true;
  EXPECT_TRUE(NmTest::WaitFor([&] { return once.done.load(); }));
}

}  // namespace
