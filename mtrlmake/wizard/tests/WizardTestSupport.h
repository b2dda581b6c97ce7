#pragma once
// What the wizard tests share: a recorder of the wizards' boxes, the shared
// libraries loaded for a run, pictures of the pages for the artifacts, files
// typed and dropped as a learner does, and a fixture with a library manager
// over a temporary root and fresh settings.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWizard>
#include <deque>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "mtrlmake/CDiskSpace.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/ISetting.h"
#include "tests/support/TestSupport.h"

namespace NmWizardTest {

// Records every box and answers questions from a queue (Yes when empty).
class CBoxes : public NmMtrlMake::NmCommon::IWizardBoxAnswerer {
 public:
  CBoxes() { NmMtrlMake::NmCommon::SetWizardBoxAnswerer(this); }
  ~CBoxes() override { NmMtrlMake::NmCommon::SetWizardBoxAnswerer(nullptr); }
  bool Answer(int, const QString& title, const QString& text) override {
    seen.push_back(title + "|" + text);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  bool Saw(const QString& part) const {
    for (const QString& s : seen)
      if (s.contains(part)) return true;
    return false;
  }
  std::deque<bool> answers;
  QStringList seen;
};

// Sets the program's folders, points the audio-extraction library there,
// loads the sound library and makes every disk show freeMb free; answers the
// program's folder with a separator at its end.
inline QString LoadLibraries(long long freeMb) {
  const QString app = NmTest::AppDir() + "/";
  NmApp::SetAppFolders(app);
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(app + "Zendrof.so");
  NmDll::NmAudioDll::CAudioDllWrapper::Initialize(app + "Quorvel.so");
  NmMtrlMake::NmCommon::CDiskSpace::SetFreeMbOverride([freeMb](const QString&) { return freeMb; });
  return app;
}

// Undoes LoadLibraries.
inline void UnloadLibraries() {
  NmMtrlMake::NmCommon::CDiskSpace::SetFreeMbOverride({});
  NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
}

// Keeps a picture of w as folder/name.png under the artifact folder.
inline void Shoot(QWidget* w, const QString& folder, const QString& name) {
  const QString dir = qEnvironmentVariable("VP_ARTIFACT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir + "/" + folder);
  w->grab().save(dir + "/" + folder + "/" + name + ".png");
}

// The file urls of local paths.
inline QList<QUrl> FileUrls(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& p : paths) urls.append(QUrl::fromLocalFile(p));
  return urls;
}

// Drags urls over w as a file manager does and, when w accepts the drag,
// drops them; true when w took the drop.
inline bool DropUrls(QWidget* w, const QList<QUrl>& urls) {
  QMimeData mime;
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &drop);
  return drop.isAccepted();
}

inline bool DropFiles(QWidget* w, const QStringList& paths) { return DropUrls(w, FileUrls(paths)); }

// Sends one key press and its release to w.
inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(w, &release);
}

// Replaces the line's text with text, key by key, and presses Enter.
inline void TypeInto(QLineEdit* line, const QString& text) {
  line->selectAll();
  Key(line, Qt::Key_Delete);
  for (const QChar c : text) Key(line, 0, Qt::NoModifier, QString(c));
  Key(line, Qt::Key_Return);
}

// A library manager over an empty temporary root, fresh settings, the boxes
// recorded and the error boxes caught.
class CWizardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    mMgr->SetMtrlSuffix("mf2");
    mMgr->AddRoot(QDir::toNativeSeparators(mLibRoot.path()));
    mSetting = NmSetting::CreateSetting();
  }
  template <class W>
  void Setup(W& w) {
    w.SetMtrlMgr(mMgr.get());
    w.SetSetting(mSetting->GetMtrlMake());
    w.show();
  }
  static bool At(QWizard& w, QWizardPage* page) {
    return NmTest::WaitFor([&] { return w.currentPage() == page; });
  }

  CBoxes mBoxes;
  NmTest::CRecordingErrorSink mErrors;
  QTemporaryDir mLibRoot;
  std::unique_ptr<NmMtrlMgr::IMtrlMgr> mMgr{NmMtrlMgr::CreateMtrlMgr()};
  std::unique_ptr<NmSetting::ISetting> mSetting;
};

}  // namespace NmWizardTest
