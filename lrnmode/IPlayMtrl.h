#pragma once
// The material-playing frames as their learning mode drives them. A frame is
// the control panel of a mode: play buttons, track bar, thumbnail strip,
// volume and the mode's play-control combo boxes. It owns a play-control
// machine and a sound player, turns every button, hotkey, click and end of
// playing into a decision of the machine and carries it out on the player.
//
//   IPlayMtrlDilgBase  intensive listening, imitation (by dialogues)
//   IPlayMtrlTimeBase  extensive listening (by milliseconds)
//
// Lifecycle: SetMtrl and SetSetting once, then dActivate; dOpenMtrl and
// dCloseMtrl as materials open and close; dDeActivate when the mode is left.
// Ownership: material and settings stay the caller's and outlive the frame.
// Threads: event thread only.
// Results: 0, or -1 when the frame's state does not allow the operation
// (nothing is changed then).

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmPlayMtrl {

// Frame states.
enum EFrameState {
  kFrame_NoMtrl = 0,   // no material
  kFrame_NoAudio = 1,  // material open, its audio file could not be opened
  kFrame_Stopped = 2,
  kFrame_Playing = 3,
  kFrame_Paused = 4
};

// Sources of a decision (the first argument of ProcPlayCtrl).
enum EPlayCtrlSrc {
  kSrc_SeekByMode = 0,      // the mode seeks without playing
  kSrc_SeekByModePlay = 1,  // the mode seeks and plays
  kSrc_MtrlOpened = 2,
  kSrc_Button = 3,    // a play button or hotkey
  kSrc_TrackBar = 4,  // the track bar or the thumbnail strip
  kSrc_PlayEnded = 5  // the player reported the end
};

// The play buttons; the dialogue bar uses 0 to 10, the time bar 0 to 4 and 11 to 16.
enum EnPlayBttn {
  kBttn_Play = 0,
  kBttn_Pause = 1,
  kBttn_Stop = 2,
  kBttn_BwdPrgp = 3,
  kBttn_FwdPrgp = 4,
  kBttn_DilgMtrlBegin = 5,
  kBttn_DilgEnd = 6,
  kBttn_DilgPrgpBegin = 7,
  kBttn_DilgPrgpEnd = 8,
  kBttn_BwdDilg = 9,
  kBttn_FwdDilg = 10,
  kBttn_TimeMtrlBegin = 11,
  kBttn_TimeEnd = 12,
  kBttn_TimePrgpBegin = 13,
  kBttn_TimePrgpEnd = 14,
  kBttn_Bwd5S = 15,
  kBttn_Fwd5S = 16
};

class IPlayMtrlBase {
 public:
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) = 0;
  // The frame takes its mode's play-control section.
  virtual void SetSetting(NmSetting::ISetting* setting) = 0;
  virtual void dActivate() = 0;
  virtual void dDeActivate() = 0;
  virtual int dOpenMtrl() = 0;
  virtual int dCloseMtrl() = 0;
  virtual int fCtrlStop() = 0;
  // True when the key is one of the frame's hotkeys.
  virtual bool KeyPress(QKeyEvent* event) = 0;
  virtual int GetFrameState() const = 0;
  virtual ~IPlayMtrlBase() = default;
};

class IPlayMtrlDilgBase : public IPlayMtrlBase {
 public:
  virtual int GetCurDilgIndx() const = 0;
  // Goes to dialogue index (the learner clicked it in the script view); plays
  // it when play is true.
  virtual int SeekTo(int index, bool play) = 0;
};

class IPlayMtrlTimeBase : public IPlayMtrlBase {
 public:
  virtual int GetCurPosMs() const = 0;
  virtual int SeekToMs(int ms, bool play) = 0;
};

}  // namespace NmPlayMtrl
