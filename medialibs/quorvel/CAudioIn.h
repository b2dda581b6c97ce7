#pragma once
// Recorder: the capture callback scales the samples by the recording volume,
// gathers them into buffers of the size given to Open and hands each full
// buffer to the receiver on the device thread. StopRec pauses the device and
// then hands over the last, shorter buffer on the caller's thread, so no
// recorded sound is lost. State is guarded by m_Lock, taken by the callback.

#include <atomic>
#include <mutex>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/quorvel/QvSdlAudio.h"

namespace NmQuorvel {

class CAudioIn final : public NmDll::NmAudioDll::IAudioIn, private CSdlDevice {
 public:
  CAudioIn() = default;
  int Open(int device, int channels, int rate, int bits, int bufferBytes, int bufferCount) override;
  void Close() override;
  int StartRec(NmDll::NmAudioIn::IReceiver* receiver) override;
  int StopRec() override;
  int IsRecording() override;
  int SetRecVolume(int volume) override;
  int GetRecVolume(int* volume) override;
  int GetWaveFmt(int* rate, int* channels, int* bits) override;
  int Release(int release) override;

 private:
  ~CAudioIn();
  void Fill(Uint8* stream, int len) override;

  std::atomic<int> m_Refs{1};
  std::mutex m_Lock;
  bool m_Opened = false;
  int m_Rate = 0;
  int m_Channels = 0;
  int m_Bits = 0;
  int m_Volume = 255;
  size_t m_BufferBytes = 0;
  std::vector<char> m_Pending;
  NmDll::NmAudioIn::IReceiver* m_Receiver = nullptr;
};

}  // namespace NmQuorvel
