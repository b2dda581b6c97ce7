#pragma once
// Plays one dialogue range RepeatTimes times; after every playing, the last
// included, it pauses IntervalBtwnDilgs seconds (state Waiting) before it goes
// on, and after the last one it emits sigPlayEnded while the file player keeps
// running until the frame acts. Both values are read from the mode's settings
// at each use (1 time and no pause without settings). The 50 ms control timer
// watches for the range's end; the 20 ms start-check timer emits the first
// position once the seek has taken effect.

#include <QTimer>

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

  int Pause() override;
  int Resume() override;
  int StartTimer() override;
  int StopTimer() override;
  virtual int SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl);

 private slots:
  void mTimerCtrl_Timeout();
  void mTimerCheckSentStart_Timeout();

 private:
  void EndOfRepetition();
  int RepeatTimes() const;
  int IntervalSeconds() const;

  NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_PlayCtrl = nullptr;
  bool m_EndReached = false;
  QTimer mTimerCtrl;
  QTimer mTimerCheckSentStart;
};

}  // namespace NmPlaySound
