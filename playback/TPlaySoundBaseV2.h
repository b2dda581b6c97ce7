#pragma once
// Common part of the learning players: the range, the file player and the
// states of EPlayState. Derived players add the timers that watch the position.
// A derived class's destructor must call Terminate (the base cannot: its timer
// operations are the derived class's).

#include <QObject>
#include <QString>

#include "playback/CPlaySoundCore.h"
#include "playback/IPlaySoundLrn.h"

namespace NmPlaySound {

class TPlaySoundBaseV2 : public QObject, public CPlaySoundCore {
  Q_OBJECT

 public:
  explicit TPlaySoundBaseV2(QObject* parent = nullptr);
  ~TPlaySoundBaseV2() override;

  // Initialize, Terminate, SetVolume, GetVolume, OpenFile and CloseFile: CPlaySoundCore.
  virtual int Play(int beginMs, int endMs);
  virtual int Seek(int beginMs, int endMs);
  virtual int SetPos(int beginMs, int endMs);
  int Stop() override;
  virtual int Pause();
  virtual int Resume();
  virtual int StartTimer() = 0;
  virtual int StopTimer() = 0;

 signals:
  void sigPlayPosChanged(int a_PosMs);
  void sigPlayEnded();

 protected:
  int CurPosMs() const { return GetPosMs(); }
  // Where the sound of the playing that starts now stops: the range's end.
  virtual int EndToArm() const { return m_EndMs; }

  int m_RepeatCount = 0;
};

}  // namespace NmPlaySound
