#pragma once
// Plays a range for the modification editors and reports the position every
// 20 ms (sigPosChanged). At the range's end it pauses the file player and
// emits sigPlayEnded; with an open end (-1) it ends when the file player stops
// by itself. States 0 to 2 of EPlayState. Deleting it terminates it.

#include <QObject>
#include <QString>
#include <QTimer>
#include <mutex>

#include "playback/CFilePlayerHost.h"
#include "playback/IPlaySoundLrn.h"

namespace NmPlaySound {

class TPlaySoundModifyNew : public QObject {
  Q_OBJECT

 public:
  explicit TPlaySoundModifyNew(QObject* parent = nullptr);
  ~TPlaySoundModifyNew() override;

  virtual int Initialize();
  virtual int Terminate();
  virtual int SetVolume(int volume);
  virtual int GetVolume();
  virtual int OpenFile(const QString& path);
  virtual int CloseFile();
  virtual int Play(int beginMs, int endMs);
  virtual int Stop();
  virtual int Pause();
  virtual int Resume();

  int GetState() const { return m_State; }
  int GetPosMs() const { return m_Player.PosMs(); }

 signals:
  void sigPlayEnded();
  void sigPosChanged(int aPosMS);

 private slots:
  void m_TimerCheckDilgEnd_timeout();

 private:
  int m_BeginMs = 0;
  int m_EndMs = -1;
  bool m_RangeSet = false;
  CFilePlayerHost m_Player;
  std::mutex m_PlayLock;
  int m_State = kPlayState_Stopped;
  bool m_Created = false;
  bool m_Opened = false;
  QTimer m_TimerCheckDilgEnd;
};

}  // namespace NmPlaySound
