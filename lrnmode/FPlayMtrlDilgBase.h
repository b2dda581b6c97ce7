#pragma once
// The playing frame of the dialogue modes (intensive listening, imitation):
// the common frame (FPlayMtrlBase.h) on the dialogue axis, that is a
// play-control machine by dialogues, a track bar with one step per dialogue,
// the dialogue strip, the dialogue hotkeys, and the learning-scope, repeat and
// interval combo boxes. See IPlayMtrl.h for the contracts.

#include <memory>

#include "lrnmode/FPlayMtrlBase.h"
#include "playback/IPlayCtrlDilg.h"

namespace NmPlay::NmThumbnail {
class WThumbnailLrnDilg;
}
namespace NmSetting {
class ISetting;
}
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
}
namespace NmPlaySound {
class IPlaySoundDilg;
}

namespace NmPlayMtrl {

class FPlayMtrlDilgBase : public FPlayMtrlBase, public IPlayMtrlDilgBase {
  Q_OBJECT
 public:
  ~FPlayMtrlDilgBase() override;

  // IPlayMtrlBase
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override { AttachMtrl(mtrl); }
  void SetSetting(NmSetting::ISetting* setting) override;
  void dActivate() override;
  void dDeActivate() override { DeActivate(); }
  int dOpenMtrl() override { return OpenMtrl(); }
  int dCloseMtrl() override { return CloseMtrl(); }
  int fCtrlStop() override { return CtrlStop(); }
  bool KeyPress(QKeyEvent* event) override;
  int GetFrameState() const override { return FrameState(); }
  // IPlayMtrlDilgBase
  int GetCurDilgIndx() const override;
  int SeekTo(int index, bool play) override;

  NmPlayCtrl::IPlayCtrlDilg* PlayCtrl() const { return mPlayCtrl.get(); }
  // The mode's play-control settings; null before SetSetting.
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* DilgCtrl() const { return mDilgCtrl; }
  NmPlay::NmThumbnail::WThumbnailLrnDilg* Thumbnail() const { return mThumbnail; }
  QComboBox* ComboCmprRltn() const { return mComboCmprRltn; }
  QComboBox* ComboCmprNumber() const { return mComboCmprNumber; }
  QComboBox* ComboRepeatTime() const { return mComboRepeatTime; }
  QComboBox* ComboInterval() const { return mComboInterval; }

 signals:
  void sigPlayDilgIndx(int a_DilgIndx);

 public slots:
  void mTrackBarPlay_valueChanged(int value);
  void mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx);
  void mComboCmprRltn_SelectedIndexChanged(int index);
  void mComboCmprNumber_SelectedIndexChanged(int index);
  void mComboRepeatTime_currentIndexChanged(int index);
  void mComboInterval_currentIndexChanged(int index);

 protected:
  // markKey: the history's mark type of the mode (2 or 3).
  FPlayMtrlDilgBase(int modeIndx, int markKey, QWidget* parent);
  // The mode's own section of the settings.
  virtual NmSettingPlayCtrl::ISettingPlayCtrlDilg* PlayCtrlOf(NmSetting::ISetting& setting) const = 0;
  // The player the mode made; it takes the mode's settings from SetSetting on.
  void SetPlayer(NmPlaySound::IPlaySoundDilg* player);

 private:
  // The position axis (FPlayMtrlBase.h).
  SPlayStep Decide(EAxisOp op, int place) override;
  int CurPlace() const override { return GetCurDilgIndx(); }
  int TrackBarMax() const override;
  void ShowPlace(int place, bool announce) override;
  void OnMachineInit() override;
  void WarnEmptyScope(bool decided) override;

  void ScopeChanged();
  void WarnNoDilg(const char* text);

  std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> mPlayCtrl;
  NmPlaySound::IPlaySoundDilg* mPlaySoundDilg = nullptr;
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* mDilgCtrl = nullptr;
  NmPlay::NmThumbnail::WThumbnailLrnDilg* mThumbnail;
  QComboBox* mComboCmprRltn;
  QComboBox* mComboCmprNumber;
  QComboBox* mComboRepeatTime;
  QComboBox* mComboInterval;
  bool m_NoScopeWarning = false;  // combo boxes being filled: no empty-scope warning
};

}  // namespace NmPlayMtrl
