#pragma once
// Sound players of the playback engine.
//
// A player turns "play this range of the material's audio file" into calls on
// the sound library's file player and reports back by signals where playback is
// (sigPlayPosChanged / sigPosChanged, ms) and when a range has ended
// (sigPlayEnded). Ranges are milliseconds of the audio file; an end of -1 means
// up to the end of the file.
//
//   TPlaySoundDilg      one dialogue, repeated with pauses between playings
//   TPlaySoundAbsTime   a time range (a paragraph or the whole material)
//   TPlaySoundModifyNew a range for the modification editors
//   TIPlaySoundDilg / TIPlaySoundTime  the learning frames' view of the first two
//
// Operations answer 0, or -1 when the current state does not allow them (above
// all: no open file). Errors of the sound library in OpenFile and Play are shown
// in the error box (foundation/base/ErrorBox.h) and answered as -1.
// The error box is modal and runs its own event loop, in which timers, signals
// and other calls into the player go on: a player shows it with no lock held,
// after its state is consistent.
// Volume: SetVolume sets the sound library's one playback volume, which every
// player and PCM output of the program shares.
// Threads: the event thread only; timers on it drive the players.
// Ownership: the frame that creates a player deletes it; deleting a player that
// is still initialized terminates it. A player owns its library file player,
// made on Initialize by its factory (CPlaySoundCore::SetFilePlayerFactory), by
// default through CAudioDllWrapper::Intf().

#include <QString>

namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
class ISettingPlayCtrlTime;
}  // namespace NmSettingPlayCtrl

namespace NmPlaySound {

// Player states (m_State).
enum EPlayState {
  kPlayState_Stopped = 0,
  kPlayState_Playing = 1,
  kPlayState_Paused = 2,
  kPlayState_Waiting = 3
};

// What a learning frame drives, in a fixed slot order. The play-control
// settings come last, on each kind of player in its own kind, so that no
// player has to find out which kind it was given.
class IPlaySoundLrnBase {
 public:
  virtual int iInitialize() = 0;
  virtual int iTerminate() = 0;
  virtual int iSetVolume(int volume) = 0;
  virtual int iGetVolume() = 0;
  virtual int iOpenFile(const QString& path) = 0;
  virtual int iCloseFile() = 0;
  virtual int iPlay(int beginMs, int endMs) = 0;
  virtual int iSeek(int beginMs, int endMs) = 0;
  virtual int iSetPos(int beginMs, int endMs) = 0;
  virtual int iStop() = 0;
  virtual int iPause() = 0;
  virtual int iResume() = 0;
  virtual ~IPlaySoundLrnBase() = default;
};

class IPlaySoundDilg : public IPlaySoundLrnBase {
 public:
  // The dialogue mode's play-control settings (null: none); not owned, read
  // afresh at each use.
  virtual int iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) = 0;
};

class IPlaySoundTime : public IPlaySoundLrnBase {
 public:
  // The time mode's play-control settings (null: none); not owned, read afresh
  // at each use.
  virtual int iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlTime* ctrl) = 0;
};

}  // namespace NmPlaySound
