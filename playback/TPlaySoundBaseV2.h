#pragma once
// Common part of the learning players: the range, the file player and the
// states of EPlayState. Derived players add the timers that watch the position.
// A derived class's destructor must call Terminate (the base cannot: its timer
// operations are the derived class's).

#include <QObject>
#include <QString>
#include <mutex>

#include "playback/CFilePlayerHost.h"
#include "playback/IPlaySoundLrn.h"

namespace NmPlaySound {

class TPlaySoundBaseV2 : public QObject {
  Q_OBJECT

 public:
  explicit TPlaySoundBaseV2(QObject* parent = nullptr);
  ~TPlaySoundBaseV2() override;

  virtual int Initialize();
  virtual int Terminate();
  virtual int SetVolume(int volume);
  virtual int GetVolume();
  virtual int OpenFile(const QString& path);
  virtual int CloseFile();
  virtual int Play(int beginMs, int endMs);
  virtual int Seek(int beginMs, int endMs);
  virtual int SetPos(int beginMs, int endMs);
  virtual int Stop();
  virtual int Pause();
  virtual int Resume();
  virtual int StartTimer() = 0;
  virtual int StopTimer() = 0;

  int GetState() const { return m_State; }
  // The position heard now, in ms of the file (0 without a file player).
  int GetPosMs() const { return m_Player.PosMs(); }
  bool IsCreated() const { return m_Created; }
  bool IsOpened() const { return m_Opened; }

 signals:
  void sigPlayPosChanged(int a_PosMs);
  void sigPlayEnded();

 protected:
  int CurPosMs() const { return m_Player.PosMs(); }
  void StoreRange(int beginMs, int endMs);

  int m_BeginMs = 0;
  int m_EndMs = -1;
  bool m_RangeSet = false;
  CFilePlayerHost m_Player;
  std::mutex m_PlayLock;  // keeps Play and Seek from overlapping
  int m_RepeatCount = 0;
  int m_State = kPlayState_Stopped;
  bool m_Created = false;
  bool m_Opened = false;
  QString m_Path;
};

}  // namespace NmPlaySound
