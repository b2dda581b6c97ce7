#pragma once
// Choice of the audio stream of a media file, with a preview: the chosen
// stream is decoded from the slider's position and played through the sound
// library's audio out.
//
// Threads: the preview's feeder is a worker thread that reads the decoder and
// writes the audio out; everything else runs on the event thread. The play
// state (0 idle, 1 playing, 2 stop requested, 3 ended) is written by the event
// thread and read by the worker before every read; the worker sets 3 itself
// when the sound ends or fails. StopPreview waits for the worker. A failure of
// the worker is handed to the event thread through a flag read by the 1 s tick.
// Ownership: the decoder and the audio out belong to the page and must outlive
// the preview (the page stops it first).
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>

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
namespace NmThread {
class win32Thread;
}

namespace NmMtrlMake {
namespace NmCommon {

class TSelAudioStreamWidget : public QWidget {
  Q_OBJECT

 public:
  enum EPlayState { kPlay_Idle = 0, kPlay_Playing, kPlay_StopRequested, kPlay_Ended };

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
  int PlayState() const { return mPlayState.load(); }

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
  static void FeedProc(void* self);
  void Feed();
  void EndWorker();
  void SetButtons(bool playing);

  NmDll::NmFFmpeg::IFFmpegAudioProvider* mProvider = nullptr;
  NmDll::NmAudioDll::IAudioOut* mAudioOut = nullptr;
  std::unique_ptr<NmThread::win32Thread> mWorker;
  std::atomic<int> mPlayState{kPlay_Idle};
  std::atomic<bool> mFeedFailed{false};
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
