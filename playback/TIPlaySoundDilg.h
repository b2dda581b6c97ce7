#pragma once
// The intensive-listening frame's player: IPlaySoundDilg over an owned
// TPlaySoundDilg, whose two signals it re-emits.

#include <QObject>

#include "playback/IPlaySoundLrn.h"
#include "playback/TPlaySoundDilg.h"

namespace NmPlaySound {

class TIPlaySoundDilg : public QObject, public IPlaySoundDilg {
  Q_OBJECT

 public:
  explicit TIPlaySoundDilg(QObject* parent = nullptr);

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
  // Takes an ISettingPlayCtrlDilg; any other object is refused with -1.
  int iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlBase* ctrl) override;

  TPlaySoundDilg& Player() { return m_Player; }

 signals:
  void sigPlayPosChanged(int a_PosMs);
  void sigPlayEnded();

 private:
  TPlaySoundDilg m_Player;
};

}  // namespace NmPlaySound
