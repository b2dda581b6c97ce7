#pragma once
// The forwarding part of the learning adapters: each interface operation goes
// to the like-named operation of the owned inner player.

#include "playback/IPlaySoundLrn.h"

namespace NmPlaySound {

template <class Intf, class Player>
class TIPlaySoundForward : public Intf {
 public:
  int iInitialize() override { return m_Player.Initialize(); }
  int iTerminate() override { return m_Player.Terminate(); }
  int iSetVolume(int volume) override { return m_Player.SetVolume(volume); }
  int iGetVolume() override { return m_Player.GetVolume(); }
  int iOpenFile(const QString& path) override { return m_Player.OpenFile(path); }
  int iCloseFile() override { return m_Player.CloseFile(); }
  int iPlay(int beginMs, int endMs) override { return m_Player.Play(beginMs, endMs); }
  int iSeek(int beginMs, int endMs) override { return m_Player.Seek(beginMs, endMs); }
  int iSetPos(int beginMs, int endMs) override { return m_Player.SetPos(beginMs, endMs); }
  int iStop() override { return m_Player.Stop(); }
  int iPause() override { return m_Player.Pause(); }
  int iResume() override { return m_Player.Resume(); }

  Player& GetPlayer() { return m_Player; }

 protected:
  Player m_Player;
};

}  // namespace NmPlaySound
