#pragma once
// Common part of the material-playing frames (IPlayMtrl.h): the mode index,
// the frame state, material, settings, the button bar, the paragraph group
// with its two combo boxes, the volume control, the track bar and the
// learning strip, the learning-time records and the saved positions; and all
// a frame does with its machine's decisions: the buttons and hotkeys, the
// decisions and seeks, the paragraph and material ends, opening and closing.
//
// The dialogue and time frames add their position axis, the part below marked
// as such: their machine, asked through Decide and answering in steps, the
// track bar's scale, what the strip and the frame's signal show of a place,
// and their hotkey table; the dialogue frame also its own combo boxes.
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
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
}
namespace NmPlayCtrl {
class IPlayCtrlBase;
}
namespace NmPlaySound {
class IPlaySoundLrnBase;
}
namespace NmPlay::NmThumbnail {
class WThumbnailLrnBase;
}
namespace UIBase {
class TSoundVolume;
class TVrkSlider;
}  // namespace UIBase

namespace NmPlayMtrl {

class FPlayBttnBase;

// What a decision of the machine asks the frame to do. Each axis reads its
// machine's own decision record into a step; the values of the two machines'
// enumerations never meet.
enum class EPlayStep {
  kNone,       // nothing decided (the machine refused the operation)
  kSeek,       // play (or position at) the range
  kSetRange,   // keep playing, only the range changes
  kStop,       // stop
  kNoDilg,     // the learning scope holds no dialogue
  kPrgpEnded,  // the paragraph is through
  kMtrlEnded   // the material is through
};

struct SPlayStep {
  EPlayStep kind = EPlayStep::kNone;
  int oper = 0;   // the machine's own value, for the log
  int place = 0;  // where the step leads: dialogue index or ms
  int beginMs = -1;
  int endMs = -1;
};

// The operations an axis's machine is asked for.
enum class EAxisOp {
  kCurrent,         // the current decision, unchanged
  kToPlace,         // to a place: dialogue index (-1 the last) or ms
  kMtrlBegin,       // B
  kEnd,             // E
  kPrgpBegin,       // PB
  kPrgpEnd,         // PE
  kBwdPrgp,         // FB
  kFwdPrgp,         // FF
  kBwd,             // previous dialogue, 5 s back
  kFwd,             // next dialogue, 5 s on
  kAfterPlayEnded,  // the player reported the end of its range
  kRestart          // the material's beginning, after its end
};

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
  void mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn);
  void mPlaySound_sigPlayEnded();
  void mGroupPrgp_clicked(bool checked);
  void mComboPrgpEndedOper_currentIndexChanged(int index);
  void mComboPrgpRepeatTime_currentIndexChanged(int index);
  void mSoundVolume_sigVolumeChanged(int volume);
  // Gives the frame the keyboard focus (see KeepHotkeysAfterUse).
  void ReturnFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // modeIndx: 0 extensive listening, 1 intensive listening, 2 imitation.
  // logName: the frame's name in the debug log, before "::" and the step.
  FPlayMtrlBase(int modeIndx, const char* logName, FPlayBttnBase* bttn, QWidget* parent);

  // ---- The position axis: what the dialogue and time frames add. ----
  // Asks the machine for op and reads its decision as a step; place only for
  // kToPlace. An operation the axis does not have answers kNone.
  virtual SPlayStep Decide(EAxisOp op, int place = 0) = 0;
  // The machine's current place: dialogue index or ms.
  virtual int CurPlace() const = 0;
  // The track bar's highest value for the open material.
  virtual int TrackBarMax() const = 0;
  // Moves the track bar and the strip to place; announce: the frame's signal
  // tells the mode as well.
  virtual void ShowPlace(int place, bool announce) = 0;
  // The machine has just taken a newly opened material.
  virtual void OnMachineInit() {}
  // The learning scope holds no dialogue (only a dialogue machine has one):
  // decided by the machine, or found on the way back to the beginning.
  virtual void WarnEmptyScope(bool decided) { (void)decided; }

  // A hotkey and the button it stands for.
  struct SHotkeyBttn {
    int hotkey;
    EnPlayBttn bttn;
  };

  // The axis's machine and strip (owned by the axis's frame); the strip is
  // put under the track bar and enabled with it.
  void BaseSetAxis(NmPlayCtrl::IPlayCtrlBase* machine, NmPlay::NmThumbnail::WThumbnailLrnBase* strip);
  // The material for the frame, its machine and strip.
  void AttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // The mode's play-control section, common part (the axis hands its own
  // kind to the machine and the player); given to the button bar.
  void BaseSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlBase* playCtrl);
  // Fills the paragraph controls from the settings, initializes the player.
  void BaseActivate();
  // Closes the material when one is open, terminates the player.
  void DeActivate();
  // dOpenMtrl and dCloseMtrl of the interface (IPlayMtrl.h).
  int OpenMtrl();
  int CloseMtrl();
  bool MtrlOpen() const;
  bool IsPlayingOrPaused() const { return m_State == kFrame_Playing || m_State == kFrame_Paused; }
  // Keeps the current place as the mode's saved position while the learner
  // studies, so that the history's delayed save makes it survive a crash;
  // moves shorter than minStep are left for later.
  void NotePos(int minStep = 0);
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
  // A play button or its hotkey.
  void OnButton(EnPlayBttn bttn);
  // Carries out a step of the machine that source led to.
  int ProcPlayCtrl(int source, const SPlayStep& step);
  // Goes to place (SeekTo, SeekToMs, the track bar and the strip): the
  // machine's decision for it, carried out for source.
  int SeekToPlace(int source, int place);
  bool PrgpMode() const;
  virtual void UpdateWidgets();
  virtual void OnPrgpModeClicked() {}
  // Writes to the debug log under the frame's name and op.
  void Trace(int level, const char* op, const char* fmt, int value = 0) const;

  NmPlaySound::IPlaySoundLrnBase* mPlaySound = nullptr;
  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  FPlayBttnBase* mPlayBttn;
  QGroupBox* mGroupPrgp;
  QComboBox* mComboPrgpEndedOper;
  QComboBox* mComboPrgpRepeatTime;
  UIBase::TSoundVolume* mSoundVolume;
  UIBase::TVrkSlider* mTrackBarPlay;
  QVBoxLayout* mMainLayout;
  QHBoxLayout* mCtrlRow;
  bool m_Filling = false;  // combo boxes being filled from the settings

 private:
  // The seek's place shown, the bar's paragraph, then PlaySeek.
  int ProcPlayCtrlSeek(int source, const SPlayStep& step);
  // After a seek to beginMs..endMs: plays there (or only changes the range
  // when setRange) when source asks for playing or the frame already plays,
  // else seeks there stopped.
  int PlaySeek(int source, bool setRange, int beginMs, int endMs);
  // What to do at a paragraph's end (NmSetting::kPrgpEnd_*): the setting,
  // asked in a box when the setting says so or the end was not reached by
  // playing.
  int PrgpEndChoice(int source);
  // The paragraph's end by PrgpEndChoice: the next paragraph, the same again
  // or a stop.
  int ProcPrgpFinished(int source);
  int PrgpNext(int source);
  int PrgpReplay(int source);
  // The material's end by the setting: back to the beginning, playing or
  // stopped, asked in a box when the setting says so or the end was reached
  // by playing.
  int ProcMtrlFinished(int source);
  int SeekToMtrlBeginWhenMtrlFinished(bool stopped);
  // Plays beginMs..endMs from the material's beginning, or seeks there when
  // stopped or the playing fails (then -1).
  int PlayFromMtrlBegin(bool stopped, int beginMs, int endMs);
  // The mode's position saved in the history, 0 when none.
  int LastPos() const;
  // The paragraph holding ms (its time range), else 0.
  int PrgpAtMs(int ms) const;

  NmSettingPlayCtrl::ISettingPlayCtrlBase* mPlayCtrlSet = nullptr;
  NmPlayCtrl::IPlayCtrlBase* mMachine = nullptr;
  NmPlay::NmThumbnail::WThumbnailLrnBase* mStrip = nullptr;
  const int m_ModeIndx;
  const char* const m_LogName;
  int m_State = kFrame_NoMtrl;
};

}  // namespace NmPlayMtrl
