#pragma once
// The imitation frame: the dialogue frame with the machine of mark type 3, the
// imitation section of the settings and the imitation player
// (TPlaySoundImitateV2) shown inside it. A press on one
// of the player's buttons stops the frame's own progression, and so does a
// cycle that halts on a failure; the player's buttons follow the frame state.
// The frame's volume control drives the player's (iSetVolume) and follows
// the player's own control.

#include <memory>

#include "lrnmode/FPlayMtrlDilgBase.h"
#include "playback/CImitateCycle.h"

namespace NmPlaySound {
class TPlaySoundImitateV2;
}

namespace NmPlayMtrl {

class FPlayMtrlImitate : public FPlayMtrlDilgBase {
  Q_OBJECT
 public:
  // timer: the imitation cycle's timer; null = the player's own.
  explicit FPlayMtrlImitate(QWidget* parent = nullptr,
                            std::unique_ptr<NmPlaySound::IImitateTimer> timer = nullptr);
  ~FPlayMtrlImitate() override;

  NmPlaySound::TPlaySoundImitateV2* PlaySound() const { return mPlaySoundImit; }

 public slots:
  void mPlaySound_sigCtrlBttnClicked();
  void mPlaySound_sigPlayFailed();

 protected:
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* PlayCtrlOf(NmSetting::ISetting& setting) const override;
  void UpdateWidgets() override;

 private:
  NmPlaySound::TPlaySoundImitateV2* mPlaySoundImit = nullptr;
};

}  // namespace NmPlayMtrl
