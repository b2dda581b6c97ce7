#pragma once
// Common part of the material-playing frames (IPlayMtrl.h): the mode index,
// the frame state, material, settings, the button bar, the paragraph group
// with its two combo boxes and the volume control, the learning-time records
// and the saved positions. The dialogue and time frames add their machine,
// track bar, thumbnail strip and decisions.
// Threads: event thread only. Ownership: the frame owns its widgets, its
// machine and its player; material and settings are the mode's.

#include <QWidget>
#include <functional>

#include "lrnmode/IPlayMtrl.h"
#include "medialibs/include/AudioObjectsIntf.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
}
namespace NmPlaySound {
class IPlaySoundLrnBase;
}
namespace UIBase {
class TSoundVolume;
}

namespace NmPlayMtrl {

class FPlayBttnBase;

class FPlayMtrlBase : public QWidget {
  Q_OBJECT
 public:
  using FilePlayerFactory = std::function<NmDll::NmAudioDll::IAudioFilePlayer*()>;

  int FrameState() const { return m_State; }
  int ModeIndx() const { return m_ModeIndx; }
  // Where the frame's player takes its file player from on the next
  // activation (tests); the imitation player has none and ignores it.
  virtual void SetFilePlayerFactory(FilePlayerFactory factory) { (void)factory; }

  FPlayBttnBase* PlayBttn() const { return mPlayBttn; }
  QGroupBox* GroupPrgp() const { return mGroupPrgp; }
  QComboBox* ComboPrgpEndedOper() const { return mComboPrgpEndedOper; }
  QComboBox* ComboPrgpRepeatTime() const { return mComboPrgpRepeatTime; }
  UIBase::TSoundVolume* SoundVolume() const { return mSoundVolume; }

 public slots:
  void mGroupPrgp_clicked(bool checked);
  void mComboPrgpEndedOper_currentIndexChanged(int index);
  void mComboPrgpRepeatTime_currentIndexChanged(int index);
  void mSoundVolume_sigVolumeChanged(int volume);

 protected:
  // modeIndx: 0 extensive listening, 1 intensive listening, 2 imitation.
  FPlayMtrlBase(int modeIndx, FPlayBttnBase* bttn, QWidget* parent);

  void BaseSetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) { mMtrl = mtrl; }
  // Takes the mode's play-control section and hands it to the player (the
  // machine is the derived frame's).
  void BaseSetSetting(NmSetting::ISetting* setting);
  // Fills the paragraph controls from the settings, initializes the player.
  void BaseActivate();
  void BaseDeActivate();
  // Opens the audio file: state 2, or 1 when it cannot be opened.
  void BaseOpenAudio();
  // Saves pos as the mode's position, saves the history, closes the file.
  void BaseClose(int pos);
  bool MtrlOpen() const;
  bool IsPlayingOrPaused() const { return m_State == kFrame_Playing || m_State == kFrame_Paused; }
  // The state change with its learning-time records: from stopped to playing
  // a start, from playing or paused to stopped an end.
  void SetState(int state);
  // Stops the player and the frame (state 2) when playing or paused.
  void StopPlaying();
  // Play, pause and stop of the button bar and hotkeys.
  int CtrlPlay(int beginMs, int endMs);
  int CtrlPause();
  // The paragraph holding ms (its time range), else 0.
  int PrgpAtMs(int ms) const;
  bool PrgpMode() const;
  virtual void UpdateWidgets();
  virtual void OnPrgpModeClicked() {}
  void Trace(int level, const char* func, const char* fmt, int value = 0) const;

  NmPlaySound::IPlaySoundLrnBase* mPlaySound = nullptr;
  NmSettingPlayCtrl::ISettingPlayCtrlBase* mPlayCtrlSet = nullptr;
  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmSetting::ISetting* mSetting = nullptr;
  FPlayBttnBase* mPlayBttn;
  QGroupBox* mGroupPrgp;
  QComboBox* mComboPrgpEndedOper;
  QComboBox* mComboPrgpRepeatTime;
  UIBase::TSoundVolume* mSoundVolume;
  QVBoxLayout* mMainLayout;
  QHBoxLayout* mCtrlRow;
  bool m_Filling = false;  // combo boxes being filled from the settings

 private:
  int m_ModeIndx;
  int m_State = kFrame_NoMtrl;
};

}  // namespace NmPlayMtrl
