#pragma once
// The intensive-listening frame: the dialogue frame with the machine of mark
// type 2, the dialogue player (TIPlaySoundDilg) and the intensive-listening
// section of the settings.

#include "lrnmode/FPlayMtrlDilgBase.h"

namespace NmPlaySound {
class TIPlaySoundDilg;
}

namespace NmPlayMtrl {

class FPlayMtrlListen : public FPlayMtrlDilgBase {
  Q_OBJECT
 public:
  explicit FPlayMtrlListen(QWidget* parent = nullptr);
  ~FPlayMtrlListen() override;

  void SetFilePlayerFactory(FilePlayerFactory factory) override;
  NmPlaySound::TIPlaySoundDilg* PlaySound() const { return mPlaySoundDilg; }

 public slots:
  void mPlaySound_sigPlayPosChanged(int a_PosMs);

 protected:
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* PlayCtrlOf(NmSetting::ISetting& setting) const override;

 private:
  NmPlaySound::TIPlaySoundDilg* mPlaySoundDilg;
};

}  // namespace NmPlayMtrl
