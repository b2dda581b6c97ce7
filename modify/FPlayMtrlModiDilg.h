#pragma once
// The dialogue timing editor: the dialogue waveform editor with a volume
// control, a row of play, seek and correction buttons, the current dialogue's
// time boxes and the batch shift. It plays around the selected place, moves a
// dialogue's begin and end by 500 ms, adds a dialogue over a range marked on
// the waveform and deletes one; every change goes through the material's
// modification part and is reported to the page by signal.
//
// Play states: 0 closed, 1 the audio file failed to open, 2 stopped,
// 3 playing, 4 paused.
// Threads: event thread only. Ownership: the frame owns its widgets and its
// player; material and settings are the page's.

#include <QWidget>
#include <functional>

#include "material/facade/ActvModiDilgPos.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "modify/IPlayMtrlModi.h"

class QButtonGroup;
class QSlider;
class QToolButton;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo
namespace NmPlaySound {
class TPlaySoundModifyNew;
}
namespace NmDisplayAudio::NmDilg {
class WDisplayAudioModiDilg;
}
namespace UIBase {
class TSoundVolume;
}

namespace NmPlayMtrlModi::NmDilg {

class FModiCurDilgTime;
class FModiGroupDilgTime;

class FPlayMtrlModiDilg : public QWidget, public NmPlayMtrl::IPlayMtrlModi {
  Q_OBJECT
 public:
  using SActvModiDilgPos = NmGlblDef::NmModiDilg::SActvModiDilgPos;
  using FilePlayerFactory = std::function<NmDll::NmAudioDll::IAudioFilePlayer*()>;
  enum EState {
    kState_Closed = 0,
    kState_NoAudio = 1,
    kState_Stopped = 2,
    kState_Playing = 3,
    kState_Paused = 4
  };

  explicit FPlayMtrlModiDilg(QWidget* parent = nullptr);
  ~FPlayMtrlModiDilg() override;

  // IPlayMtrlModi
  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) override;
  void SetSetting(NmSetting::ISetting* a_Setting) override;
  int iActivate() override;
  int iDeActivate() override;
  int iOpenMtrl() override;
  int iCloseMtrl() override;
  int CtrlStop() override;
  bool ProcKeyPress(QKeyEvent* a_Event) override;

  // Makes the position active everywhere; with play, plays its range.
  void aSeekToActvDilgPos(const SActvModiDilgPos& a_Pos, bool a_Play);
  // Moves the hidden dialogue slider.
  void SetCurDilgIndx(int a_Indx);
  // After a change made elsewhere: reload around the position.
  void ReloadAt(const SActvModiDilgPos& a_Pos);

  // Where the player takes its file player from on the next activation (tests).
  void SetFilePlayerFactory(FilePlayerFactory factory);

  int PlayState() const { return m_PlayState; }
  const SActvModiDilgPos& ActvPos() const { return m_ActvPos; }
  NmPlaySound::TPlaySoundModifyNew* Player() const { return mPlaySound; }
  NmDisplayAudio::NmDilg::WDisplayAudioModiDilg* AudioDisplay() const { return mAudioDisplay; }
  FModiCurDilgTime* CurDilgTime() const { return mModiCurDilgTime; }
  FModiGroupDilgTime* GroupDilgTime() const { return mModiGroupDilgTime; }
  QButtonGroup* PlayGroup() const { return mBttnGroupPlayCtrl; }
  QButtonGroup* SeekGroup() const { return mBttnGroupSeekCtrl; }
  QButtonGroup* ChangeGroup() const { return mBttnGroupChangeTime; }
  QToolButton* PauseButton() const { return mBttnPauseDilg; }
  QToolButton* StopButton() const { return mBttnStopDilg; }
  QToolButton* AddButton() const { return mBttnAddSel; }
  QToolButton* DelButton() const { return mBttnDelSel; }
  QSlider* TrackBar() const { return mTrackBarPlay; }

 signals:
  void sigActvDilgPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);
  void sigTimeChanged(int a_RangeFromDilgIndx, int a_RangeToDilgIndx);
  void sigMtrlChangedModiDilg(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);

 public slots:
  void mBttnGroupPlayCtrl_clicked(int aBttn);
  void mBttnGroupSeekCtrl_clicked(int aBttn);
  void mBttnGroupChangeTime_clicked(int aBttn);
  void mBttnPauseDilg_clicked();
  void mBttnStopDilg_clicked();
  void mBttnAddSel_clicked();
  void mBttnDelSel_clicked();
  void mPlaySound_sigPlayEnded();
  void mPlaySound_sigPosChanged(int a_PlayPosMs);
  void mAudioDisplay_sigDisplayActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveSel);
  void mAudioDisplay_sigDisplayDilgTimeChanged(NmGlblDef::NmModiDilg::EnActvModiDilgPosType a_DilgType,
                                               int a_ExistDilgIndx);
  void mTrackBarPlay_valueChanged(int a_Value);
  void mSoundVolume_sigVolumeChanged(int aVolume);
  void mModiGroupDilgTime_sigRangeTimeChanged(int a_RangeFrom, int a_RangeTo);
  void mModiCurDilgTime_sigCurTimeChanged(int a_DilgIndx);

 private:
  QToolButton* MakeButton(const char* text, const char* image, const QString& tip);
  bool MtrlOpen() const;
  int CtrlPlay(int a_FromMs, int a_ToMs);
  // Stops playback unless stopped; answers whether it was playing.
  bool StopUnlessStopped();
  void SetPlayState(int state);
  void UpdateButtons();
  void SetSlider(int value);
  // The active dialogue's times changed in from..to (by whom: skip that view).
  enum ESource { kSrc_Button, kSrc_Wave, kSrc_CurTime, kSrc_Group };
  void TimesChanged(int from, int to, ESource source);
  void Reload(const SActvModiDilgPos& pos, bool change);

  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  NmSetting::ISetting* m_Setting = nullptr;
  int m_PlayState = kState_Closed;
  int m_PrevPlayState = kState_Closed;
  SActvModiDilgPos m_ActvPos;
  bool m_SettingSlider = false;

  NmPlaySound::TPlaySoundModifyNew* mPlaySound;
  NmDisplayAudio::NmDilg::WDisplayAudioModiDilg* mAudioDisplay;
  UIBase::TSoundVolume* mSoundVolume;
  QButtonGroup* mBttnGroupPlayCtrl;
  QButtonGroup* mBttnGroupSeekCtrl;
  QButtonGroup* mBttnGroupChangeTime;
  QToolButton* mBttnPauseDilg;
  QToolButton* mBttnStopDilg;
  QToolButton* mBttnAddSel;
  QToolButton* mBttnDelSel;
  QSlider* mTrackBarPlay;
  FModiCurDilgTime* mModiCurDilgTime;
  FModiGroupDilgTime* mModiGroupDilgTime;
};

}  // namespace NmPlayMtrlModi::NmDilg
