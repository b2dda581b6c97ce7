#include "lrnmode/internal/FPlayMtrlListen.h"

#include "material/history/IMtrlInfoHist.h"
#include "playback/IPlayCtrlDilg.h"
#include "playback/TIPlaySoundDilg.h"
#include "settings/ISetting.h"

namespace NmPlayMtrl {

FPlayMtrlListen::FPlayMtrlListen(QWidget* parent)
    : FPlayMtrlDilgBase(NmMtrlInfo::kLrnMode_Listen, NmMtrlInfo::kHist_Ls, parent),
      mPlaySoundDilg(new NmPlaySound::TIPlaySoundDilg(this)) {
  SetPlayer(mPlaySoundDilg);
  // A dialogue the machine will join to the current one plays on without a
  // break: the player's last playing runs on to the joined end.
  mPlaySoundDilg->GetPlayer().SetJoinEndSource([this] { return PlayCtrl()->iPeekJoinEndMs(); });
  // The dialogue the machine will seek to once the last playing has ended
  // follows the pause in the sound itself, to the frame.
  mPlaySoundDilg->GetPlayer().SetNextRangeSource([this](int* beginMs, int* endMs) {
    NmPlayCtrl::SNxtOperDilg next;
    PlayCtrl()->iPeekNextAfterPlayEnded(&next);
    if (next.Oper != NmPlayCtrl::IPlayCtrlDilg::kNxtOper_Seek) return false;
    *beginMs = next.BeginMs;
    *endMs = next.EndMs;
    return true;
  });
  connect(mPlaySoundDilg, &NmPlaySound::TIPlaySoundDilg::sigPlayEnded, this,
          &FPlayMtrlListen::mPlaySound_sigPlayEnded);
  connect(mPlaySoundDilg, &NmPlaySound::TIPlaySoundDilg::sigPlayPosChanged, this,
          &FPlayMtrlListen::mPlaySound_sigPlayPosChanged);
}

FPlayMtrlListen::~FPlayMtrlListen() { mPlaySoundDilg->iTerminate(); }

void FPlayMtrlListen::SetFilePlayerFactory(FilePlayerFactory factory) {
  mPlaySoundDilg->GetPlayer().SetFilePlayerFactory(std::move(factory));
}

void FPlayMtrlListen::mPlaySound_sigPlayPosChanged(int) {}

NmSettingPlayCtrl::ISettingPlayCtrlDilg* FPlayMtrlListen::PlayCtrlOf(NmSetting::ISetting& setting) const {
  return setting.GetListen()->GetPlayCtrl();
}

}  // namespace NmPlayMtrl
