#include "lrnmode/FPlayMtrlExtn.h"

#include "material/history/IMtrlInfoHist.h"
#include "playback/TIPlaySoundTime.h"

namespace NmPlayMtrl {

FPlayMtrlExtn::FPlayMtrlExtn(QWidget* parent)
    : FPlayMtrlTimeBase(NmMtrlInfo::kLrnMode_Extn, parent),
      mPlaySoundTime(new NmPlaySound::TIPlaySoundTime(this)) {
  mPlaySound = mPlaySoundTime;
  connect(mPlaySoundTime, &NmPlaySound::TIPlaySoundTime::sigPlayEnded, this,
          &FPlayMtrlExtn::mPlaySound_sigPlayEnded);
  connect(mPlaySoundTime, &NmPlaySound::TIPlaySoundTime::sigPlayPosChanged, this,
          &FPlayMtrlExtn::mPlaySound_sigPlayPosChanged);
}

FPlayMtrlExtn::~FPlayMtrlExtn() { mPlaySoundTime->iTerminate(); }

void FPlayMtrlExtn::SetFilePlayerFactory(FilePlayerFactory factory) {
  mPlaySoundTime->GetPlayer().SetFilePlayerFactory(std::move(factory));
}

void FPlayMtrlExtn::mPlaySound_sigPlayPosChanged(int a_PosMs) {
  if (FrameState() == kFrame_Playing) ShowPlayPos(a_PosMs);
}

}  // namespace NmPlayMtrl
