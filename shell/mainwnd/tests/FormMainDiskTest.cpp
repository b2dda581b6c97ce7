#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "settings/ISetting.h"
#include "shell/mainwnd/FormMain.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "uibase/HotkeyTable.h"

using UIMain::TFormMain;

namespace {

class CRecordingSink : public NmApp::IErrorBoxSink {
 public:
  void ShowWarning(const QString&, const QString& text) override { m_Texts << text; }
  QStringList m_Texts;
};

// Answers every modal message box in turn: each answer may first act (give the
// disk back), then names the button. The texts of the boxes are kept.
class CBoxAnswerer {
 public:
  using Answer = std::function<QMessageBox::StandardButton()>;
  CBoxAnswerer() {
    m_Timer.setInterval(5);
    QObject::connect(&m_Timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->property("answered").toBool()) return;
      box->setProperty("answered", true);
      m_Texts << box->text();
      QMessageBox::StandardButton button = QMessageBox::Cancel;
      if (!m_Answers.empty()) {
        if (m_Answers.front()) button = m_Answers.front()();
        m_Answers.pop_front();
      }
      if (QAbstractButton* b = box->button(button)) {
        b->click();
      } else {
        box->reject();
      }
    });
    m_Timer.start();
  }
  void Then(Answer answer) { m_Answers.push_back(std::move(answer)); }
  void Then(QMessageBox::StandardButton button) {
    Then([button] { return button; });
  }
  QStringList m_Texts;

 private:
  QTimer m_Timer;
  std::deque<Answer> m_Answers;
};

// Every file under folder (the filler aside) with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = f.readAll();
  }
  return files;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

constexpr int kMarkType = 1;
constexpr int kMark = 3;
constexpr int kCorrectedMs = 2917;

enum EAction { kSwitchMtrl, kExit };
enum EBreak { kFull, kReadOnly };
enum EAnswer { kCancelThenAgain, kRetryWhenBack, kDiscard };

}  // namespace

