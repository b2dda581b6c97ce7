#pragma once
// The extensive-listening frame's player: IPlaySoundTime over an owned
// TPlaySoundAbsTime, whose two signals it re-emits.

#include <QObject>

#include "playback/TIPlaySoundForward.h"
#include "playback/TPlaySoundAbsTime.h"

namespace NmPlaySound {

class TIPlaySoundTime : public QObject, public TIPlaySoundForward<IPlaySoundTime, TPlaySoundAbsTime> {
  Q_OBJECT

 public:
  explicit TIPlaySoundTime(QObject* parent = nullptr);

  int iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlTime* ctrl) override;

 signals:
  void sigPlayPosChanged(int a_PosMs);
  void sigPlayEnded();
};

}  // namespace NmPlaySound
