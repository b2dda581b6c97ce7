#pragma once
// Shared set-up of the imitation tests: the sound environment of
// SoundTestEnv.h and a test timer for the cycle.

#include <vector>

#include "playback/CImitateCycle.h"
#include "playback/testsupport/SoundTestEnv.h"

namespace NmImitateTest {

using NmPlaySoundTest::Find;
using NmPlaySoundTest::LoadSoundLibrary;
using NmPlaySoundTest::SpeechPath;
using NmPlaySoundTest::SpeechPcm;

// Records the intervals asked for; the test fires it.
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

}  // namespace NmImitateTest
