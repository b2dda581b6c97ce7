#pragma once
// Plays one dialogue range RepeatTimes times; after every playing, the last
// included, it pauses IntervalBtwnDilgs seconds (state Waiting) before it goes
// on, and after the last one it emits sigPlayEnded while the file player keeps
// running until the frame acts. Both values are read from the mode's settings
// at each use (1 time and no pause without settings). The 50 ms control timer
// watches for the range's end; the 20 ms start-check timer emits the first
// position once the seek has taken effect.
// Each playing's end is handed to the file player, so nothing after it sounds;
// the last playing, when no pause follows, runs on to the end the join-end
// source gives (the end of the range the frame will join to this one).
// A file that stops before a range's end (it is shorter, or cannot be decoded
// further) ends that playing where it stopped; the learner is told once for
// each file opened, in the error box, how far the sound goes.
// Scheduled (the default): each playing hands the file player its next step
// ahead of time (the pause, then the range again; after the last playing with
// a pause, the pause and then the joined range), so the sound library switches
// to the frame; the timers only notice what it did (the end heard: Waiting;
// the step heard: the next playing, or sigPlayEnded) and keep the states and
// signals. A pause, seek, stop or new range drops the step handed. Unscheduled
// (SetScheduled(false), the earlier way kept for comparison) the timers pause
// the file player and seek back themselves.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "playback/TPlaySoundBaseV2.h"

namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
}

namespace NmPlaySound {

class TPlaySoundDilg : public TPlaySoundBaseV2 {
  Q_OBJECT

 public:
  explicit TPlaySoundDilg(QObject* parent = nullptr);
  ~TPlaySoundDilg() override;

  int OpenFile(const QString& path) override;
  int Pause() override;
  int Resume() override;
  int StartTimer() override;
  int StopTimer() override;
  virtual int SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl);
  // Asked when a last playing starts: the end of the joined range when the
  // frame will join the next dialogue to the current one, else -1. Without
  // one every playing stops at the range's end.
  void SetJoinEndSource(std::function<int()> source) { m_JoinEnd = std::move(source); }
  // Asked when a last playing starts: whether the frame will play a next
  // range (a new seek) once this one has ended, and which. Scheduled, the file
  // player goes on into it after the pause, to the frame; the frame's Play of
  // that very range then takes over what already sounds. Without one the next
  // range starts when the frame plays it.
  void SetNextRangeSource(std::function<bool(int* beginMs, int* endMs)> source) {
    m_NextRange = std::move(source);
  }
  void SetScheduled(bool scheduled) { m_Scheduled = scheduled; }
  int Play(int beginMs, int endMs) override;

 protected:
  int EndToArm() const override;

 private slots:
  void mTimerCtrl_Timeout();
  void mTimerCheckSentStart_Timeout();

 private:
  enum EStep { kStep_None, kStep_Repeat, kStep_Join, kStep_Next };
  void EndOfRepetition();
  // Hands the file player the step after the playing that runs now.
  void ScheduleNext();
  // The file player took the step handed: the next playing runs, or the joined
  // range after the last one (sigPlayEnded, as after the pause).
  void StepHeard();
  // The file player has begun delivering steps up to delivered: one not noticed
  // yet counts as done (a pause or a new range cannot take it back).
  void CatchUpSteps(int delivered);
  void PollSoon();
  int RepeatTimes() const;
  // Where the playing after repeatCount earlier ones stops: the range's end,
  // or for the last one with no pause after it the joined range's end.
  int EndFor(int repeatCount) const;
  int IntervalSeconds() const;
  // How long ago the sound reached the range's end, as the last poll before it
  // foretold (0 to one poll): the pause after a playing is shortened by it, so
  // that it lasts the interval from the end heard, not from the poll that
  // noticed it.
  int MsSinceEnd() const;
  // The file stopped at posMs, before the range's end: the log, and the box once.
  void TellFileEnded(int posMs);

  NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_PlayCtrl = nullptr;
  std::function<int()> m_JoinEnd;
  bool m_Scheduled = true;
  EStep m_Planned = kStep_None;               // the step handed and not heard yet
  int m_StepsSeen = 0;                        // the file player's steps noticed since its last seek
  bool m_EndsOnResume = false;                // a step caught up while pausing ended the last playing
  int m_PlannedBegin = 0, m_PlannedEnd = -1;  // the range of the step handed
  bool m_Adoptable = false;                   // the next range sounds: the frame's Play of it takes it over
  bool m_NextSounds = false;                  // caught up while pausing: the next range is under way
  std::function<bool(int*, int*)> m_NextRange;
  bool m_EndReached = false;
  bool m_FileEndTold = false;  // since the file was opened
  int m_LastPollPos = -1;      // position at the last poll before the end, -1 when none
  QElapsedTimer m_LastPollClock;
  QTimer mTimerCtrl;
  QTimer mTimerCheckSentStart;
};

}  // namespace NmPlaySound
