/*
 * Shows one combo entry per stream of the decoder, a slider in whole seconds, and Start and Stop
 * buttons for a preview run by mFeeder. Choosing an entry calls SelectStream on the decoder and
 * reports the result with sigSelAudioValid. A running preview is stopped before every decoder
 * change and started again afterwards if it had been playing. A one-second timer moves the slider
 * from the feeder's position and ends the preview once the feeder reports its end.
 */
#include "mtrlmake/wizard/internal/TSelAudioStreamWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/libs/CreationErrorTexts.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("TSelAudioStream", text); }
}  // namespace

TSelAudioStreamWidget::TSelAudioStreamWidget(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Choose audio index")), this), 0, 0);
  mBoxAudioIndx = new QComboBox(this);
  grid->addWidget(mBoxAudioIndx, 0, 1);
  mTrackBarPlay = new QSlider(Qt::Horizontal, this);
  grid->addWidget(mTrackBarPlay, 1, 0, 1, 4);
  mBttnStart = new QPushButton(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Start")), this);
  mBttnStop = new QPushButton(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Stop")), this);
  grid->addWidget(mBttnStart, 0, 2);
  grid->addWidget(mBttnStop, 0, 3);
  mLabelMsg = new QLabel(this);
  mLabelMsg->setStyleSheet("color: red");
  mLabelMsg->setWordWrap(true);
  grid->addWidget(mLabelMsg, 2, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  mBttnStart->setEnabled(false);
  mBttnStop->setEnabled(false);
  mTimerProgress.setInterval(1000);
  connect(mBoxAudioIndx, &QComboBox::currentIndexChanged, this,
          &TSelAudioStreamWidget::mBoxAudioIndx_currentIndexChanged);
  connect(mTrackBarPlay, &QSlider::valueChanged, this, &TSelAudioStreamWidget::mTrackBarPlay_valueChanged);
  connect(mBttnStart, &QPushButton::clicked, this, &TSelAudioStreamWidget::mBttnStart_clicked);
  connect(mBttnStop, &QPushButton::clicked, this, &TSelAudioStreamWidget::mBttnStop_clicked);
  connect(&mTimerProgress, &QTimer::timeout, this, &TSelAudioStreamWidget::mTimerProgress_Tick);
}

TSelAudioStreamWidget::~TSelAudioStreamWidget() { StopPreview(); }

void TSelAudioStreamWidget::SetSource(NmDll::NmFFmpeg::IFFmpegAudioProvider* provider,
                                      NmDll::NmAudioDll::IAudioOut* out, int count, double durationS) {
  StopPreview();
  mProvider = provider;
  mAudioOut = out;
  mLabelMsg->clear();
  {
    // Signals are blocked while filling, so no stream is selected on a half-built list. The slider
    // range truncates: 95.7 s gives 0 to 95.
    const QSignalBlocker blockBox(mBoxAudioIndx);
    const QSignalBlocker blockBar(mTrackBarPlay);
    mBoxAudioIndx->clear();
    for (int i = 0; i < count; ++i) mBoxAudioIndx->addItem(QString::number(i));
    mTrackBarPlay->setRange(0, int(durationS));
    mTrackBarPlay->setValue(0);
  }
  // After the blocked refill the combo is already at 0 without any signal. Going through -1, which
  // the handler ignores, forces currentIndexChanged(0) and so SelectStream(0).
  mBoxAudioIndx->setCurrentIndex(-1);
  mBoxAudioIndx->setCurrentIndex(0);
  SetButtons(false);
}

void TSelAudioStreamWidget::ClearSource() {
  StopPreview();
  mProvider = nullptr;
  mAudioOut = nullptr;
  mValid = false;
  // With the provider already cleared, the block only keeps the clear from emitting -1.
  const QSignalBlocker blockBox(mBoxAudioIndx);
  mBoxAudioIndx->clear();
  mBttnStart->setEnabled(false);
  mBttnStop->setEnabled(false);
}

int TSelAudioStreamWidget::SelectedStream() const { return mBoxAudioIndx->currentIndex(); }

void TSelAudioStreamWidget::SetButtons(bool playing) {
  // Start needs an idle preview, a decoder, an audio out and a valid stream; Stop is enabled only
  // while playing.
  mBttnStart->setEnabled(!playing && mProvider && mAudioOut && mValid);
  mBttnStop->setEnabled(playing);
}

void TSelAudioStreamWidget::mBoxAudioIndx_currentIndexChanged(int index) {
  if (!mProvider || index < 0) return;
  const bool playing = mFeeder.IsActive();
  StopPreview();
  const int rc = mProvider->SelectStream(index);
  mValid = rc == 0;
  if (mValid) {
    mProvider->SetOutputFormat(22050, 2);
    mLabelMsg->clear();
  } else {
    mLabelMsg->setText(NmDll::FfmpegErrorText(rc));
  }
  emit sigSelAudioValid(mValid);
  SetButtons(false);
  // Example: while stream 0 plays, the user picks 1. The preview stops, stream 1 is selected, and
  // playback restarts from the slider position if the selection succeeded.
  if (playing && mValid) mBttnStart_clicked();
}

void TSelAudioStreamWidget::mTrackBarPlay_valueChanged(int) {
  // Only user moves during playback get past this point, since the tick moves the slider with
  // signals blocked. The preview restarts at the new position.
  if (!mFeeder.IsActive()) return;
  StopPreview();
  mBttnStart_clicked();
}

void TSelAudioStreamWidget::mBttnStart_clicked() {
  if (!mProvider || !mAudioOut || !mValid || mFeeder.IsActive()) return;
  if (!mFeeder.Start(mProvider, mAudioOut, mTrackBarPlay->value())) {
    mLabelMsg->setText(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Unexpected error!")));
    return;
  }
  SetButtons(true);
  mTimerProgress.start();
}

void TSelAudioStreamWidget::mBttnStop_clicked() { StopPreview(); }

void TSelAudioStreamWidget::StopPreview() {
  if (!mFeeder.IsActive()) return;
  EndPreview();
}

// Serves both Stop and an end seen by the tick. A failure reported by the feeder replaces the
// message.
void TSelAudioStreamWidget::EndPreview() {
  mFeeder.Stop();
  mTimerProgress.stop();
  if (mFeeder.Failed()) mLabelMsg->setText(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Unexpected error!")));
  SetButtons(false);
}

void TSelAudioStreamWidget::mTimerProgress_Tick() {
  if (!mFeeder.IsActive()) {
    mTimerProgress.stop();
    return;
  }
  if (mFeeder.HasEnded()) {
    EndPreview();
    return;
  }
  const QSignalBlocker block(mTrackBarPlay);
  // Example: a position of 12345 ms puts the slider at 12.
  mTrackBarPlay->setValue(mFeeder.PosMs() / 1000);
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
