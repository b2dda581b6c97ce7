#pragma once
// Shared set-up of the imitation tests: the sound library, a speech file and
// its PCM, a test timer for the cycle, and where a sample run occurs in PCM.

#include <QString>
#include <cstdint>
#include <vector>

#include "playback/CImitateCycle.h"

namespace NmImitateTest {

bool LoadSoundLibrary();
// 22050 Hz mono Ogg Vorbis speech, made once.
QString SpeechPath();
// Every frame of it, decoded straight through.
const std::vector<int16_t>& SpeechPcm();
// Where ref occurs in out at or after from (its first 400 samples from its
// first non-zero one); -1 when it does not.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from);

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
