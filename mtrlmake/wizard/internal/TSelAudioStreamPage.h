#pragma once
// The page that picks the audio stream of the material's media file. A file
// with a single audio stream needs no choice: the page signals it and the
// wizard passes over it. Next stores the chosen stream in the grouping and
// closes the preview and the file; Back closes them too.
// Threads: event thread only (the widget's preview has its own worker).
// Ownership: the page owns the decoder and the audio out; the grouping belongs
// to the wizard.
#include <QWizardPage>
#include <memory>

class QLabel;

namespace NmDll {
namespace NmFFmpeg {
class IFFmpegAudioProvider;
}
namespace NmAudioDll {
class IAudioOut;
}
}  // namespace NmDll

namespace NmMtrlMake {
class CFFmpegCallback_SysLogOnly;
namespace NmCommon {

class IRawStffsGrouping;
class TSelAudioStreamWidget;

class TSelAudioStreamPage : public QWizardPage {
  Q_OBJECT

 public:
  explicit TSelAudioStreamPage(QWidget* parent = nullptr);
  ~TSelAudioStreamPage() override;
  void SetGrouping(IRawStffsGrouping* grouping) { mGrouping = grouping; }
  bool HasOneStream() const { return mOneStream; }
  // Stops the preview and closes the file (leaving the page, closing the wizard).
  void CloseSource();

  void initializePage() override;
  void cleanupPage() override;
  bool validatePage() override;
  bool isComplete() const override;

  TSelAudioStreamWidget* StreamWidget() const { return mSelAudio; }
  QLabel* MessageLabel() const { return mLabelMsg; }

 signals:
  void sigOnlyOneAudioStream();

 public slots:
  void mSelAudio_sigSelAudioValid(bool valid);

 private:
  QString OpenSource();

  IRawStffsGrouping* mGrouping = nullptr;
  NmDll::NmFFmpeg::IFFmpegAudioProvider* mProvider = nullptr;
  NmDll::NmAudioDll::IAudioOut* mAudioOut = nullptr;
  std::unique_ptr<CFFmpegCallback_SysLogOnly> mCallback;
  bool mFileOpen = false;
  bool mOneStream = false;
  TSelAudioStreamWidget* mSelAudio;
  QLabel* mLabelMsg;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
