/*
 * Joins a waveform display and a memory player that are fed the same PCM, and keeps the display's
 * play line on the player's position. SetFormat, Reset and Clear act on both stores together, and
 * AddData copies each chunk into both. Play starts the player and a single-shot 20 ms timer. Each
 * tick moves the line and re-arms the timer while the player is busy. Stop, or the first tick that
 * finds the player idle, removes the line.
 */
#include "playback/imitate/FAudioDrawPlay.h"

#include <QHBoxLayout>
#include <QTimer>

#include "display/waveform/CAudioDrawColumns.h"
#include "display/waveform/FAudioDraw.h"
#include "widgets/TVrkSlider.h"

namespace NmPlaySound {

using NmDisplayAudio::NmComm::CAudioDrawColumns;
using NmDisplayAudio::NmComm::FAudioDraw;

FAudioDrawPlay::FAudioDrawPlay(QWidget* parent, CMemPlayer::AudioOutFactory factory)
    : QWidget(parent),
      mAudioDraw(new FAudioDraw(this)),
      mSliderTimeScale(new UIBase::TVrkSlider(this)),
      mPlayPosTimer(new QTimer(this)),
      m_Player(std::move(factory)) {
  mSliderTimeScale->SetOrientation(Qt::Vertical);
  mSliderTimeScale->SetMinimum(20);
  mSliderTimeScale->SetMaximum(100);
  // The value is set before the slider's signal is connected below, so no slot runs here; the next
  // line gives the display the matching scale directly.
  mSliderTimeScale->SetValue(50);
  mAudioDraw->SetScale(CAudioDrawColumns::ScaleForSlider(50));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mAudioDraw, 1);
  layout->addWidget(mSliderTimeScale);
  // Single-shot and re-armed only while the player is busy, so polling ends by itself when
  // playback runs out.
  mPlayPosTimer->setSingleShot(true);
  mPlayPosTimer->setInterval(20);
  connect(mPlayPosTimer, &QTimer::timeout, this, &FAudioDrawPlay::mPlayPosTimer_timeout);
  connect(mSliderTimeScale, &UIBase::TVrkSlider::valueChanged, this,
          &FAudioDrawPlay::mSliderTimeScale_valueChanged);
}

FAudioDrawPlay::~FAudioDrawPlay() { Close(); }

int FAudioDrawPlay::SetFormat(int rate, int channels, int bits) {
  mAudioDraw->SetFormat(rate, channels, bits);
  // The display gets its format even if the player fails to open, which is why only the player's
  // result is returned.
  return m_Player.Open(rate, channels, bits);
}

void FAudioDrawPlay::Reset(int lengthMs) {
  // Stopping first halts the player and removes the play line before both stores are emptied.
  Stop();
  mAudioDraw->Reset(lengthMs);
  m_Player.ClearData();
}

void FAudioDrawPlay::Clear() {
  Stop();
  mAudioDraw->Clear();
  m_Player.ClearData();
}

void FAudioDrawPlay::AddData(const char* data, int bytes) {
  mAudioDraw->AddData(data, bytes);
  // With no player store, the chunk reaches only the display.
  if (auto* store = m_Player.Data()) store->Write(data, bytes);
}

void FAudioDrawPlay::DrawAll(bool now) { mAudioDraw->DrawAll(now); }

void FAudioDrawPlay::FinishDraw() { mAudioDraw->FinishDraw(); }

void FAudioDrawPlay::Play(int lengthMs) {
  // After a failed start the timer stays off, so no play line is drawn.
  if (m_Player.Start(lengthMs) != 0) return;
  mPlayPosTimer->start();
}

void FAudioDrawPlay::Stop() {
  m_Player.Stop();
  mPlayPosTimer->stop();
  mAudioDraw->RemovePlayLine();
}

void FAudioDrawPlay::Close() {
  Stop();
  m_Player.Close();
}

void FAudioDrawPlay::mPlayPosTimer_timeout() {
  if (m_Player.IsBusy()) {
    mAudioDraw->SeekPlayPos(m_Player.GetPosMs());
    mPlayPosTimer->start();
  } else {
    m_Player.Stop();  // gives the sound device back
    mAudioDraw->RemovePlayLine();
  }
}

void FAudioDrawPlay::mSliderTimeScale_valueChanged(int a_TimeScale) {
  mAudioDraw->SetScale(CAudioDrawColumns::ScaleForSlider(a_TimeScale));
}

}  // namespace NmPlaySound
