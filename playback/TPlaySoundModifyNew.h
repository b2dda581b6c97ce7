#pragma once
// Plays a range for the modification editors and reports the position every
// 20 ms (sigPosChanged). At the range's end it pauses the file player and
// emits sigPlayEnded; with an open end (-1) it ends when the file player stops
// by itself. States 0 to 2 of EPlayState. Deleting it terminates it.

#include <QObject>
#include <QString>
#include <QTimer>

#include "playback/CPlaySoundCore.h"

namespace NmPlaySound {

class TPlaySoundModifyNew : public QObject, public CPlaySoundCore {
  Q_OBJECT

 public:
  explicit TPlaySoundModifyNew(QObject* parent = nullptr);
  ~TPlaySoundModifyNew() override;

  // Initialize, Terminate, SetVolume, GetVolume, OpenFile and CloseFile: CPlaySoundCore.
  virtual int Play(int beginMs, int endMs);
  int Stop() override;
  virtual int Pause();
  virtual int Resume();

 signals:
  void sigPlayEnded();
  void sigPosChanged(int aPosMS);

 private slots:
  void m_TimerCheckDilgEnd_timeout();

 private:
  QTimer m_TimerCheckDilgEnd;
};

}  // namespace NmPlaySound
