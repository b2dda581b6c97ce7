#pragma once
// The sound library's file player as the players hold it: made on Create,
// released on Destroy, positions in ms, library errors shown in the error box.

#include <QString>

#include "medialibs/include/AudioObjectsIntf.h"

namespace NmPlaySound {

class CFilePlayerHost {
 public:
  CFilePlayerHost() = default;
  ~CFilePlayerHost();
  CFilePlayerHost(const CFilePlayerHost&) = delete;
  CFilePlayerHost& operator=(const CFilePlayerHost&) = delete;

  // Makes the file player and runs its Init. 0, or -1 when the sound library is
  // not loaded.
  int Create(const char* func);
  // Uninit and Release; nothing when there is none.
  void Destroy();
  bool Exists() const { return m_Player != nullptr; }
  NmDll::NmAudioDll::IAudioFilePlayer* operator->() const { return m_Player; }

  // The position heard now, truncated to ms; 0 without a player.
  int PosMs() const;
  // Seconds of a range bound.
  static double Seconds(int ms) { return ms / 1000.0; }
  // Logs a library error under func and shows its box (%1 = path).
  static void ReportError(int code, const QString& path, const char* func);

 private:
  NmDll::NmAudioDll::IAudioFilePlayer* m_Player = nullptr;
};

}  // namespace NmPlaySound
