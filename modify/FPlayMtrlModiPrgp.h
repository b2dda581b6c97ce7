#pragma once
// The paragraph editor: the paragraph waveform editor with a volume control,
// its button row and the paragraph list. It plays around the selected
// delimiter, seeks between delimiters, moves a delimiter by 500 ms, adds a
// delimiter at a time chosen on the waveform, deletes one (its two paragraphs
// merge), merges paragraphs from the list and sets all delimiters at once by
// automatic paragraphing. Every change goes through the material's
// modification part and is reported to the page by signal.
//
// Play states: 0 closed, 1 the audio file failed to open, 2 stopped,
// 3 playing, 4 paused.
// Threads: event thread only. Ownership: the frame owns its widgets and its
// player; material and settings are the page's.

#include <QWidget>
#include <functional>

#include "material/facade/ActvPrgpDlmt.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "modify/IPlayMtrlModi.h"

class QSlider;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo
namespace NmPlaySound {
class TPlaySoundModifyNew;
}
namespace NmDisplayAudio::NmPrgp {
class WDisplayAudioModiPrgp;
}
namespace UIBase {
class TSoundVolume;
}

namespace NmPlayMtrlModi::NmChpt {

class FModiPrgpInfo;
class FPlayMtrlModiPrgpBttns;
class FPlayMtrlModiPrgpAutoPrgp;

class FPlayMtrlModiPrgp : public QWidget, public NmPlayMtrl::IPlayMtrlModi {
  Q_OBJECT
 public:
  using SActvPrgpDlmt = NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
  using FilePlayerFactory = std::function<NmDll::NmAudioDll::IAudioFilePlayer*()>;
  // Asks whether existing paragraphs may be replaced; true: go on.
  using AskFunc = std::function<bool(QWidget* parent)>;
  // Runs the automatic paragraphing dialog; true when accepted with Start.
  using RunDialogFunc = std::function<bool(FPlayMtrlModiPrgpAutoPrgp& dialog)>;
  enum EState {
    kState_Closed = 0,
    kState_NoAudio = 1,
    kState_Stopped = 2,
    kState_Playing = 3,
    kState_Paused = 4
  };

  explicit FPlayMtrlModiPrgp(QWidget* parent = nullptr);
  ~FPlayMtrlModiPrgp() override;

  // IPlayMtrlModi
  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) override;
  void SetSetting(NmSetting::ISetting* a_Setting) override;
  int iActivate() override;
  int iDeActivate() override;
  int iOpenMtrl() override;
  int iCloseMtrl() override;
  int CtrlStop() override;
  bool ProcKeyPress(QKeyEvent* a_Event) override;

  // Makes the delimiter active (an existing one with its time read again)
  // and shows it in the list and on the waveform.
  void aSeekToActvPos(const SActvPrgpDlmt& a_Dlmt);
  // After a change made elsewhere: the list is rebuilt at the delimiter.
  void ReloadAt(const SActvPrgpDlmt& a_Dlmt);

  // Tests: where the player takes its file player from on the next
  // activation; the question and the dialog's run.
  void SetFilePlayerFactory(FilePlayerFactory factory);
  void SetAskFunc(AskFunc ask) { m_Ask = std::move(ask); }
  void SetRunDialogFunc(RunDialogFunc run) { m_RunDialog = std::move(run); }

  int PlayState() const { return m_PlayState; }
  const SActvPrgpDlmt& ActvDlmt() const { return m_ActvDlmt; }
  NmPlaySound::TPlaySoundModifyNew* Player() const { return mPlaySound; }
  NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp* AudioDisplay() const { return mAudioDisplay; }
  FPlayMtrlModiPrgpBttns* Bttns() const { return mPrgpBttns; }
  FModiPrgpInfo* PrgpInfo() const { return mModiPrgpInfo; }

 signals:
  void sigActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
  void sigDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
  void sigMtrlChangedModiPrgp(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

 public slots:
  void mPrgpBttns_sigBttnClicked(int aBttn);
  void mPlaySound_sigPlayEnded();
  void mPlaySound_sigPosChanged(int a_PlayPosMs);
  void mAudioDisplay_sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
  void mAudioDisplay_sigDisplayPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);
  void mModiPrgpInfo_sigPrgpPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
  void mModiPrgpInfo_sigPrgpInfoChanged();
  void mModiPrgpInfo_sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx);
  void mSoundVolume_sigVolumeChanged(int aVolume);
  void mBttnAutoPrgp_clicked();

 private:
  bool MtrlOpen() const;
  bool Usable() const { return MtrlOpen() && m_PlayState >= kState_Stopped; }
  int CtrlPlay(int a_FromMs, int a_ToMs);
  bool StopUnlessStopped();
  void SetPlayState(int state);
  void UpdateButtons();
  void ImpSeekTo(const SActvPrgpDlmt& d);
  void Seek(int id);
  void MoveDlmt(int sign);
  void AddDlmt();
  void DelDlmt();
  // After a change of the paragraphs: d becomes active, the list is rebuilt,
  // the change is reported and the waveform takes d.
  void Changed(const SActvPrgpDlmt& d);
  SActvPrgpDlmt Reread(SActvPrgpDlmt d) const;

  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  NmSetting::ISetting* m_Setting = nullptr;
  int m_PlayState = kState_Closed;
  int m_PrevPlayState = kState_Closed;
  SActvPrgpDlmt m_ActvDlmt;
  AskFunc m_Ask;
  RunDialogFunc m_RunDialog;

  NmPlaySound::TPlaySoundModifyNew* mPlaySound;
  NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp* mAudioDisplay;
  UIBase::TSoundVolume* mSoundVolume;
  FPlayMtrlModiPrgpBttns* mPrgpBttns;
  QSlider* mTrackBarPlay;
  FModiPrgpInfo* mModiPrgpInfo;
};

}  // namespace NmPlayMtrlModi::NmChpt
