#pragma once
// The bounded queue between the export's decoding thread and its encoding
// thread: blocks of 16-bit stereo PCM and the marks of where dialogues begin
// and end.
// Threads: one producer and one consumer; Cancel and Reset from any thread.
// Reset only while neither side uses the queue.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace NmSoundExportMp3 {

struct SPcmBlock {
  enum EKind {
    kPcm,        // pcm: interleaved stereo frames
    kDilgBegin,  // dialogue dilg begins leadMs after the next PCM frame
    kPlayEnd,    // one playing of a dialogue ended: the interval's silence follows
    kDilgDone,   // every playing of dialogue dilg is in the stream
    kEnd         // nothing follows
  };
  EKind kind = kEnd;
  int dilg = -1;
  int leadMs = 0;
  std::vector<int16_t> pcm;
};

class CExportPcmQueue {
 public:
  explicit CExportPcmQueue(size_t capacity) : mCapacity(capacity) {}
  // Waits while the queue is full; false (block dropped) once cancelled.
  bool Push(SPcmBlock block);
  // Waits while the queue is empty; false once cancelled.
  bool Pop(SPcmBlock* block);
  // Wakes both sides; Push and Pop fail from now on.
  void Cancel();
  // Empty and not cancelled.
  void Reset();

 private:
  std::mutex mLock;
  std::condition_variable mChanged;
  std::deque<SPcmBlock> mBlocks;
  const size_t mCapacity;
  bool mCancelled = false;
};

}  // namespace NmSoundExportMp3
