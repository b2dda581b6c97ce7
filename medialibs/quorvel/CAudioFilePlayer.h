#pragma once
// File player: decodes on the device thread, straight into the device buffer.
// Pause and Stop write silence from the next callback on, so the sound already
// queued in the device is still heard and counted; the clock (QvPlayClock.h)
// keeps the reported position on what is heard. Stop also pauses the device.
// A file that runs out while playing leaves the device running on silence and
// the player "ran out" (its state reads Stopped): Play, Resume or SetPos start
// the output again, Pause turns it into Paused, Stop into a plain stop.
// An end set by SetEndPos is applied in the callback: reading stops at its
// frame, the frames just before it fade out, and silence follows; the clock then
// holds the position on that frame.
// The schedule (SetNextStep) is carried out in the callback too: at the end the
// step's silence is written frame by frame, then the decoder moves to the
// step's range (no seek for a join) and the step count goes up; each chunk
// handed to the clock carries its step, so the position follows what is heard.
// All state is guarded by m_Lock, which the device callback takes too; SDL calls
// that wait for the callback are made without holding it.

#include <memory>
#include <mutex>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/quorvel/QvDecoder.h"
#include "medialibs/quorvel/QvObject.h"
#include "medialibs/quorvel/QvPlayClock.h"
#include "medialibs/quorvel/QvSdlAudio.h"

namespace NmQuorvel {

class CAudioFilePlayer final : public TQvObject<NmDll::NmAudioDll::IAudioFilePlayer>, private CSdlDevice {
 public:
  CAudioFilePlayer() = default;
  int Init() override;
  void Uninit() override;
  int OpenFile(const char* path) override;
  void CloseFile() override;
  int Play() override;
  int Pause() override;
  int Resume() override;
  int Stop() override;
  int GetState() override;
  int SetPos(double seconds) override;
  double GetPos() override;
  double GetDuration() override;
  int SetEndPos(double seconds) override;
  int SetVolume(int volume) override;
  int GetVolume() override;
  int SetNextStep(int silenceFrames, double beginSeconds, double endSeconds) override;
  int ClearNextStep() override;
  int GetStepsHeard() override;
  int GetRate() override;

 private:
  struct SStep {
    int64_t silence = 0;
    int64_t begin = 0;
    int64_t end = -1;        // -1: the file's end
    bool continues = false;  // no silence and the begin is the end's frame: a join
  };
  ~CAudioFilePlayer() override;
  void Fill(Uint8* stream, int len) override;
  // Under m_Lock: turns Playing into Stopped (ran out) once the end of the file was heard.
  void NoticeEnd();
  // Under m_Lock: fades out the frames of buf (from frame start on) that lie
  // within the fade before the end.
  void FadeBeforeEnd(int16_t* buf, int64_t start, int frames) const;
  // Under m_Lock, at the end of the range in force: begins the silence of the
  // next step; false when there is none.
  bool TakeStep();
  // Under m_Lock, when the silence of a taken step is over: its range begins.
  void BeginStepRange();
  // Under m_Lock: forgets the schedule.
  void DropSteps();
  // The frame of an end given in seconds: the first frame at or after it.
  int64_t EndFrame(double seconds) const;

  std::mutex m_Lock;
  std::unique_ptr<CDecoder> m_Decoder;
  CPlayClock m_Clock;
  int m_State = NmDll::NmAudioDll::kAudioStateClosed;
  bool m_Eof = false;
  bool m_RanOut = false;      // Stopped by the end of the file, not by the caller
  int64_t m_SeekFrame = -1;   // frame of the last SetPos
  double m_SeekSeconds = -1;  // the time given to it, when it is not on a frame
  int64_t m_EndFrame = -1;    // first frame not played; -1: none
  bool m_HasNext = false;     // a step is set and not taken
  SStep m_Next;
  bool m_InGap = false;  // the silence of a taken step is being written
  int64_t m_GapLeft = 0;
  SStep m_Taken;
  int m_Step = 0;  // steps whose range was delivered since the last SetPos
  std::vector<int16_t> m_Buf;
};

}  // namespace NmQuorvel
