#pragma once
// What every player holds: the range, the sound library's file player, the
// flags and the state, with the operations that do not depend on how a player
// watches the position. Positions are truncated to ms; library errors are
// logged and shown in the error box.

#include <QString>
#include <mutex>

#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/IPlaySoundLrn.h"

namespace NmPlaySound {

class CPlaySoundCore {
 public:
  int GetState() const { return m_State; }
  // The position heard now, in ms of the file (0 without a file player).
  int GetPosMs() const;
  bool IsCreated() const { return m_Created; }
  bool IsOpened() const { return m_Opened; }

 protected:
  CPlaySoundCore() = default;
  ~CPlaySoundCore();
  CPlaySoundCore(const CPlaySoundCore&) = delete;
  CPlaySoundCore& operator=(const CPlaySoundCore&) = delete;

  // Makes the file player if there is none; -1 when the sound library is not loaded.
  int CoreInitialize(const char* func);
  // Releases the file player; the caller closed the file first.
  void CoreRelease();
  int CoreSetVolume(int volume);
  int CoreGetVolume() const;
  // Opens path in the file player (closed by the caller first); -1 and the box on an error.
  int CoreOpenFile(const QString& path, const char* func);
  // Closes the file of a stopped player.
  void CoreCloseFile();
  void StoreRange(int beginMs, int endMs);
  static double Seconds(int ms) { return ms / 1000.0; }
  static void ReportError(int code, const QString& path, const char* func);

  int m_BeginMs = 0;
  int m_EndMs = -1;
  bool m_RangeSet = false;
  NmDll::NmAudioDll::IAudioFilePlayer* m_Player = nullptr;
  std::mutex m_PlayLock;  // keeps Play and Seek from overlapping
  int m_State = kPlayState_Stopped;
  bool m_Created = false;
  bool m_Opened = false;
};

}  // namespace NmPlaySound
