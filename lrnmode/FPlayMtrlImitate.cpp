/*
 * Builds the imitation frame on the dialogue-axis base. It creates the imitation player with the
 * given timer, puts it at the top of the main layout, and wires its end, control-button, failure
 * and volume signals. A control-button click and a playing failure both stop the frame.
 * UpdateWidgets adds the player's own buttons to the base's enabling.
 */
#include "lrnmode/internal/FPlayMtrlImitate.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "material/history/IMtrlInfoHist.h"
#include "playback/imitate/TPlaySoundImitateV2.h"
#include "settings/ISetting.h"
#include "widgets/TSoundVolume.h"

namespace NmPlayMtrl {

FPlayMtrlImitate::FPlayMtrlImitate(QWidget* parent, std::unique_ptr<NmPlaySound::IImitateTimer> timer)
    : FPlayMtrlDilgBase(NmMtrlInfo::kLrnMode_Imit, NmMtrlInfo::kHist_Pr, parent) {
  mPlaySoundImit = new NmPlaySound::TPlaySoundImitateV2(this, std::move(timer));
  SetPlayer(mPlaySoundImit);
  // Index 0 with stretch 1 puts the player above the frame's controls and lets it take the spare
  // height.
  mMainLayout->insertWidget(0, mPlaySoundImit, 1);
  connect(mPlaySoundImit, &NmPlaySound::TPlaySoundImitateV2::sigPlayEnded, this,
          &FPlayMtrlImitate::mPlaySound_sigPlayEnded);
  connect(mPlaySoundImit, &NmPlaySound::TPlaySoundImitateV2::sigCtrlBttnClicked, this,
          &FPlayMtrlImitate::mPlaySound_sigCtrlBttnClicked);
  connect(mPlaySoundImit, &NmPlaySound::TPlaySoundImitateV2::sigPlayFailed, this,
          &FPlayMtrlImitate::mPlaySound_sigPlayFailed);
  // The widget's own playback control and the frame's show the one volume.
  connect(mPlaySoundImit, &NmPlaySound::TPlaySoundImitateV2::sigVolumeChanged, SoundVolume(),
          &UIBase::TSoundVolume::SetVolume);
  UpdateWidgets();
}

FPlayMtrlImitate::~FPlayMtrlImitate() { mPlaySoundImit->iTerminate(); }

void FPlayMtrlImitate::mPlaySound_sigCtrlBttnClicked() { fCtrlStop(); }

void FPlayMtrlImitate::mPlaySound_sigPlayFailed() { fCtrlStop(); }

NmSettingPlayCtrl::ISettingPlayCtrlDilg* FPlayMtrlImitate::PlayCtrlOf(NmSetting::ISetting& setting) const {
  return setting.GetImitate()->GetPlayCtrl();
}

void FPlayMtrlImitate::UpdateWidgets() {
  FPlayMtrlDilgBase::UpdateWidgets();
  // Returns when no player has been made yet, so only the base's widgets are updated.
  if (!mPlaySoundImit) return;
  // Playing, recording and record settings need open audio. They are enabled in Stopped, Playing
  // and Paused (2 to 4) and disabled in NoMtrl and NoAudio.
  const bool on = FrameState() >= kFrame_Stopped;
  mPlaySoundImit->PlayRawButton()->setEnabled(on);
  mPlaySoundImit->RecordButton()->setEnabled(on);
  mPlaySoundImit->RecSettingButton()->setEnabled(on);
  // The playback-of-recording button is only ever switched off here; while the others are on, its
  // state is left to the player.
  if (!on) mPlaySoundImit->PlayRecButton()->setEnabled(false);
}

}  // namespace NmPlayMtrl
