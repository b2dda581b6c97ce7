#pragma once
// Common part of the material-playing frames (IPlayMtrl.h): the mode index,
// the frame state, material, settings, the button bar, the paragraph group
// with its two combo boxes and the volume control, the learning-time records
// the track bar, the learning strip and the saved positions, and the steps of
// playing the machine's decisions alike for both kinds of frame. The dialogue
// and time frames add their machine and the strip's content.
// Threads: event thread only. Ownership: the frame owns its widgets, its
// machine and its player; material and settings are the mode's.

#include <QWidget>
#include <functional>

#include "lrnmode/IPlayMtrl.h"
#include "medialibs/include/AudioObjectsIntf.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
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
class ISettingPlayCtrlTime;
class ISettingPlayCtrlDilg;
}  // namespace NmSettingPlayCtrl
namespace NmPlaySound {
class IPlaySoundLrnBase;
}
namespace UIBase {
class TSoundVolume;
class TVrkSlider;
}  // namespace UIBase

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

  // Hands the keyboard back to the frame whenever the learner has used one of
  // the controls under root: a choice in a combo box, a click or drag on a
  // slider, a click on a checkable group box. The next hotkey then reaches
  // the frame instead of moving the control. Such controls are reached by Tab
  // but a mouse click does not take the focus to them. Spin boxes and text
  // fields are left alone: they keep their keys while being edited. Each
  // control is wired once, so calling it again after adding widgets is safe.
  void KeepHotkeysAfterUse(QWidget* root);

  FPlayBttnBase* PlayBttn() const { return mPlayBttn; }
  UIBase::TVrkSlider* TrackBar() const { return mTrackBarPlay; }
  QGroupBox* GroupPrgp() const { return mGroupPrgp; }
  QComboBox* ComboPrgpEndedOper() const { return mComboPrgpEndedOper; }
  QComboBox* ComboPrgpRepeatTime() const { return mComboPrgpRepeatTime; }
  UIBase::TSoundVolume* SoundVolume() const { return mSoundVolume; }

 public slots:
  void mGroupPrgp_clicked(bool checked);
  void mComboPrgpEndedOper_currentIndexChanged(int index);
  void mComboPrgpRepeatTime_currentIndexChanged(int index);
  void mSoundVolume_sigVolumeChanged(int volume);
  // Gives the frame the keyboard focus (see KeepHotkeysAfterUse).
  void ReturnFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // modeIndx: 0 extensive listening, 1 intensive listening, 2 imitation.
  FPlayMtrlBase(int modeIndx, FPlayBttnBase* bttn, QWidget* parent);

  // A hotkey and the button it stands for.
  struct SHotkeyBttn {
    int hotkey;
    EnPlayBttn bttn;
  };

  // Puts the learning strip under the track bar; it is enabled with it.
  void BaseSetStrip(QWidget* strip);
  void BaseSetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) { mMtrl = mtrl; }
  // Takes the mode's play-control section and hands it to the player (the
  // machine is the derived frame's).
  void BaseSetSetting(NmSetting::ISetting* setting);
  // Fills the paragraph controls from the settings, initializes the player.
  void BaseActivate();
  void BaseDeActivate();
  // Opens the audio file: state 2, or 1 when it cannot be opened.
  void BaseOpenAudio();
  // Saves pos as the mode's position, saves the history, closes the file
  // and puts the track bar back to its start.
  void BaseClose(int pos);
  // The mode's position saved in the history, 0 when none.
  int LastPos() const;
  // The machine's current place: dialogue index or ms.
  virtual int CurPlace() const = 0;
  // Keeps the current place as the mode's saved position while the learner
  // studies, so that the history's delayed save makes it survive a crash;
  // moves shorter than minStep are left for later.
  void NotePos(int minStep = 0);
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
  int CtrlStop();
  // Presses the button of the first of keys that event is (OnButton); the
  // hotkeys 18 to 20 are taken without effect. False when event is none.
  bool PressHotkey(QKeyEvent* event, const SHotkeyBttn* keys, int count);
  virtual void OnButton(EnPlayBttn bttn) = 0;
  // After a seek decision of the machine to beginMs..endMs: plays there (or
  // only changes the range when setRange) when source asks for playing or the
  // frame already plays, else seeks there stopped.
  int PlaySeek(int source, bool setRange, int beginMs, int endMs);
  // What to do at a paragraph's end (NmSetting::kPrgpEnd_*): the setting,
  // asked in a box when the setting says so or the end was not reached by
  // playing.
  int PrgpEndChoice(int source);
  // The paragraph's end by PrgpEndChoice: the next paragraph (PrgpNext), the
  // same again (PrgpReplay) or a stop. func names the frame's step in the log.
  int PrgpFinished(int source, const char* func);
  virtual int PrgpNext(int source, const char* func) = 0;
  virtual int PrgpReplay(int source) = 0;
  // The material's end by the setting: back to the beginning, playing or
  // stopped, asked in a box when the setting says so or the end was reached
  // by playing. func names the frame's step in the log.
  int MtrlFinished(int source, const char* func);
  virtual int SeekToMtrlBeginWhenMtrlFinished(bool stopped) = 0;
  // Plays beginMs..endMs from the material's beginning, or seeks there when
  // stopped or the playing fails (then -1).
  int PlayFromMtrlBegin(bool stopped, int beginMs, int endMs);
  // The paragraph holding ms (its time range), else 0.
  int PrgpAtMs(int ms) const;
  bool PrgpMode() const;
  virtual void UpdateWidgets();
  virtual void OnPrgpModeClicked() {}
  void Trace(int level, const char* func, const char* fmt, int value = 0) const;

  NmPlaySound::IPlaySoundLrnBase* mPlaySound = nullptr;
  NmSettingPlayCtrl::ISettingPlayCtrlBase* mPlayCtrlSet = nullptr;
  // The same object with its mode's own interface; the other one stays null.
  NmSettingPlayCtrl::ISettingPlayCtrlTime* mPlayCtrlTimeSet = nullptr;
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* mPlayCtrlDilgSet = nullptr;
  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmSetting::ISetting* mSetting = nullptr;
  FPlayBttnBase* mPlayBttn;
  QGroupBox* mGroupPrgp;
  QComboBox* mComboPrgpEndedOper;
  QComboBox* mComboPrgpRepeatTime;
  UIBase::TSoundVolume* mSoundVolume;
  UIBase::TVrkSlider* mTrackBarPlay;
  QWidget* mStrip = nullptr;
  QVBoxLayout* mMainLayout;
  QHBoxLayout* mCtrlRow;
  bool m_Filling = false;  // combo boxes being filled from the settings

 private:
  int m_ModeIndx;
  int m_State = kFrame_NoMtrl;
};

}  // namespace NmPlayMtrl
