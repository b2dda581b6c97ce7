#pragma once
// The imitation cycle's timer in test time: it records the intervals asked for
// and whether it runs; the test fires the cycle itself.

#include <vector>

#include "playback/CImitateCycle.h"

namespace NmPlaySoundTest {

class CTestTimer : public NmPlaySound::IImitateTimer {
 public:
  void Start(int ms) override {
    active = true;
    intervals.push_back(ms);
  }
  void Stop() override { active = false; }
  bool active = false;
  std::vector<int> intervals;
};

}  // namespace NmPlaySoundTest
