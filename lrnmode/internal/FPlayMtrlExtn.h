#pragma once
// The extensive-listening frame: the time frame with the extensive-listening
// section of the settings and the time player (TIPlaySoundTime), whose
// position reports move the machine, the track bar and the strip.

#include "lrnmode/FPlayMtrlTimeBase.h"

namespace NmPlaySound {
class TIPlaySoundTime;
}

namespace NmPlayMtrl {

class FPlayMtrlExtn : public FPlayMtrlTimeBase {
  Q_OBJECT
 public:
  explicit FPlayMtrlExtn(QWidget* parent = nullptr);
  ~FPlayMtrlExtn() override;

  void SetFilePlayerFactory(FilePlayerFactory factory) override;
  NmPlaySound::TIPlaySoundTime* PlaySound() const { return mPlaySoundTime; }

 public slots:
  void mPlaySound_sigPlayPosChanged(int a_PosMs);

 protected:
  NmSettingPlayCtrl::ISettingPlayCtrlTime* PlayCtrlOf(NmSetting::ISetting& setting) const override;

 private:
  NmPlaySound::TIPlaySoundTime* mPlaySoundTime;
};

}  // namespace NmPlayMtrl
