#pragma once
// Recorder. The capture callback scales the samples by the recording volume and
// appends them to a queue; a delivery thread, running from StartRec to StopRec,
// cuts the queue into buffers of the size given to Open and hands each to the
// receiver with no lock held. Device buffers are small (about 20 ms) and StopRec
// waits for the device's next callback, which brings what was captured up to
// the stop, keeps the frames before the stop, pauses the device, lets the
// delivery thread finish and hands over the last, shorter buffer on the
// caller's thread. A frame limit (SetRecFrames) is applied in the callback:
// the frames past it are dropped and capturing ends there, to the frame; a
// StopRec before it waits for that frame.
// State is guarded by m_Lock, which the callback takes too.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/quorvel/QvObject.h"
#include "medialibs/quorvel/QvSdlAudio.h"

namespace NmQuorvel {

class CAudioIn final : public TQvObject<NmDll::NmAudioDll::IAudioIn>, private CSdlDevice {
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
  int SetRecFrames(int frames) override;
  int GetRecFrames() override;

 private:
  ~CAudioIn() override;
  void Fill(Uint8* stream, int len) override;
  // The delivery thread.
  void Deliver();

  std::mutex m_Lock;
  std::condition_variable m_Changed;  // captured data, the stop reached, or the end of delivery
  bool m_Opened = false;
  int m_Rate = 0;
  int m_Channels = 0;
  int m_Bits = 0;
  int m_FrameBytes = 0;
  int m_Volume = 255;
  size_t m_BufferBytes = 0;
  std::chrono::milliseconds m_StopWait{0};            // longest wait for the callback that brings the stop
  NmDll::NmAudioIn::IReceiver* m_Receiver = nullptr;  // set from StartRec to the end of StopRec
  bool m_Capturing = false;                           // the callback keeps what it gets
  bool m_StopAsked = false;
  std::chrono::steady_clock::time_point m_StopAt;
  bool m_DeliveryEnds = false;
  int64_t m_LimitFrames = 0;     // 0: none
  int64_t m_KeptFrames = 0;      // since StartRec
  std::vector<char> m_Captured;  // not handed over yet
  std::thread m_Deliverer;
};

}  // namespace NmQuorvel
