#include "playback/TIPlaySoundDilg.h"

#include "settings/ISetting.h"

namespace NmPlaySound {

TIPlaySoundDilg::TIPlaySoundDilg(QObject* parent) : QObject(parent) {
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayPosChanged, this, &TIPlaySoundDilg::sigPlayPosChanged);
  connect(&m_Player, &TPlaySoundBaseV2::sigPlayEnded, this, &TIPlaySoundDilg::sigPlayEnded);
}

int TIPlaySoundDilg::iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlBase* ctrl) {
  auto* dilg = dynamic_cast<NmSettingPlayCtrl::ISettingPlayCtrlDilg*>(ctrl);
  if (ctrl && !dilg) return -1;
  return m_Player.SetPlayCtrl(dilg);
}

}  // namespace NmPlaySound
