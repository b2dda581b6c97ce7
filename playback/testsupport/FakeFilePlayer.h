#pragma once
// Test doubles for the players' fast tests: a file player whose position runs
// on a test clock in milliseconds, and a driver that fires a player's timers in
// that clock's time. Nothing waits in real time and no event loop runs, so the
// real timers never fire by themselves.

#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"

namespace NmPlaySoundTest {

// A file player as the sound library's contract describes it (AudioObjectsIntf.h):
// exact positions, a file that runs out while playing reads Stopped and starts
// again on Play, Resume or SetPos; the position holds at an end set by
// SetEndPos (which SetPos clears). Its "file" is lengthMs long. It plays a
// schedule as the library does, to the millisecond: at the end in force (or
// the file's end) a step handed by SetNextStep begins its silence (counted from
// when it was handed, if the end was reached before), then its range; with no
// latency every step is heard as it is taken. Its rate is 1000 frames a second
// unless the test sets another. Owned by the test: Release only counts.
class CFakeFilePlayer : public NmDll::NmAudioDll::IAudioFilePlayer {
 public:
  explicit CFakeFilePlayer(const int& nowMs) : m_Now(nowMs) {}

  int lengthMs = 10000;
  int openError = 0;               // OpenFile answers it when not 0
  int playError = 0;               // Play answers it when not 0
  int released = 0;                // Release(1) calls
  std::vector<std::string> calls;  // names of the operations that change the output
  std::vector<int> ends;           // the ends handed by SetEndPos, in ms (-1: cleared)
  int rate = 1000;                 // frames per second, for the silence of a step
  struct SStep {
    int silenceMs, beginMs, endMs;
    bool operator==(const SStep& o) const {
      return silenceMs == o.silenceMs && beginMs == o.beginMs && endMs == o.endMs;
    }
  };
  std::vector<SStep> steps;  // the steps handed by SetNextStep
  int cleared = 0;           // ClearNextStep calls

  // The state as the library would answer it, without noting a call.
  int State();
  int PosMs();
  // The end in force, in ms; -1 when none.
  int EndMs() const { return m_EndMs; }

  int Init() override { return 0; }
  void Uninit() override { CloseFile(); }
  int OpenFile(const char* path) override;
  void CloseFile() override;
  int Play() override;
  int Pause() override;
  int Resume() override;
  int Stop() override;
  int GetState() override { return State(); }
  int SetPos(double seconds) override;
  double GetPos() override { return PosMs() / 1000.0 + 1e-9; }
  double GetDuration() override { return m_Open ? lengthMs / 1000.0 : 0; }
  int SetEndPos(double seconds) override;
  int SetVolume(int volume) override;
  int GetVolume() override { return m_Volume; }
  int AddRef() override { return 2; }
  int Release(int release) override;
  int SetNextStep(int silenceFrames, double beginSeconds, double endSeconds) override;
  int ClearNextStep() override;
  int GetStepsHeard() override;
  int GetRate() override { return m_Open ? rate : 0; }
  // Whether a step is handed and not taken, and whether its silence is playing.
  bool HasNextStep() const { return m_HasNext; }
  bool InStepSilence() const { return m_InGap; }

 private:
  void NoticeEnd();
  // Takes the steps that fall due by now.
  void RunSchedule();
  void DropSteps();

  const int& m_Now;
  bool m_Open = false;
  int m_State = NmDll::NmAudioDll::kAudioStateClosed;
  bool m_RanOut = false;
  int m_PosMs = 0;    // the position at m_SinceMs
  int m_SinceMs = 0;  // when the output last started, while playing
  int m_EndMs = -1;
  int m_Volume = 255;
  bool m_HasNext = false;
  SStep m_Next{};
  int m_NextSetAt = 0;
  bool m_InGap = false;
  int m_GapEnd = 0;   // while playing
  int m_GapLeft = 0;  // while paused in the silence
  SStep m_Taken{};
  int m_Steps = 0;
};

// Fires the QTimers owned by a player (its children) in test time. A timer
// counts from the moment the driver saw it started: after each firing, and
// after every operation the test runs through Do, all running timers count
// from then (each operation of the players starts or stops all their timers;
// a timer's slot restarts only its own timer).
class CTimerDriver {
 public:
  CTimerDriver(QObject* player, int& nowMs);
  // Runs an operation of the player now and answers its result.
  template <class F>
  auto Do(F operation) {
    auto result = operation();
    StartedNow();
    return result;
  }
  // Moves the clock on by ms, firing on the way each timer that falls due, at
  // its due time, in time order.
  void Advance(int ms);
  // Moves the clock to an absolute time.
  void AdvanceTo(int ms) { Advance(ms - m_Now); }
  bool IsRunning(const char* timerName) const;

 private:
  void StartedNow();
  void Scan();

  QObject* m_Player;
  int& m_Now;
  std::map<QTimer*, int> m_Since;  // running timers and when they started
};

}  // namespace NmPlaySoundTest