// Closing a material (switching to another one in the explorer) and leaving
// the program (settings, user records, the material's history) on a full disk
// and on a read-only file system: one question names the files and the reason;
// nothing on disk changes; Cancel keeps everything open with the changes in
// memory, written by the next try once the disk is back; Retry writes them
// once it is back; Discard leaves the files as they were.
TEST(FormMainDiskTest, UnwritableDiskKeepsChangesUntilTheyCanBeSaved) {
  const struct {
    const char* name;
    EAction action;
    EBreak how;
    EAnswer answer;
    bool fixedChanged;  // the fixed file is rewritten too (a corrected duration)
  } cases[] = {
      {"switch, full, cancel", kSwitchMtrl, kFull, kCancelThenAgain, false},
      {"switch, read-only, cancel", kSwitchMtrl, kReadOnly, kCancelThenAgain, false},
      {"switch, full, retry", kSwitchMtrl, kFull, kRetryWhenBack, false},
      {"switch, read-only, retry", kSwitchMtrl, kReadOnly, kRetryWhenBack, false},
      {"switch, full, cancel, fixed file", kSwitchMtrl, kFull, kCancelThenAgain, true},
      {"exit, full, cancel", kExit, kFull, kCancelThenAgain, false},
      {"exit, read-only, cancel", kExit, kReadOnly, kCancelThenAgain, false},
      {"exit, full, retry", kExit, kFull, kRetryWhenBack, false},
      {"exit, read-only, retry", kExit, kReadOnly, kRetryWhenBack, false},
      {"exit, full, retry, fixed file", kExit, kFull, kRetryWhenBack, true},
      {"exit, full, discard", kExit, kFull, kDiscard, true},
  };
  QTemporaryDir tmp;
  NmApp::CHotkeyTable::Build();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NmTestDisk::CSmallDisk disk(tmp.filePath(QString("disk%1").arg(n++)), 512);
    if (!disk.Mounted()) GTEST_SKIP() << "no small disk: " << disk.Why().toStdString();
    const QString app = disk.Folder() + "/";
    NmApp::SetAppFolders(app);
    CRecordingSink sink;
    NmApp::SetErrorBoxSink(&sink);

    // Two materials, the first one last studied in mode 0, no intro tips.
    QStringList mtrls;
    for (const char* name : {"A", "B"}) {
      const QString path = app + "materials/" + name;
      QDir().mkpath(app + "materials");
      std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
      ASSERT_EQ(
          create->CreateMtrl(path, QFile::encodeName(path), 1, 3, "ogg", "mha", NmMtrlInfo::kDilgType_Txt),
          0);
      for (int i = 0; i < 3; ++i) {
        create->GetFixedCreate()->setDilgBeginMs(i, 1000 * i + 7);
        create->GetFixedCreate()->setDilgEndMs(i, 1000 * i + 731);
        create->GetFixedCreate()->setDilgOrigTxt(i, QString("Line %1").arg(i));
      }
      ASSERT_EQ(create->WriteMtrl(), 0);
      mtrls << path;
    }
    {
      std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
      setting->LoadFromSettingFile(app + "Setting.sta");
      setting->GetGlbl()->SetShowTips(false);
      ASSERT_EQ(setting->UpdateToSettingFile(), 0);
      std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
      usr->Load(app + "UsrInfo.mgr");
      usr->GetHist()->SetLastMtrlPath(mtrls[0]);
      usr->GetHist()->SetLastLrnMode(0);
      ASSERT_EQ(usr->Save(), 0);
    }

    auto win = std::make_unique<TFormMain>();
    ASSERT_TRUE(win->Mtrl()->IsOpened());
    ASSERT_EQ(win->Mtrl()->GetMtrlPath(), mtrls[0]);
    // Changes of all three kinds: the mode kept in the records, a mark, a setting.
    win->mBttnLrnMode_Click(2);
    ASSERT_EQ(win->Mtrl()->GetHist()->SetDilgHist(kMarkType, 1, kMark), 0);
    win->Setting()->GetGlbl()->SetUiLanguage("zh");
    const int storedMs = win->Mtrl()->GetFixed()->GetAudioDurMs();
    if (c.fixedChanged) win->Mtrl()->GetFixed()->SetAudioDurMs(kCorrectedMs);

    const QMap<QString, QByteArray> before = Snapshot(disk.Folder());
    ASSERT_TRUE(c.how == kFull ? disk.Fill() : disk.MakeReadOnly());
    auto giveBack = [&] { c.how == kFull ? disk.Free() : void(disk.MakeWritable()); };
    const char* reason = c.how == kFull ? "the disk is full" : "the folder is read-only";

    CBoxAnswerer boxes;
    // The action, its question about unsaved changes (if any) answered by answer.
    auto act = [&](CBoxAnswerer::Answer answer) {
      if (c.action == kExit) {
        boxes.Then(QMessageBox::Yes);  // "Do you really want to exit?"
        boxes.Then(answer);
        return win->close();
      }
      boxes.Then(answer);
      emit win->Explorer()->sigOpenNewMtrl(mtrls[1]);
      return win->Mtrl()->GetMtrlPath() == mtrls[1];
    };
    const int questionsBefore = c.action == kExit ? 1 : 0;
    if (c.answer == kCancelThenAgain) {
      EXPECT_FALSE(act([] { return QMessageBox::Cancel; }));
      // Still open, the changes in memory, nothing on disk touched.
      EXPECT_EQ(win->Mtrl()->GetMtrlPath(), mtrls[0]);
      EXPECT_EQ(win->Mtrl()->GetHist()->GetDilgHist(kMarkType, 1), kMark);
      EXPECT_EQ(win->CurMode(), 2);
      EXPECT_FALSE(win->ModeWidget(2)->isHidden());
      EXPECT_EQ(Snapshot(disk.Folder()), before);
      giveBack();
      EXPECT_TRUE(act(nullptr));
    } else if (c.answer == kRetryWhenBack) {
      EXPECT_TRUE(act([&] {
        EXPECT_EQ(Snapshot(disk.Folder()), before);
        giveBack();
        return QMessageBox::Retry;
      }));
    } else {
      EXPECT_TRUE(act([] { return QMessageBox::Discard; }));
      EXPECT_EQ(Snapshot(disk.Folder()), before);
      giveBack();
    }

    // One message, naming what was not saved and why.
    const int questions = questionsBefore * (c.answer == kCancelThenAgain ? 2 : 1);
    ASSERT_EQ(boxes.m_Texts.size(), questions + 1) << boxes.m_Texts.join("|").toStdString();
    const QString text = boxes.m_Texts[questionsBefore];
    EXPECT_TRUE(text.contains(mtrls[0] + (c.fixedChanged ? ".mf2: " : ".mha: ") + reason))
        << text.toStdString();
    if (c.action == kExit) {
      EXPECT_TRUE(text.contains(app + "Setting.sta: " + reason)) << text.toStdString();
      EXPECT_TRUE(text.contains(app + "UsrInfo.mgr: " + reason)) << text.toStdString();
    }
    EXPECT_EQ(sink.m_Texts, QStringList());

    // What the disk holds now: the changes, unless they were discarded.
    const bool saved = c.answer != kDiscard;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> check(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(check->LoadFromMtrlFile(mtrls[0], QFile::encodeName(mtrls[0])), 0);
    EXPECT_EQ(check->GetHist()->GetDilgHist(kMarkType, 1), saved ? kMark : 0);
    EXPECT_EQ(check->GetFixed()->GetAudioDurMs(), c.fixedChanged && saved ? kCorrectedMs : storedMs);
    if (c.action == kExit) {
      EXPECT_EQ(ReadFile(app + "Setting.sta").contains("<UiLanguage>zh</UiLanguage>"), saved);
      std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
      usr->Load(app + "UsrInfo.mgr");
      EXPECT_EQ(usr->GetHist()->GetLastLrnMode(), saved ? 2 : 0);
    }
    win.reset();
    NmApp::SetErrorBoxSink(nullptr);
  }
}
