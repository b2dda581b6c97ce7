#pragma once
// A waveform display with its own PCM player: the waveform (FAudioDraw), a
// vertical time-scale slider (20..100, start 50) and a CMemPlayer playing the
// same PCM. While it plays, a 20 ms timer moves the play line to the player's
// position; the line goes when the player is done or stopped.
// Threads: event thread, except AddData (any thread: it only appends to the
// display's and the player's stores, which have their own locks).
// Ownership: owns the display, the slider and the player; Close (or the
// destructor) closes the player, which must happen while the sound library is
// loaded.

#include <QWidget>

#include "playback/CMemPlayer.h"

class QTimer;

namespace UIBase {
class TVrkSlider;
}
namespace NmDisplayAudio::NmComm {
class FAudioDraw;
}

namespace NmPlaySound {

class FAudioDrawPlay : public QWidget {
  Q_OBJECT
 public:
  explicit FAudioDrawPlay(QWidget* parent = nullptr,
                          CMemPlayer::AudioOutFactory factory = CMemPlayer::AudioOutFactory());
  ~FAudioDrawPlay() override;

  // A new store for the display and an open player of this format. 0, or the
  // player's error (the display still works).
  int SetFormat(int rate, int channels, int bits);
  // Empties both stores; the display shows lengthMs across its width.
  void Reset(int lengthMs);
  void Clear();
  void AddData(const char* data, int bytes);
  void DrawAll(bool now);
  void FinishDraw();
  // Plays the store; lengthMs >= 0: only its first lengthMs, counted in frames.
  void Play(int lengthMs = -1);
  void Stop();
  bool IsPlaying() { return m_Player.IsBusy(); }
  // Whether the player was heard up to ms from its start, or plays no more.
  bool HeardTo(int ms) { return !m_Player.IsBusy() || m_Player.GetPosMs() >= ms; }
  void Close();

  NmDisplayAudio::NmComm::FAudioDraw* Display() const { return mAudioDraw; }
  UIBase::TVrkSlider* TimeScaleSlider() const { return mSliderTimeScale; }
  CMemPlayer& Player() { return m_Player; }

 private slots:
  void mPlayPosTimer_timeout();
  void mSliderTimeScale_valueChanged(int a_TimeScale);

 private:
  NmDisplayAudio::NmComm::FAudioDraw* mAudioDraw;
  UIBase::TVrkSlider* mSliderTimeScale;
  QTimer* mPlayPosTimer;
  CMemPlayer m_Player;
};

}  // namespace NmPlaySound
