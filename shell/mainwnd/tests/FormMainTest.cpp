/*
 * Tests the main window against a throwaway application folder, constructing it only after the
 * library, the user records and the settings on disk are arranged, because the window acts on them
 * as it is built. The fixture points the application folders at a temporary directory, builds the
 * hotkey table, routes warnings into a recording sink and turns intro tips off. Modal boxes are
 * answered by timers that poll the active modal widget, since they open inside the window's
 * constructor or close handling. GivenMtrlTest adds a remembered material in mode 2 and checks how
 * a material handed over at start is opened, copied or refused.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmgr/views/ListAllWidget.h"
#include "settings/ISetting.h"
#include "shell/mainwnd/FormMain.h"
#include "shell/mainwnd/internal/FIntroTips.h"
#include "shell/mainwnd/internal/TAbout.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"

using UIMain::TFormMain;

namespace {

// Expected both as the empty-library box text and as the status bar message.
const char kNoMtrlText[] =
    "No learning material exists.\nPlease create new material or copy existing materials into \"material\" "
    "directory!";
// Status text left after a failed restore; compared exactly, spelling included.
const char kOpenFirstText[] =
    "Please open one meterial first!Double click study material in the material listing windows.";

// Collects warnings instead of showing them, so tests can count them and search their text; the
// title is ignored.
class CRecordingSink : public NmApp::IErrorBoxSink {
 public:
  void ShowWarning(const QString&, const QString& text) override { m_Texts << text; }
  QStringList m_Texts;
};

// Clicks the given button of the next modal message box.
void AnswerNextBox(QMessageBox::StandardButton answer) {
  // The timer has no parent and deletes itself only once a box is found; until then it keeps
  // polling every 5 ms, which lets it be armed before the call whose nested event loop opens the
  // box.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      // Clicking the chosen button ends the box's own event loop, so the blocked call returns with
      // that answer.
      box->button(answer)->click();
    }
  });
  timer->start();
}

// sendEvent delivers synchronously, so the effect of the key can be checked on the next line.
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods) {
  QKeyEvent ev(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &ev);
}

// An application folder with a library, user records and settings.
class FormMainTest : public ::testing::Test {
 protected:
  // The application folders are set first, since every later path (library, user records,
  // settings) is taken from them.
  void SetUp() override {
    ASSERT_TRUE(m_Tmp.isValid());
    m_App = m_Tmp.path() + "/";
    NmApp::SetAppFolders(m_App);
    QDir().mkpath(Lib());
    // Built before any window exists so that the window's Ctrl shortcuts resolve.
    NmApp::CHotkeyTable::Build();
    NmApp::SetErrorBoxSink(&m_Sink);
    // No intro tips unless a test asks for them.
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    // Loading may find no file in a fresh folder; only the write back must succeed (return 0).
    setting->LoadFromSettingFile(m_App + "Setting.sta");
    setting->GetGlbl()->SetShowTips(false);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
  }
  void TearDown() override {
    // Closing is answered so that no box is left waiting.
    if (m_Win) {
      // Members are destroyed in reverse order, but the window is released here explicitly so it
      // goes before the sink is detached.
      m_Win->hide();
      m_Win.reset();
    }
    NmApp::SetErrorBoxSink(nullptr);
  }

  // Library root inside the temporary application folder.
  QString Lib() const { return m_App + "materials"; }

  // A small text material (two dialogues, no audio file) at lib + rel.
  QString MakeMtrl(const QString& rel) { return MakeMtrlAt(Lib() + "/" + rel); }

  // The same at path (without suffix), its history with histExt.
  QString MakeMtrlAt(const QString& path, const QByteArray& histExt = "mha") {
    // Creates the parent folders, since the material is written as files beside path.
    QDir().mkpath(QFileInfo(path).path());
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    EXPECT_EQ(
        create->CreateMtrl(path, QFile::encodeName(path), 1, 2, "ogg", histExt, NmMtrlInfo::kDilgType_Txt),
        0);
    auto* fixed = create->GetFixedCreate();
    for (int i = 0; i < 2; ++i) {
      // Dialogue i spans 1000*i to 1000*i+800 ms: dialogue 0 is 0 to 800, dialogue 1 is 1000 to
      // 1800.
      fixed->setDilgBeginMs(i, 1000 * i);
      fixed->setDilgEndMs(i, 1000 * i + 800);
      fixed->setDilgOrigTxt(i, QString("Line %1").arg(i));
      fixed->setDilgTranTxt(i, QString("Zeile %1").arg(i));
    }
    EXPECT_EQ(create->WriteMtrl(), 0);
    // Native separators, because the window's material path is compared against this value.
    return QDir::toNativeSeparators(path);
  }

  // Writes the last material and learning mode the window restores when built; Load may find no
  // file, but Save must return 0.
  void SetLast(const QString& path, int mode) {
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(m_App + "UsrInfo.mgr");
    usr->GetHist()->SetLastMtrlPath(path);
    usr->GetHist()->SetLastLrnMode(mode);
    ASSERT_EQ(usr->Save(), 0);
  }

  // Replacing m_Win destroys any earlier window first; given plays the part of a command-line
  // material path.
  TFormMain* Open(const QString& given = QString()) {
    m_Win = std::make_unique<TFormMain>(nullptr, given);
    return m_Win.get();
  }

  QString Status() const { return m_Win->StatusBar()->currentMessage(); }
  bool ExplorerShown() const { return !m_Win->Explorer()->isHidden(); }
  // Empty when nothing is open, so a path comparison fails visibly instead of dereferencing a
  // closed material.
  QString OpenPath() const { return m_Win->Mtrl()->IsOpened() ? m_Win->Mtrl()->GetMtrlPath() : QString(); }

  // For each of the four modes, only the current mode's button is held down and only its widget is
  // shown.
  void ExpectMode(int mode) {
    EXPECT_EQ(m_Win->CurMode(), mode);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(m_Win->ModeButton(i)->isDown(), i == mode) << "mode " << i;
      EXPECT_EQ(m_Win->ModeWidget(i)->isHidden(), i != mode) << "mode " << i;
    }
  }

  // Declared first so it is destroyed last, after the window and the sink have stopped touching
  // its files.
  QTemporaryDir m_Tmp;
  QString m_App;
  CRecordingSink m_Sink;
  std::unique_ptr<TFormMain> m_Win;
};

TEST_F(FormMainTest, EmptyLibraryShowsTheExplorerAndTheMessage) {
  Open();
  EXPECT_TRUE(ExplorerShown());
  EXPECT_TRUE(m_Win->OpenButton()->isDown());
  ASSERT_NE(m_Win->EmptyLibBox(), nullptr);
  EXPECT_TRUE(m_Win->EmptyLibBox()->isVisible());
  // Non-modal, so the constructor does not block waiting for an answer.
  EXPECT_FALSE(m_Win->EmptyLibBox()->isModal());
  EXPECT_EQ(m_Win->EmptyLibBox()->text(), kNoMtrlText);
  EXPECT_EQ(Status(), kNoMtrlText);
  EXPECT_FALSE(m_Win->Mtrl()->IsOpened());
  ExpectMode(0);
}

// The remembered path does not exist, yet its mode 1 is still used with the only material.
TEST_F(FormMainTest, OnlyMaterialIsOpenedWhenTheLastOneIsGone) {
  const QString only = MakeMtrl("Films/Only");
  SetLast(Lib() + "/Films/Gone", 1);
  Open();
  EXPECT_EQ(OpenPath(), only);
  EXPECT_FALSE(ExplorerShown());
  EXPECT_FALSE(m_Win->OpenButton()->isDown());
  EXPECT_EQ(Status(), "Only");
  EXPECT_EQ(m_Win->EmptyLibBox(), nullptr);
  ExpectMode(1);
}

TEST_F(FormMainTest, LastMaterialIsReopenedInItsMode) {
  MakeMtrl("A/First");
  const QString second = MakeMtrl("B/Second");
  SetLast(second, 2);
  Open();
  EXPECT_EQ(OpenPath(), second);
  EXPECT_FALSE(ExplorerShown());
  ExpectMode(2);
}

// With no remembered path the first listed material ("A/First") is opened and the explorer stays
// visible for choosing another.
TEST_F(FormMainTest, SeveralMaterialsOpenTheFirstAndShowTheExplorer) {
  const QString first = MakeMtrl("A/First");
  MakeMtrl("B/Second");
  SetLast(QString(), 7);  // a mode outside 0 to 3 selects mode 0
  Open();
  EXPECT_EQ(OpenPath(), first);
  EXPECT_TRUE(ExplorerShown());
  EXPECT_TRUE(m_Win->OpenButton()->isDown());
  EXPECT_EQ(Status(), "First");
  ExpectMode(0);
}

TEST_F(FormMainTest, BrokenMaterialShowsTheErrorAndStillRestores) {
  QDir().mkpath(Lib() + "/Bad");
  // Only the fixed file with its .mf2 suffix exists, and its content is not a material.
  QFile bad(Lib() + "/Bad/Broken.mf2");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a material");
  bad.close();
  SetLast(Lib() + "/Bad/Broken", 1);
  Open();
  EXPECT_FALSE(m_Win->Mtrl()->IsOpened());
  // Exactly one warning, naming the material, while the remembered mode 1 still applies.
  ASSERT_EQ(m_Sink.m_Texts.size(), 1);
  EXPECT_TRUE(m_Sink.m_Texts[0].contains("Broken")) << m_Sink.m_Texts[0].toStdString();
  EXPECT_TRUE(ExplorerShown());
  EXPECT_EQ(Status(), kOpenFirstText);
  ExpectMode(1);
}

TEST_F(FormMainTest, ModesSwitchByButtonAndCtrlHotkeys) {
  MakeMtrl("Only");
  Open();
  ExpectMode(0);
  m_Win->ModeButton(1)->click();
  ExpectMode(1);
  // Clicking the held-down button does not release it or leave the mode.
  m_Win->ModeButton(1)->click();  // the current mode stays held down
  ExpectMode(1);

  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    int mode;
  } cases[] = {
      {Qt::Key_9, Qt::ControlModifier, 3},
      {Qt::Key_1, Qt::AltModifier, 3},
      {Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, 3},
      {Qt::Key_1, Qt::NoModifier, 3},
      {Qt::Key_3, Qt::ControlModifier, 2},
      {Qt::Key_1, Qt::ControlModifier, 0},
      {Qt::Key_2, Qt::ControlModifier, 1},
  };
  // Rows run in order and each is checked against the mode left by the previous row, so a row
  // repeating the previous mode asserts that its key changed nothing; from the later rows, Ctrl+3
  // gives mode 2, Ctrl+1 mode 0, Ctrl+2 mode 1.
  for (const Case& c : cases) {
    SendKey(m_Win.get(), c.key, c.mods);
    EXPECT_EQ(m_Win->CurMode(), c.mode) << "key " << c.key;
  }
  ExpectMode(1);

  EXPECT_FALSE(ExplorerShown());
  // Ctrl+O shows the explorer and holds the open button down; clicking that button again hides it.
  SendKey(m_Win.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(ExplorerShown());
  EXPECT_TRUE(m_Win->OpenButton()->isDown());
  m_Win->OpenButton()->click();
  EXPECT_FALSE(ExplorerShown());
  EXPECT_FALSE(m_Win->OpenButton()->isDown());
}

TEST_F(FormMainTest, ExplorerOpensAnotherMaterialOnlyWhenItDiffers) {
  const QString a = MakeMtrl("A");
  const QString b = MakeMtrl("B");
  SetLast(a, 0);
  Open();
  ASSERT_EQ(OpenPath(), a);
  // An upper-cased copy of the open path counts as the same material and is not reopened.
  emit m_Win->Explorer()->sigOpenNewMtrl(a.toUpper());
  EXPECT_EQ(OpenPath(), a);
  emit m_Win->Explorer()->sigOpenNewMtrl(b);
  EXPECT_EQ(OpenPath(), b);
  EXPECT_EQ(Status(), "B");
  // A missing material closes the current one rather than keeping it open.
  emit m_Win->Explorer()->sigOpenNewMtrl(Lib() + "/Missing");
  EXPECT_FALSE(m_Win->Mtrl()->IsOpened());
  EXPECT_EQ(Status(), "This material does not exist or corrupt.\nPlease open another meterial!");
}

TEST_F(FormMainTest, ExitAnsweredNoKeepsRunningAndYesSavesTheEnvironment) {
  const QString a = MakeMtrl("A");
  MakeMtrl("B");
  SetLast(a, 0);
  // Captured before the window exists, to prove that a refused close writes nothing to the user
  // records.
  const QByteArray usrBefore = [&] {
    QFile f(m_App + "UsrInfo.mgr");
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  Open();
  m_Win->show();
  m_Win->ModeButton(3)->click();

  AnswerNextBox(QMessageBox::No);
  // close() returns false because the close event is ignored after the No answer.
  EXPECT_FALSE(m_Win->close());
  EXPECT_TRUE(m_Win->isVisible());
  EXPECT_TRUE(m_Win->Mtrl()->IsOpened());
  QFile usrFile(m_App + "UsrInfo.mgr");
  ASSERT_TRUE(usrFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(usrFile.readAll(), usrBefore);
  usrFile.close();

  // After Yes the material is closed and the last path with the mode chosen by the button (3) is
  // saved.
  AnswerNextBox(QMessageBox::Yes);
  EXPECT_TRUE(m_Win->close());
  EXPECT_FALSE(m_Win->Mtrl()->IsOpened());

  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  ASSERT_EQ(usr->Load(m_App + "UsrInfo.mgr"), 0);
  EXPECT_EQ(usr->GetHist()->GetLastMtrlPath(), a);
  EXPECT_EQ(usr->GetHist()->GetLastLrnMode(), 3);
  EXPECT_TRUE(QFileInfo::exists(m_App + "Setting.sta"));
}

TEST_F(FormMainTest, QuitWithoutTheCloseQuestionStillSavesTheEnvironment) {
  const QString a = MakeMtrl("A");
  MakeMtrl("B");
  SetLast(a, 0);
  Open();
  m_Win->ModeButton(2)->click();
  // What the application does when the session ends or a termination signal arrives.
  ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
  EXPECT_FALSE(m_Win->Mtrl()->IsOpened());
  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  ASSERT_EQ(usr->Load(m_App + "UsrInfo.mgr"), 0);
  EXPECT_EQ(usr->GetHist()->GetLastMtrlPath(), a);
  EXPECT_EQ(usr->GetHist()->GetLastLrnMode(), 2);
}

TEST_F(FormMainTest, IntroTipsShowAtStartUntilSwitchedOff) {
  {
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(m_App + "Setting.sta");
    setting->GetGlbl()->SetShowTips(true);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
  }
  MakeMtrl("Only");
  Open();
  bool shown = false;
  QTimer poll;
  poll.setInterval(5);
  // Pages through the tips four times, ticks the dialog's only checkbox and dismisses it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* tips = qobject_cast<UIMain::FIntroTips*>(QApplication::activeModalWidget());
    if (!tips) return;
    poll.stop();
    shown = true;
    for (int i = 0; i < 4; ++i) tips->mBttnNextTips_clicked();
    tips->findChild<QCheckBox*>()->setChecked(true);
    tips->reject();
  });
  poll.start();
  m_Win->show();
  // Waits until the tips were handled and no modal widget remains, so the close question is the
  // next modal box.
  ASSERT_TRUE(NmTest::WaitFor([&] { return shown && !QApplication::activeModalWidget(); }));
  // Yes lets the close proceed and save the settings, which carry the ticked checkbox.
  AnswerNextBox(QMessageBox::Yes);
  m_Win->close();
  std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
  setting->LoadFromSettingFile(m_App + "Setting.sta");
  EXPECT_FALSE(setting->GetGlbl()->GetShowTips());
}

// Answers every modal message box while it lives, recording the texts.
class CBoxAnswerer {
 public:
  // The "answered" property marks a box that is still active on the next tick, so it is neither
  // recorded nor clicked twice; a box without the requested button is rejected instead. Polling
  // stops when the object and its timer are destroyed.
  explicit CBoxAnswerer(QMessageBox::StandardButton answer) {
    m_Timer.setInterval(5);
    QObject::connect(&m_Timer, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->property("answered").toBool()) return;
      box->setProperty("answered", true);
      m_Texts << box->text();
      if (QAbstractButton* b = box->button(answer))
        b->click();
      else
        box->reject();
    });
    m_Timer.start();
  }
  QStringList m_Texts;

 private:
  QTimer m_Timer;
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A missing file reads as a fixed marker, so it never equals an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  // Parent folders are created first; the file is flushed and closed by its destructor.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A material handed over from the command line.
class GivenMtrlTest : public FormMainTest {
 protected:
  void SetUp() override {
    FormMainTest::SetUp();
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(m_App + "UsrInfo.mgr");
    // The outside materials are made with this history extension, so the copy must carry a file
    // with it.
    m_HistExt = usr->GetGnrl()->GetHistExt();
    m_Remembered = MakeMtrl("A/Remembered");
    SetLast(m_Remembered, 2);
  }
  // Library files in the root, hidden ones included, sorted.
  QStringList RootFiles() const {
    // Hidden files are listed so a leftover temporary like ".Film.mf2.part" would show; subfolders
    // such as "A" are not files and stay out.
    QStringList files = QDir(Lib()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
  }
  QString m_HistExt;
  QString m_Remembered;
};

TEST_F(GivenMtrlTest, InsideTheLibraryOpensInPlaceInTheLastMode) {
  MakeMtrl("B/Second");
  // Reached through a link to the library: still the library's own material.
  ASSERT_TRUE(QFile::link(Lib(), m_App + "link"));
  CBoxAnswerer boxes(QMessageBox::No);
  Open(m_App + "link/B/../B/Second");
  EXPECT_EQ(OpenPath(), Lib() + "/B/Second");
  EXPECT_TRUE(boxes.m_Texts.isEmpty()) << boxes.m_Texts.join("|").toStdString();
  EXPECT_TRUE(m_Sink.m_Texts.isEmpty());
  EXPECT_EQ(Status(), "Second");
  EXPECT_FALSE(ExplorerShown());
  ExpectMode(2);
  EXPECT_EQ(RootFiles(), QStringList());  // nothing copied
}

TEST_F(GivenMtrlTest, OutsideAnsweredYesCopiesTheMaterialUnderAFreeNameAndOpensTheCopy) {
  const QString outside = MakeMtrlAt(m_App + "elsewhere/Film", m_HistExt.toUtf8());
  // The length 19 keeps the embedded NUL byte, which a plain C string would cut off.
  WriteFile(outside + ".ogg", QByteArray("OggS audio \0 bytes", 19));
  ASSERT_TRUE(QFileInfo::exists(outside + "." + m_HistExt));
  // A material of that name is in the root already, another one's audio in
  // other letter case: both stay as they are.
  const QString existing = MakeMtrl("Film");
  const QByteArray existingBytes = ReadAll(existing + ".mf2");
  WriteFile(Lib() + "/film (2).OGG", "other");

  CBoxAnswerer boxes(QMessageBox::Yes);
  Open(outside);
  ASSERT_EQ(boxes.m_Texts.size(), 1);
  EXPECT_EQ(boxes.m_Texts[0],
            QString("Copy the material \"%1.mf2\" into the library to study it?").arg(outside));
  // "Film" is taken and "film (2).OGG" blocks "(2)" despite its letter case, so the copy becomes
  // "Film (3)".
  const QString copy = Lib() + "/Film (3)";
  EXPECT_EQ(OpenPath(), copy);
  EXPECT_EQ(Status(), "Film (3)");
  ExpectMode(2);
  EXPECT_TRUE(m_Sink.m_Texts.isEmpty()) << m_Sink.m_Texts.join("|").toStdString();
  for (const QString& ext : {QString("mf2"), QString("ogg"), m_HistExt})
    EXPECT_EQ(ReadAll(copy + "." + ext), ReadAll(outside + "." + ext)) << ext.toStdString();
  EXPECT_EQ(ReadAll(existing + ".mf2"), existingBytes);
  QStringList want = {"Film (3).mf2", "Film (3).ogg",      "Film (3)." + m_HistExt,
                      "Film.mf2",     "Film." + m_HistExt, "film (2).OGG"};
  want.sort();
  EXPECT_EQ(RootFiles(), want);
  // The explorer lists the copy.
  QAbstractItemModel* model = m_Win->Explorer()->View()->model();
  // Recursive exact search from the first root index finds the copy exactly once in the explorer's
  // model.
  EXPECT_EQ(
      model->match(model->index(0, 0), Qt::DisplayRole, "Film (3)", 1, Qt::MatchExactly | Qt::MatchRecursive)
          .size(),
      1);
}

TEST_F(GivenMtrlTest, OutsideAnsweredNoStartsWithTheRememberedMaterial) {
  const QString outside = MakeMtrlAt(m_App + "elsewhere/Film", m_HistExt.toUtf8());
  CBoxAnswerer boxes(QMessageBox::No);
  Open(outside);
  EXPECT_EQ(boxes.m_Texts.size(), 1);
  EXPECT_EQ(OpenPath(), m_Remembered);
  ExpectMode(2);
  EXPECT_EQ(RootFiles(), QStringList());
}

TEST_F(GivenMtrlTest, ACopyThatFailsLeavesNothingBehind) {
  const QString outside = MakeMtrlAt(m_App + "elsewhere/Film", m_HistExt.toUtf8());
  WriteFile(outside + ".ogg", "audio");
  // The fixed file's temporary name is taken by a folder: its copy fails after
  // the audio and the history were copied.
  ASSERT_TRUE(QDir().mkpath(Lib() + "/.Film.mf2.part"));
  CBoxAnswerer boxes(QMessageBox::Yes);
  Open(outside);
  EXPECT_EQ(boxes.m_Texts.size(), 1);
  ASSERT_EQ(m_Sink.m_Texts.size(), 1);
  EXPECT_EQ(m_Sink.m_Texts[0], QString("Cannot copy the material \"%1.mf2\" into the library.").arg(outside));
  EXPECT_EQ(RootFiles(), QStringList());
  EXPECT_EQ(OpenPath(), m_Remembered);
  ExpectMode(2);
}

TEST_F(GivenMtrlTest, MissingOrBrokenMaterialShowsTheErrorAndStartsNormally) {
  WriteFile(m_App + "elsewhere/Garbage.mf2", "not a material");
  WriteFile(Lib() + "/B/Broken.mf2", "not a material either");
  // Two paths outside the library and two inside, each missing or unreadable: none asks a
  // question, each gives one warning naming the path, and the remembered material opens.
  for (const QString& given : {m_App + "elsewhere/Missing", m_App + "elsewhere/Garbage", Lib() + "/B/Broken",
                               Lib() + "/B/Missing"}) {
    m_Sink.m_Texts.clear();
    CBoxAnswerer boxes(QMessageBox::Yes);
    Open(given);
    EXPECT_TRUE(boxes.m_Texts.isEmpty()) << given.toStdString();
    ASSERT_EQ(m_Sink.m_Texts.size(), 1) << given.toStdString();
    EXPECT_TRUE(m_Sink.m_Texts[0].contains(given)) << m_Sink.m_Texts[0].toStdString();
    EXPECT_EQ(OpenPath(), m_Remembered) << given.toStdString();
    ExpectMode(2);
    // Released inside the loop so the window is gone before this iteration's answerer stops
    // polling.
    m_Win.reset();
  }
  EXPECT_EQ(RootFiles(), QStringList());
}

// Records the links the program hands to the desktop instead of opening them.
class CUrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  // Slot name must match the "Open" string given to setUrlHandler, which calls it by name.
  void Open(const QUrl& url) { m_Urls << url.toString(); }

 public:
  QStringList m_Urls;
};

TEST_F(FormMainTest, HelpAndHomeOpenTheirPages) {
  CUrlRecorder recorder;
  for (const char* scheme : {"file", "https"}) QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
  MakeMtrl("Only");
  Open();
  auto button = [&](const QString& text) {
    for (QToolButton* b : m_Win->findChildren<QToolButton*>())
      if (b->text() == text) return b;
    // Explicit null pointer type so both returns of the lambda agree; nullptr means no button has
    // that text.
    return static_cast<QToolButton*>(nullptr);
  };
  // Without help/index.html a warning names the missing page and no link is handed on.
  button("Help")->click();  // no help pages in this application folder
  ASSERT_EQ(m_Sink.m_Texts.size(), 1);
  EXPECT_TRUE(m_Sink.m_Texts[0].contains("help/index.html"));
  EXPECT_TRUE(recorder.m_Urls.isEmpty());

  QDir().mkpath(m_App + "help");
  QFile page(m_App + "help/index.html");
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  button("Help")->click();
  button("Home")->click();
  // Handlers are removed before asserting, so a failing check does not leave them installed for
  // later tests.
  for (const char* scheme : {"file", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  ASSERT_EQ(recorder.m_Urls.size(), 2);
  EXPECT_EQ(recorder.m_Urls[0], QUrl::fromLocalFile(m_App + "help/index.html").toString());
  EXPECT_TRUE(recorder.m_Urls[1].startsWith("https://"));
}

}  // namespace

#include "FormMainTest.moc"
