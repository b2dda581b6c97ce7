#pragma once
// Choice of the audio stream of a media file, with a preview: the chosen
// stream is decoded from the slider's position and played through the sound
// library's audio out by the preview feeder (playback/CPreviewFeeder.h).
//
// Threads: event thread only; the feeder's worker is the only other thread. A
// failure of the worker is read from the feeder by the 1 s tick after it ended.
// Ownership: the decoder and the audio out belong to the page and must outlive
// the preview (the page stops it first).
#include <QTimer>
#include <QWidget>

#include "playback/CPreviewFeeder.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace NmDll {
namespace NmFFmpeg {
class IFFmpegAudioProvider;
}
namespace NmAudioDll {
class IAudioOut;
}
}  // namespace NmDll

namespace NmMtrlMake {
namespace NmCommon {

class TSelAudioStreamWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPlay_Idle = NmPlaySound::CPreviewFeeder::kPlay_Idle;
  static constexpr int kPlay_Playing = NmPlaySound::CPreviewFeeder::kPlay_Playing;
  static constexpr int kPlay_StopRequested = NmPlaySound::CPreviewFeeder::kPlay_StopRequested;
  static constexpr int kPlay_Ended = NmPlaySound::CPreviewFeeder::kPlay_Ended;

  explicit TSelAudioStreamWidget(QWidget* parent = nullptr);
  ~TSelAudioStreamWidget() override;

  // Lists streams 0 to count-1 of the open decoder and selects stream 0; the
  // audio out may be null (no preview then).
  void SetSource(NmDll::NmFFmpeg::IFFmpegAudioProvider* provider, NmDll::NmAudioDll::IAudioOut* out,
                 int count, double durationS);
  // Forgets the source after stopping the preview.
  void ClearSource();
  void StopPreview();
  int SelectedStream() const;
  bool IsValid() const { return mValid; }
  int PlayState() const { return mFeeder.PlayState(); }

  QComboBox* StreamBox() const { return mBoxAudioIndx; }
  QSlider* TrackBar() const { return mTrackBarPlay; }
  QPushButton* StartButton() const { return mBttnStart; }
  QPushButton* StopButton() const { return mBttnStop; }
  QLabel* MessageLabel() const { return mLabelMsg; }

 signals:
  void sigSelAudioValid(bool valid);

 public slots:
  void mBoxAudioIndx_currentIndexChanged(int index);
  void mTrackBarPlay_valueChanged(int value);
  void mBttnStart_clicked();
  void mBttnStop_clicked();
  void mTimerProgress_Tick();

 private:
  void EndPreview();
  void SetButtons(bool playing);

  NmDll::NmFFmpeg::IFFmpegAudioProvider* mProvider = nullptr;
  NmDll::NmAudioDll::IAudioOut* mAudioOut = nullptr;
  NmPlaySound::CPreviewFeeder mFeeder;
  bool mValid = false;
  QComboBox* mBoxAudioIndx;
  QSlider* mTrackBarPlay;
  QPushButton* mBttnStart;
  QPushButton* mBttnStop;
  QLabel* mLabelMsg;
  QTimer mTimerProgress;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
