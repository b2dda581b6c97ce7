#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "mtrlmake/libs/LockedRecordQueue.h"

using NmMtrlMake::CLockedRecordQueue;

// Two library threads append while the event thread keeps taking: every record
// arrives exactly once, and each thread's records in the order it appended them.
TEST(LockedRecordQueue, TakesEveryRecordOnceInEachThreadsOrder) {
  struct SRec {
    int thread;
    int seq;
  };
  constexpr int kPerThread = 20000;
  CLockedRecordQueue<SRec> queue;
  std::atomic<int> done{0};
  auto append = [&](int thread) {
    for (int k = 0; k < kPerThread; ++k) queue.Append({thread, k});
    ++done;
  };
  std::thread a(append, 0), b(append, 1);
  std::vector<SRec> taken;
  for (;;) {
    const bool last = done == 2;
    for (const SRec& r : queue.TakeAll()) taken.push_back(r);
    if (last) break;
  }
  a.join();
  b.join();
  int next[2] = {0, 0};
  for (const SRec& r : taken) {
    ASSERT_EQ(r.seq, next[r.thread]) << r.thread;
    ++next[r.thread];
  }
  EXPECT_EQ(next[0], kPerThread);
  EXPECT_EQ(next[1], kPerThread);
  EXPECT_TRUE(queue.TakeAll().empty());
}
