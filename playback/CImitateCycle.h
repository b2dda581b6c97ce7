#pragma once
// The imitation cycle of one dialogue: play the dialogue's sound, count down,
// record the learner, play the recording back; then repeat or report the end.
// The cycle decides; its host (the imitation widget) carries out: the two
// waveform displays with their players, the recorder, the count-down cells,
// the state text and the buttons. One single-shot timer drives the steps
// (1 to 11, 0 = idle); the step value is the step the next tick runs.
//
// Recording length R = trunc(1.2 x range). The recorder runs R + 692 ms: the
// count-down cells go out 200 ms apart so that the last tick falls 600 ms after
// R, and the recorder stops 92 ms later; R + 100 ms of it are played back.
// Both lengths are counted in the frames of the devices: the recorder keeps
// exactly the frames of R + 692 ms (its stop waits for the last of them) and
// the recording's player plays exactly those of R + 100 ms.
//
// A playing ends on what was heard: the steps that stop the dialogue's and the
// recording's players (3 and 10) first wait, in polls of kEndPollMs, until the
// player was heard up to the end of what it plays or has drained, at most
// kMaxEndWaitMs past the step's own time (a device that stalls).
//
// What goes wrong is told in the state text: a range whose sound cannot be
// read, a range read only in part (what was read plays), a recorder that does
// not start and a recording that brought no sound. The last two halt a cycle
// the frame runs (the host hears PlayFailed) and leave "Play Rec" disabled.
//
// Threads: event thread only, the timer's ticks included.
// Ownership: host, timer, provider and play-control settings are the caller's
// and must outlive the cycle (or be replaced before they go).

#include <QString>
#include <cstdint>

namespace NmDll::NmAudioDll {
class IAudioProvider;
}
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
}

namespace NmPlaySound {

// A single-shot timer: Start(ms) (re)starts it, Stop cancels; its owner calls
// the cycle's Tick when it fires.
class IImitateTimer {
 public:
  virtual void Start(int ms) = 0;
  virtual void Stop() = 0;
  virtual ~IImitateTimer() = default;
};

// What the cycle asks of its host. "Raw" is the dialogue's sound, "Rec" the
// learner's recording.
class IImitateHost {
 public:
  virtual void SetStateText(const QString& text) = 0;
  // Empties the raw display and player and gives them the range's length.
  virtual void RawReset(int lengthMs) = 0;
  virtual void RawAddData(const char* data, int bytes) = 0;
  // Draws the whole raw waveform at once.
  virtual void RawDrawAll() = 0;
  virtual void RawPlay() = 0;
  // Whether the raw player was heard up to ms (from its start) or plays no more.
  virtual bool RawHeardTo(int ms) = 0;
  virtual void RawStop() = 0;
  virtual void BarReset() = 0;
  virtual void BarStepUp() = 0;
  virtual void BarStepDown() = 0;
  // Empties the recording display and player.
  virtual void RecClear() = 0;
  // Empties them and gives the display the recording's length.
  virtual void RecReset(int lengthMs) = 0;
  // Starts the recorder for lengthMs, counted in its device's frames
  // (trunc(lengthMs x rate / 1000)): it keeps no frame past them, and a RecStop
  // that comes before waits for the last of them. The display draws as the
  // data arrives. 0, or an error.
  virtual int RecStart(int lengthMs) = 0;
  // Stops the recorder (harmless when it does not run) and finishes the drawing.
  virtual void RecStop() = 0;
  // Bytes of the recording taken so far.
  virtual int64_t RecBytes() = 0;
  // Plays the first lengthMs of the recording, counted in frames.
  virtual void RecPlay(int lengthMs) = 0;
  // Whether the recording's player was heard up to ms or plays no more.
  virtual bool RecHeardTo(int ms) = 0;
  virtual void RecStopPlay() = 0;
  virtual void EnablePlayRec(bool enable) = 0;
  virtual void PlayEnded() = 0;
  virtual void CtrlBttnClicked() = 0;
  // The cycle the frame runs stopped on a failure (the state text says which).
  virtual void PlayFailed() = 0;

 protected:
  ~IImitateHost() = default;
};

class CImitateCycle {
 public:
  static constexpr int kCells = 5;
  static constexpr int kChunkBytes = 1152;
  static constexpr int kFinalRecWaitMs = 92;
  // What the recorder runs past R: the count-down's 600 ms and the final wait.
  static constexpr int kRecTailMs = 600 + kFinalRecWaitMs;
  static constexpr int kPlayBackTailMs = 100;
  static constexpr int kEndPollMs = 20;
  static constexpr int kMaxEndWaitMs = 2000;

  CImitateCycle(IImitateHost& host, IImitateTimer& timer);

  // The provider of the open file (null: no file open).
  void SetProvider(NmDll::NmAudioDll::IAudioProvider* provider) { m_Provider = provider; }
  bool IsOpened() const { return m_Provider != nullptr; }
  // The imitation mode's play-control settings (RepeatTimes), read at each use.
  void SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) { m_PlayCtrl = ctrl; }

  // Loads the range and starts the cycle at step 1 after 10 ms. 0, or -1 (no
  // file, or nothing of the range could be read: nothing plays). A range the
  // provider ends early loads what it gave, and that plays.
  int Play(int beginMs, int endMs);
  // Loads the range only.
  int Seek(int beginMs, int endMs);
  // Stops the running phase; "Stopped", step 0.
  int Stop();
  // Stops the running phase; Resume goes on with the phase it was in.
  int Pause();
  int Resume();
  // The buttons "Play Raw", "Record" and "Play Rec".
  void PressPlayRaw();
  void PressRecord();
  void PressPlayRec();
  // The timer fired.
  void Tick();

  int Step() const { return m_Step; }
  int BeginMs() const { return m_BeginMs; }
  int EndMs() const { return m_EndMs; }
  int RecordLengthMs() const { return m_RecLengthMs; }
  int RepeatCount() const { return m_RepeatCount; }
  bool IsUserDriven() const { return m_UserDriven; }
  bool IsRangeLoaded() const { return m_RangeLoaded; }
  bool HasRecording() const { return m_HasRecording; }
  // The length of the sound loaded for the range in ms, rounded up (shorter
  // than the range when it was read in part).
  int LoadedMs() const { return m_LoadedMs; }

  static int RecordLengthFor(int rangeMs) { return static_cast<int>(1.2 * rangeMs); }

 private:
  int LoadRange(int beginMs, int endMs);
  void StopPhase();
  void Restart(int ms) { m_Timer.Start(ms); }
  void Press(int step);
  int RepeatTimes() const;
  // Steps 3 and 10: true when the player may stop now, else polls again.
  bool EndHeard(bool heard);
  // A recording failure: the step and "Play Rec" go, the text tells why.
  void RecFailed(const QString& text);

  IImitateHost& m_Host;
  IImitateTimer& m_Timer;
  NmDll::NmAudioDll::IAudioProvider* m_Provider = nullptr;
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_PlayCtrl = nullptr;
  int m_BeginMs = 0;
  int m_EndMs = 0;
  int m_LoadedMs = 0;
  bool m_Partial = false;  // the provider ended before the range did
  bool m_RangeLoaded = false;
  int m_RepeatCount = 0;
  int m_Step = 0;
  int m_Counter = 0;
  int m_RecLengthMs = 0;
  int m_EndWaitMs = 0;  // polled past a playing's time so far
  bool m_UserDriven = false;
  bool m_HasRecording = false;  // a finished recording that "Play Rec" can play
};

}  // namespace NmPlaySound
