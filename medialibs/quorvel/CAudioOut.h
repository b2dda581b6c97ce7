#pragma once
// PCM stream: a byte queue between the writer and the device callback. Write
// and GetFreeSize may be called from a feeder thread while another thread reads
// the position; all state is guarded by m_Lock, which the callback takes too.

#include <mutex>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/quorvel/QvObject.h"
#include "medialibs/quorvel/QvPlayClock.h"
#include "medialibs/quorvel/QvSdlAudio.h"

namespace NmQuorvel {

class CAudioOut final : public TQvObject<NmDll::NmAudioDll::IAudioOut>, private CSdlDevice {
 public:
  CAudioOut() = default;
  int Init() override;
  void Uninit() override;
  int Open(int rate, int channels, int bits, int a, int b) override;
  void Close() override;
  int Pause() override;
  int Resume() override;
  int IsPlaying() override;
  int Stop() override;
  int Start(int startMs) override;
  int GetFreeSize() override;
  int Write(const char* buffer, int bytes) override;
  int GetPosMs() override;
  int GetQueuedSize() override;
  int SetVolume(int volume) override;
  int GetVolume() override;
  int GetWaveFmt(int* rate, int* channels, int* bits) override;
  int GetState() override;
  int GetQueueSize() override;

 private:
  ~CAudioOut() override;
  void Fill(Uint8* stream, int len) override;
  // Under m_Lock: drops the queue and restarts the clock at startMs.
  void ResetQueue(int startMs);

  std::mutex m_Lock;
  int m_State = NmDll::NmAudioDll::kAudioStateClosed;
  int m_Rate = 0;
  int m_Channels = 0;
  int m_Bits = 0;
  int m_FrameBytes = 0;
  std::vector<uint8_t> m_Queue;  // ring buffer
  size_t m_Head = 0;             // next byte the device takes
  size_t m_Count = 0;            // bytes queued
  int64_t m_TakenFrames = 0;     // frames the device took since Start
  int m_StartMs = 0;
  CPlayClock m_Clock;
};

}  // namespace NmQuorvel
