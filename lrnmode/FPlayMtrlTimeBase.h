#pragma once
// The playing frame of extensive listening: the common frame
// (FPlayMtrlBase.h) on the time axis, that is a play-control machine by
// milliseconds and paragraphs, a track bar with one step per second, the time
// strip and the time hotkeys. See IPlayMtrl.h for the contracts.

#include <memory>

#include "lrnmode/FPlayMtrlBase.h"
#include "playback/IPlayCtrlTime.h"

namespace NmPlay::NmThumbnail {
class WThumbnailLrnTime;
}
namespace NmSetting {
class ISetting;
}
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlTime;
}
namespace NmPlaySound {
class IPlaySoundTime;
}

namespace NmPlayMtrl {

class FPlayMtrlTimeBase : public FPlayMtrlBase, public IPlayMtrlTimeBase {
  Q_OBJECT
 public:
  ~FPlayMtrlTimeBase() override;

  // IPlayMtrlBase
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override { AttachMtrl(mtrl); }
  void SetSetting(NmSetting::ISetting* setting) override;
  void dActivate() override { BaseActivate(); }
  void dDeActivate() override { DeActivate(); }
  int dOpenMtrl() override { return OpenMtrl(); }
  int dCloseMtrl() override { return CloseMtrl(); }
  int fCtrlStop() override { return CtrlStop(); }
  bool KeyPress(QKeyEvent* event) override;
  int GetFrameState() const override { return FrameState(); }
  // IPlayMtrlTimeBase
  int GetCurPosMs() const override;
  int SeekToMs(int ms, bool play) override;

  NmPlayCtrl::IPlayCtrlTime* PlayCtrl() const { return mPlayCtrl.get(); }
  // The mode's play-control settings; null before SetSetting.
  NmSettingPlayCtrl::ISettingPlayCtrlTime* TimeCtrl() const { return mTimeCtrl; }
  NmPlay::NmThumbnail::WThumbnailLrnTime* Thumbnail() const { return mThumbnail; }

 signals:
  void sigPlayPosMs(int a_PosMs);

 public slots:
  void mPlayBttn_sigPlayCtrlChanged();
  void mTrackBarPlay_valueChanged(int value);
  void mThumbnail_sigThumbnailPosMsClicked(int a_PosMs);

 protected:
  FPlayMtrlTimeBase(int modeIndx, QWidget* parent);
  // The mode's own section of the settings.
  virtual NmSettingPlayCtrl::ISettingPlayCtrlTime* PlayCtrlOf(NmSetting::ISetting& setting) const = 0;
  // The player the mode made; it takes the mode's settings from SetSetting on.
  void SetPlayer(NmPlaySound::IPlaySoundTime* player);
  // Shows a position reported while playing.
  void ShowPlayPos(int ms);

 private:
  // The position axis (FPlayMtrlBase.h).
  SPlayStep Decide(EAxisOp op, int place) override;
  int CurPlace() const override { return GetCurPosMs(); }
  int TrackBarMax() const override;
  void ShowPlace(int place, bool announce) override;

  std::unique_ptr<NmPlayCtrl::IPlayCtrlTime> mPlayCtrl;
  NmPlaySound::IPlaySoundTime* mPlaySoundTime = nullptr;
  NmSettingPlayCtrl::ISettingPlayCtrlTime* mTimeCtrl = nullptr;
  NmPlay::NmThumbnail::WThumbnailLrnTime* mThumbnail;
};

}  // namespace NmPlayMtrl
