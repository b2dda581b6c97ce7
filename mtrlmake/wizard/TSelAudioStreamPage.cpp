/*
 * Opens the grouping's first media file with an FFmpeg audio provider and lets
 * TSelAudioStreamWidget pick its audio stream. The provider, its callback and the audio out are
 * created on the first visit and kept until the page is destroyed. The file itself is opened in
 * initializePage and closed through CloseSource by cleanupPage, validatePage and the destructor.
 * With one stream the page is complete at once and emits sigOnlyOneAudioStream; otherwise
 * completion follows the widget's validity signal.
 */
#include "mtrlmake/wizard/internal/TSelAudioStreamPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/IRawStffsGrouping.h"
#include "mtrlmake/libs/FFmpegCallback.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamWidget.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {
const char* const kInitFunc = "NmMtrlMake::NmCommon::TSelAudioStreamPage::initializePage";
const char* const kCloseFunc = "NmMtrlMake::NmCommon::TSelAudioStreamPage::CloseSource";
QString Tr(const char* text) { return QCoreApplication::translate("TSelAudioStream", text); }
void Log(int level, const char* func, const char* text) {
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_MtrlMake, 0, func, "%s", text);
}
}  // namespace

TSelAudioStreamPage::TSelAudioStreamPage(QWidget* parent) : QWizardPage(parent) {
  setTitle(
      QCoreApplication::translate("TSelAudioStreamPage",
                                  "Choose the audio track when the multimedia file have more than one audio "
                                  "track."));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo3.png"));
  auto* layout = new QVBoxLayout(this);
  mSelAudio = new TSelAudioStreamWidget(this);
  mLabelMsg = new QLabel(this);
  mLabelMsg->setStyleSheet("color: red");
  mLabelMsg->setWordWrap(true);
  layout->addWidget(mSelAudio);
  layout->addWidget(mLabelMsg);
  layout->addStretch(1);
  connect(mSelAudio, &TSelAudioStreamWidget::sigSelAudioValid, this,
          &TSelAudioStreamPage::mSelAudio_sigSelAudioValid);
}

TSelAudioStreamPage::~TSelAudioStreamPage() {
  // The preview is stopped and the file closed before the audio out and the provider they use are
  // released.
  CloseSource();
  if (mAudioOut) {
    mAudioOut->Uninit();
    mAudioOut->Release(1);
  }
  if (mProvider) mProvider->Destroy();
}

void TSelAudioStreamPage::initializePage() {
  // Closes any file left open from an earlier visit. An empty failure text clears the message.
  CloseSource();
  mOneStream = false;
  const QString failure = OpenSource();
  mLabelMsg->setText(failure);
  emit completeChanged();
  // Emitted only after a successful open with exactly one stream.
  if (failure.isEmpty() && mOneStream) emit sigOnlyOneAudioStream();
}

QString TSelAudioStreamPage::OpenSource() {
  if (!mProvider) {
    Log(NmDbg::kLvl_Info, kInitFunc, "Create FFmpeg audio provider.\n");
    mProvider = NmDll::NmFFmpeg::CFfmpegAudioWrapper::CreateAudioProvider();
    if (!mProvider) return Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Cannot create audio provider"));
    mCallback = std::make_unique<CFFmpegCallback_SysLogOnly>();
    mProvider->SetCallback(mCallback.get());
  }
  QString media;
  if (mGrouping) mGrouping->GetMediaFile(0, media);
  if (media.isEmpty()) return Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Donot have input multimedia file!"));
  if (mProvider->OpenFile(QFile::encodeName(media).constData()) != 0)
    return Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Open multimedia file error!"));
  // Marked open right after opening, so CloseSource closes the file even when the track check
  // below fails.
  mFileOpen = true;
  if (mProvider->GetDecodableTrackCount() <= 0)
    return Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Donot have decodable audio track in this file!"));

  QString note;
  if (!mAudioOut) {
    Log(NmDbg::kLvl_Info, kInitFunc, "Create Audio Out.\n");
    const auto* intf = NmDll::NmAudioDll::CAudioDllWrapper::Intf();
    mAudioOut = intf ? intf->CreateAudioOut() : nullptr;
    // An audio out whose Init fails is released; the page still works without it, only the preview
    // is unavailable.
    if (mAudioOut && mAudioOut->Init() != 0) {
      mAudioOut->Release(1);
      mAudioOut = nullptr;
    }
    if (!mAudioOut) note = Tr(QT_TRANSLATE_NOOP("TSelAudioStream", "Cannot create audio out"));
  }
  mProvider->SetOutputFormat(22050, 2);
  const int count = mProvider->GetAudioStreamCount();
  // With one stream the widget is never given the source, and isComplete is true through
  // mOneStream.
  if (count == 1) {
    mOneStream = true;
    return QString();
  }
  mSelAudio->SetSource(mProvider, mAudioOut, count, mProvider->GetDuration());
  // Coming back to the page shows the stream chosen before.
  const int chosen = mGrouping ? mGrouping->GetAudioStream(0) : 0;
  // Index 0 is already selected by SetSource; a stored index outside 1 to count-1 is ignored.
  if (chosen > 0 && chosen < count) mSelAudio->StreamBox()->setCurrentIndex(chosen);
  return note;
}

void TSelAudioStreamPage::CloseSource() {
  mSelAudio->ClearSource();
  // Close is called on every exit, whether or not a preview used the audio out.
  if (mAudioOut) mAudioOut->Close();
  if (mProvider && mFileOpen) {
    mProvider->CloseFile();
    Log(NmDbg::kLvl_Info, kCloseFunc, "m_IAudioProvider->CloseFile(...) succeed.\n");
  }
  mFileOpen = false;
}

void TSelAudioStreamPage::cleanupPage() { CloseSource(); }

bool TSelAudioStreamPage::validatePage() {
  // A single-stream file always stores stream 0; the file is closed after the choice is saved.
  if (mGrouping) mGrouping->SetAudioStream(0, mOneStream ? 0 : mSelAudio->SelectedStream());
  CloseSource();
  return true;
}

bool TSelAudioStreamPage::isComplete() const { return mOneStream || (mFileOpen && mSelAudio->IsValid()); }

void TSelAudioStreamPage::mSelAudio_sigSelAudioValid(bool) { emit completeChanged(); }

}  // namespace NmCommon
}  // namespace NmMtrlMake
