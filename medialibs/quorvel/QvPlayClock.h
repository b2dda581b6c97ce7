#pragma once
// Which source frame is heard now. The device callback reports each chunk it
// delivers (source frames followed by silence); the device's own queue holds
// back a fixed number of frames. The frame heard now is the last delivered
// stream frame minus that latency plus the time since the last callback, capped
// at what was delivered, mapped back through the recent chunks to the source.
// After Reset(pos) the clock answers pos until the first chunk delivered after
// it is heard, and never goes back until the next Reset, or until a chunk of a
// later step (a range the schedule switched to) is heard.
// Not locked: its owner holds the lock shared with the device callback.

#include <chrono>
#include <cstdint>
#include <deque>

namespace NmQuorvel {

class CPlayClock {
 public:
  void SetFormat(int rate, int latencyFrames);
  // step: the step heard from now on (the schedule's count, 0 after a seek).
  void Reset(int64_t srcPos, int step = 0);
  // Device thread: a chunk of totalFrames frames went out, the first audioFrames
  // of them source frames from srcPos on, the rest silence; step: the step whose
  // range the chunk belongs to (a callback may deliver several chunks).
  void OnDelivered(int64_t srcPos, int audioFrames, int totalFrames, int step = 0);
  // The source frame heard now.
  int64_t HeardPos();
  // The step of the frame heard now (as of the last HeardPos).
  int HeardStep() const { return m_AnswerStep; }
  // Source frames delivered since Reset and not heard yet.
  int64_t UnheardAudioFrames();

 private:
  struct SChunk {
    int64_t streamStart;
    int64_t srcStart;
    int audio;
    int total;
    int step;
  };
  int64_t HeardStreamFrame() const;

  int m_Rate = 44100;
  int m_Latency = 0;
  int64_t m_Stream = 0;  // stream frames delivered since the device opened
  int64_t m_EpochStart = 0;
  int64_t m_Base = 0;
  int64_t m_LastAnswer = 0;
  int m_AnswerStep = 0;
  std::chrono::steady_clock::time_point m_LastCallback{};
  std::deque<SChunk> m_Chunks;
};

}  // namespace NmQuorvel
