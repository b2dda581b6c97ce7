#include "playback/TIPlaySoundTime.h"

#include "settings/ISetting.h"

namespace NmPlaySound {

TIPlaySoundTime::TIPlaySoundTime(QObject* parent) : QObject(parent) {
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayPosChanged, this, &TIPlaySoundTime::sigPlayPosChanged);
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayEnded, this, &TIPlaySoundTime::sigPlayEnded);
}

int TIPlaySoundTime::iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlBase* ctrl) {
  auto* time = dynamic_cast<NmSettingPlayCtrl::ISettingPlayCtrlTime*>(ctrl);
  if (ctrl && !time) return -1;
  return m_Player.SetPlayCtrl(time);
}

}  // namespace NmPlaySound
