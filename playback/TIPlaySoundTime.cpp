/*
 * Re-emits the inner time player's position and end signals as the adapter's own, and passes the
 * time settings on to it.
 */
#include "playback/TIPlaySoundTime.h"

namespace NmPlaySound {

TIPlaySoundTime::TIPlaySoundTime(QObject* parent) : QObject(parent) {
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayPosChanged, this, &TIPlaySoundTime::sigPlayPosChanged);
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayEnded, this, &TIPlaySoundTime::sigPlayEnded);
}

int TIPlaySoundTime::iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlTime* ctrl) {
  return m_Player.SetPlayCtrl(ctrl);
}

}  // namespace NmPlaySound
