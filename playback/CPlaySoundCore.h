#pragma once
// What every player holds: the range, the file player, the flags and the state,
// with the operations that do not depend on how a player watches the position:
// Initialize, Terminate, SetVolume, GetVolume, OpenFile and CloseFile (the
// contracts of IPlaySoundLrn.h). Positions are truncated to ms; library errors
// are logged and shown in the error box, with no lock held.
// A player hands each range's end to the file player (ArmEnd), which silences
// the sound there to the sample; the player's timers only notice the end.
//
// The file player comes from a factory, by default the sound library's
// (CAudioDllWrapper::Intf()->CreateFilePlayer); the player calls its Init at
// once and releases it with Release(1) on Terminate.

#include <QString>
#include <functional>
#include <mutex>
#include <string>

#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/IPlaySoundLrn.h"

namespace NmPlaySound {

class CPlaySoundCore {
 public:
  using FilePlayerFactory = std::function<NmDll::NmAudioDll::IAudioFilePlayer*()>;

  // Where the next Initialize takes its file player from; an empty factory
  // restores the sound library's.
  void SetFilePlayerFactory(FilePlayerFactory factory);

  virtual int Initialize();
  virtual int Terminate();
  virtual int SetVolume(int volume);
  virtual int GetVolume();
  virtual int OpenFile(const QString& path);
  virtual int CloseFile();
  // Stops playing and the player's timers; CloseFile and Terminate use it.
  virtual int Stop() = 0;

  int GetState() const { return m_State; }
  // The position heard now, in ms of the file (0 without a file player).
  int GetPosMs() const;
  bool IsCreated() const { return m_Created; }
  bool IsOpened() const { return m_Opened; }

 protected:
  // className: the player's qualified name, for the debug log.
  explicit CPlaySoundCore(const char* className);
  virtual ~CPlaySoundCore();
  CPlaySoundCore(const CPlaySoundCore&) = delete;
  CPlaySoundCore& operator=(const CPlaySoundCore&) = delete;

  void StoreRange(int beginMs, int endMs);
  // Hands an end to the file player, which silences the output from there on
  // (-1 clears it). The file player's SetPos clears it too: arm after it.
  void ArmEnd(int endMs);
  static double Seconds(int ms) { return ms / 1000.0; }
  // The file player's schedule: after the range in force ends, silenceMs of
  // silence (counted in the file's frames), then beginMs..endMs (-1: to the
  // file's end), switched by the sound library to the frame.
  void ScheduleStep(int silenceMs, int beginMs, int endMs);
  // Drops a step not taken and the silence of one taken; answers the steps whose
  // range the library has begun to play since the last seek.
  int ClearSteps() { return m_Player->ClearNextStep(); }
  // The steps whose range has begun to be heard since the last seek.
  int StepsHeard() const { return m_Player->GetStepsHeard(); }
  // Logs the code and shows its box. Call it with no lock held: the box is
  // modal and runs an event loop, in which the player's timers go on.
  void ReportError(int code, const QString& path, const char* operation) const;
  // The qualified name of an operation, for the debug log.
  std::string FuncName(const char* operation) const;

  int m_BeginMs = 0;
  int m_EndMs = -1;
  bool m_RangeSet = false;
  NmDll::NmAudioDll::IAudioFilePlayer* m_Player = nullptr;
  std::mutex m_PlayLock;  // keeps Play and Seek from overlapping; never held while a box is shown
  int m_State = kPlayState_Stopped;
  bool m_Created = false;
  bool m_Opened = false;

 private:
  void ReleasePlayer();

  const char* m_ClassName;
  FilePlayerFactory m_Factory;
};

}  // namespace NmPlaySound
