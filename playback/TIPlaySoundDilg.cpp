/*
 * Re-emits the inner dialogue player's position and end signals as the adapter's own, and passes
 * the dialogue settings on to it.
 */
#include "playback/TIPlaySoundDilg.h"

namespace NmPlaySound {

TIPlaySoundDilg::TIPlaySoundDilg(QObject* parent) : QObject(parent) {
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayPosChanged, this, &TIPlaySoundDilg::sigPlayPosChanged);
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayEnded, this, &TIPlaySoundDilg::sigPlayEnded);
}

int TIPlaySoundDilg::iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) {
  return m_Player.SetPlayCtrl(ctrl);
}

}  // namespace NmPlaySound
