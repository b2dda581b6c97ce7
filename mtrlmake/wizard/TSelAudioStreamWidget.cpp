#include "mtrlmake/wizard/TSelAudioStreamWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <chrono>
#include <thread>

#include "foundation/thread/win32Thread.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/libs/CreationErrorTexts.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {
constexpr int kChunk = 2048;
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
    const QSignalBlocker blockBox(mBoxAudioIndx);
    const QSignalBlocker blockBar(mTrackBarPlay);
    mBoxAudioIndx->clear();
    for (int i = 0; i < count; ++i) mBoxAudioIndx->addItem(QString::number(i));
    mTrackBarPlay->setRange(0, int(durationS));
    mTrackBarPlay->setValue(0);
  }
  mBoxAudioIndx->setCurrentIndex(-1);
  mBoxAudioIndx->setCurrentIndex(0);
  SetButtons(false);
}

void TSelAudioStreamWidget::ClearSource() {
  StopPreview();
  mProvider = nullptr;
  mAudioOut = nullptr;
  mValid = false;
  const QSignalBlocker blockBox(mBoxAudioIndx);
  mBoxAudioIndx->clear();
  mBttnStart->setEnabled(false);
  mBttnStop->setEnabled(false);
}

int TSelAudioStreamWidget::SelectedStream() const { return mBoxAudioIndx->currentIndex(); }

void TSelAudioStreamWidget::SetButtons(bool playing) {
  mBttnStart->setEnabled(!playing && mProvider && mAudioOut && mValid);
  mBttnStop->setEnabled(playing);
}

void TSelAudioStreamWidget::mBoxAudioIndx_currentIndexChanged(int index) {
  if (!mProvider || index < 0) return;
  const bool playing = mWorker != nullptr;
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
  if (playing && mValid) mBttnStart_clicked();
}

void TSelAudioStreamWidget::mTrackBarPlay_valueChanged(int) {
  if (!mWorker) return;
  StopPreview();
  mBttnStart_clicked();
}

void TSelAudioStreamWidget::mBttnStart_clicked() {
  if (!mProvider || !mAudioOut || !mValid || mWorker) return;
  int rate = 0, channels = 0, bits = 0;
  if (mProvider->GetOutputFormat(&rate, &channels, &bits) != 0 ||
      mAudioOut->Open(rate, channels, bits, 200, 200) != 0) {
    mLabelMsg->setText(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Unexpected error!")));
    return;
  }
  const int posS = mTrackBarPlay->value();
  mProvider->Seek(posS);
  mAudioOut->Start(posS * 1000);
  mFeedFailed = false;
  mPlayState = kPlay_Playing;
  mWorker = std::make_unique<NmThread::win32Thread>();
  if (!mWorker->Start(&TSelAudioStreamWidget::FeedProc, this)) {
    mWorker.reset();
    mPlayState = kPlay_Idle;
    mAudioOut->Stop();
    mLabelMsg->setText(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Unexpected error!")));
    return;
  }
  SetButtons(true);
  mTimerProgress.start();
}

void TSelAudioStreamWidget::mBttnStop_clicked() { StopPreview(); }

void TSelAudioStreamWidget::StopPreview() {
  if (!mWorker) return;
  mPlayState = kPlay_StopRequested;
  EndWorker();
}

void TSelAudioStreamWidget::EndWorker() {
  mWorker->Wait();
  mWorker.reset();
  mPlayState = kPlay_Ended;
  mTimerProgress.stop();
  if (mAudioOut) mAudioOut->Stop();
  if (mFeedFailed) mLabelMsg->setText(Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Unexpected error!")));
  SetButtons(false);
}

void TSelAudioStreamWidget::mTimerProgress_Tick() {
  if (!mWorker) {
    mTimerProgress.stop();
    return;
  }
  if (mPlayState == kPlay_Ended) {
    EndWorker();
    return;
  }
  const QSignalBlocker block(mTrackBarPlay);
  mTrackBarPlay->setValue(mAudioOut->GetPosMs() / 1000);
}

void TSelAudioStreamWidget::FeedProc(void* self) { static_cast<TSelAudioStreamWidget*>(self)->Feed(); }

void TSelAudioStreamWidget::Feed() {
  char buffer[kChunk];
  while (mPlayState == kPlay_Playing) {
    if (mAudioOut->GetFreeSize() <= kChunk) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    const int n = mProvider->Read(buffer, kChunk);
    if (n < 0) mFeedFailed = true;
    if (n <= 0) break;
    mAudioOut->Write(buffer, n);
  }
  // Let what is queued be heard before the end is reported.
  while (mPlayState == kPlay_Playing && !mFeedFailed && mAudioOut->IsPlaying())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int playing = kPlay_Playing;
  mPlayState.compare_exchange_strong(playing, kPlay_Ended);
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
