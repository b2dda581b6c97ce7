#pragma once
// The volume control of the players and the recorder: a mute button with a
// 0..255 slider. sigVolumeChanged reports the volume the learner chose: the
// slider's value when it is moved, 0 on muting, the slider's value again on
// unmuting; SetVolume never reports. Images come from the data folder's
// "images/".
// Threads: event thread only.

#include <QWidget>

class QToolButton;

namespace UIBase {

class QVrkSlider;

class TSoundVolume : public QWidget {
  Q_OBJECT
 public:
  enum EnKind { kKind_Sound = 0, kKind_Micro = 1 };

  // kind: kKind_Sound or kKind_Micro (the button's images); vertical: the
  // button above a vertical slider, otherwise side by side.
  TSoundVolume(QWidget* parent, int kind, bool vertical);

  // Sets the slider without sigVolumeChanged.
  void SetVolume(int v);
  int GetVolume() const;
  bool IsMuted() const { return m_Muted; }
  // Frame states 2 to 4 (stopped, playing, paused) enable the control, others
  // disable it. While muted the slider stays disabled and only the button
  // follows the state, so the learner can always unmute.
  void SetState(int frameState);

  QToolButton* Button() const { return mBttnVolume; }
  QVrkSlider* Slider() const { return mSliderVolume; }

 signals:
  void sigVolumeChanged(int volume);

 private slots:
  void mSliderVolume_valueChanged(int value);
  void mBttnVolume_clicked();
  void mSliderVolume_sigSliderClickedGetFocus();

 private:
  QString ImagePath(bool muted) const;

  QToolButton* mBttnVolume;
  QVrkSlider* mSliderVolume;
  int m_Kind;
  bool m_SetByProgram = false;
  bool m_Muted = false;
};

}  // namespace UIBase
