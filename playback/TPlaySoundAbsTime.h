#pragma once
// Plays a time range and reports the position every 50 ms when it moved more
// than 200 ms from the last reported one (one value shared by every instance).
// At the range's end it pauses the file player and emits sigPlayEnded; with an
// open end (-1) it ends when the file player stops by itself.

#include <QTimer>

#include "playback/TPlaySoundBaseV2.h"

namespace NmSettingPlayCtrl {
class ISettingPlayCtrlTime;
}

namespace NmPlaySound {

class TPlaySoundAbsTime : public TPlaySoundBaseV2 {
  Q_OBJECT

 public:
  explicit TPlaySoundAbsTime(QObject* parent = nullptr);
  ~TPlaySoundAbsTime() override;

  int Pause() override;
  int Resume() override;
  int StartTimer() override;
  int StopTimer() override;
  // Kept for the mode; this player reads nothing from it.
  virtual int SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlTime* ctrl);

 private slots:
  void mTimerCtrl_timeout();

 private:
  static int s_LastEmittedPos;
  NmSettingPlayCtrl::ISettingPlayCtrlTime* m_PlayCtrl = nullptr;
  QTimer mTimerCtrl;
};

}  // namespace NmPlaySound
