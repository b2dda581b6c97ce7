#pragma once
// The intensive-listening frame's player: IPlaySoundDilg over an owned
// TPlaySoundDilg, whose two signals it re-emits.

#include <QObject>

#include "playback/TIPlaySoundForward.h"
#include "playback/TPlaySoundDilg.h"

namespace NmPlaySound {

class TIPlaySoundDilg : public QObject, public TIPlaySoundForward<IPlaySoundDilg, TPlaySoundDilg> {
  Q_OBJECT

 public:
  explicit TIPlaySoundDilg(QObject* parent = nullptr);

  int iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) override;

 signals:
  void sigPlayPosChanged(int a_PosMs);
  void sigPlayEnded();
};

}  // namespace NmPlaySound
