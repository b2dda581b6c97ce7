/*
 * Builds the extensive-listening frame on the time-axis base. It creates the time player, hands it
 * to the base through SetPlayer, and routes the player's end and position reports into the frame.
 * The destructor terminates the player.
 */
#include "lrnmode/internal/FPlayMtrlExtn.h"

#include "material/history/IMtrlInfoHist.h"
#include "playback/TIPlaySoundTime.h"
#include "settings/ISetting.h"

namespace NmPlayMtrl {

FPlayMtrlExtn::FPlayMtrlExtn(QWidget* parent)
    : FPlayMtrlTimeBase(NmMtrlInfo::kLrnMode_Extn, parent),
      mPlaySoundTime(new NmPlaySound::TIPlaySoundTime(this)) {
  // SetPlayer must come before SetSetting, because SetSetting only passes the mode's settings to a
  // player that is already set.
  SetPlayer(mPlaySoundTime);
  connect(mPlaySoundTime, &NmPlaySound::TIPlaySoundTime::sigPlayEnded, this,
          &FPlayMtrlExtn::mPlaySound_sigPlayEnded);
  connect(mPlaySoundTime, &NmPlaySound::TIPlaySoundTime::sigPlayPosChanged, this,
          &FPlayMtrlExtn::mPlaySound_sigPlayPosChanged);
}

FPlayMtrlExtn::~FPlayMtrlExtn() { mPlaySoundTime->iTerminate(); }

void FPlayMtrlExtn::SetFilePlayerFactory(FilePlayerFactory factory) {
  mPlaySoundTime->GetPlayer().SetFilePlayerFactory(std::move(factory));
}

NmSettingPlayCtrl::ISettingPlayCtrlTime* FPlayMtrlExtn::PlayCtrlOf(NmSetting::ISetting& setting) const {
  return setting.GetExtn()->GetPlayCtrl();
}

void FPlayMtrlExtn::mPlaySound_sigPlayPosChanged(int a_PosMs) {
  // Only positions reported while playing are shown and noted; reports that arrive in any other
  // state are ignored.
  if (FrameState() == kFrame_Playing) ShowPlayPos(a_PosMs);
}

}  // namespace NmPlayMtrl
