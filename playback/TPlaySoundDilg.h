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

 protected:
  int EndToArm() const override;

 private slots:
  void mTimerCtrl_Timeout();
  void mTimerCheckSentStart_Timeout();

 private:
  void EndOfRepetition();
  int RepeatTimes() const;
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
  bool m_EndReached = false;
  bool m_FileEndTold = false;  // since the file was opened
  int m_LastPollPos = -1;      // position at the last poll before the end, -1 when none
  QElapsedTimer m_LastPollClock;
  QTimer mTimerCtrl;
  QTimer mTimerCheckSentStart;
};

}  // namespace NmPlaySound
