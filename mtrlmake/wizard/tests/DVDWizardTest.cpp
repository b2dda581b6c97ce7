// The VobSub and DVD wizards driven page by page with a VobSub pair and a DVD
// folder made at run time, the boxes answered through the answerer, and the
// library dialog's buttons that start them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "foundation/dbglog/testsupport/LogCapture.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
#include "mtrlmake/CDiskSpace.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"
#include "mtrlmake/testsupport/MemDvdRipper.h"
#include "mtrlmake/wizard/TDVDWizard.h"
#include "mtrlmake/wizard/TVobSubWizard.h"
#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TDVDPages.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/TVobSubSelLangIndxPage.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"
#include "mtrlmake/wizard/tests/WizardTestSupport.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/dialog/TMtrlMgrDialog.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/ISetting.h"
#include "tests/support/TestSupport.h"
#include "widgets/TDispLogsWidget.h"

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmCommon;

namespace {

// The libraries, and a VobSub pair and a DVD folder made once.
class CDVDEnv : public ::testing::Environment {
 public:
  // Runs once before every test of the program. It loads the libraries, points the VobSub loader
  // at its library and runs the fixture script. The script is named by VP_DVD_FIXTURES and gets
  // the shared folder as its argument. The tests later read film.mpg, pair.idx, disc and disc.iso
  // from that folder.
  void SetUp() override {
    const QString app = NmWizardTest::LoadLibraries(5000);
    // The file name is appended directly to the string LoadLibraries returns, with no separator
    // added between them.
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(app + "Tamrix.so");
    // QProcess::execute returns the script's exit code, or a negative value when the script cannot
    // start or crashes, so anything but 0 fails with "fixtures".
    const int rc = QProcess::execute("bash", {qEnvironmentVariable("VP_DVD_FIXTURES"), Dir()});
    ASSERT_EQ(rc, 0) << "fixtures";
  }
  // Runs once after all tests: the wizard libraries are unloaded first, then the VobSub loader's
  // library.
  void TearDown() override {
    NmWizardTest::UnloadLibraries();
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
  }
  // The folder of sDir. Drops into widgets and the ripping folder checks use this form, without
  // native separators.
  static QString Dir() { return sDir.path(); }
  // The native separators make the result match what the input widgets and edits report, so tests
  // can compare texts directly.
  static QString File(const QString& name) { return QDir::toNativeSeparators(sDir.filePath(name)); }
  // A static inline member, so one temporary folder is created at program start and shared by
  // every test. QTemporaryDir removes it and its contents on destruction.
  static inline QTemporaryDir sDir;
};

// gtest takes ownership of the environment; the pointer is kept only so the registration runs
// during static initialization, before main.
const auto* const gEnv = ::testing::AddGlobalTestEnvironment(new CDVDEnv);

// Keeps a picture of the wizard's current page for the artifacts.
void Shoot(QWidget* w, const QString& name) { NmWizardTest::Shoot(w, "wizard_dvd", name); }

// Adds two helpers to the shared wizard fixture; mBoxes, mErrors, mMgr, mSetting and mLibRoot all
// come from that base.
class DVDWizardTest : public NmWizardTest::CWizardFixture {
 protected:
  // The library root with a trailing separator, so a material name can be appended as is, e.g.
  // Root() + "film.mf2".
  QString Root() const { return QDir::toNativeSeparators(mLibRoot.path()) + QDir::separator(); }
  // Runs the conversion page and waits for the conclusion.
  void Convert(TWizardSingleBase& w) {
    // Convert must start on the output page; callers that wandered to the convert page go back
    // first (see the DVD test).
    ASSERT_EQ(w.currentPage(), w.OutPage());
    w.next();
    ASSERT_EQ(w.currentPage(), w.ConvertPage());
    w.ConvertPage()->StartButton()->click();
    // On failure the conversion log is printed, since it holds the reason the conclusion never
    // came.
    ASSERT_TRUE(At(w, w.ConclusionPage())) << w.ConvertPage()->LogView()->View()->toPlainText().toStdString();
  }
};

// A full VobSub run: each wrong or empty input is refused with a box, then languages are chosen
// and the material is converted.
TEST_F(DVDWizardTest, VobSubWithNativeNoneMakesATargetOnlyMaterial) {
  NmVobSub::TVobSubWizard w;
  Setup(w);
  int changed = 0;
  // Counts library-change signals; the single conversion must raise exactly one (checked at the
  // end).
  QObject::connect(&w, &TWizardBaseV2::sigMtrlLibChanged, [&] { ++changed; });
  w.next();
  auto* in = w.InputPage();
  // Next with no media file stays on the input page. mBoxes records each answered box as
  // "title|text".
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Error|Multimedia file cannot be empty!"));
  ASSERT_TRUE(in->MediaInput()->SetFile(CDVDEnv::File("film.mpg")));
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Error|The subtile file cannot be empty simultaneously!"));
  ASSERT_TRUE(in->SubInput()->SetFile(CDVDEnv::File("pair.idx")));
  w.next();
  auto* lang = w.LangPage();
  // The fixture media file has one audio stream, so the stream page signals it and the wizard
  // lands on the language page.
  ASSERT_TRUE(At(w, lang)) << "one audio stream: the stream page is passed over";

  auto* target = lang->TargetWidget();
  auto* native = lang->NativeWidget();
  // Two languages plus "None"; "None" sits at index 2, the language count.
  ASSERT_EQ(target->LangBox()->count(), 3);
  EXPECT_EQ(target->LangBox()->itemText(0), "English");
  EXPECT_EQ(target->LangBox()->itemText(1), "French");
  EXPECT_EQ(target->LangBox()->itemText(2), "None");
  EXPECT_EQ(target->LangIndx(), 0);
  EXPECT_FALSE(target->ImageLabel()->pixmap().isNull()) << "the first picture is shown";
  EXPECT_EQ(target->DilgIndx(), 0);
  // "<<" stops at the first picture, ">>" at the last.
  target->PrevButton()->click();
  EXPECT_EQ(target->DilgIndx(), 0);
  target->NextButton()->click();
  target->NextButton()->click();
  EXPECT_EQ(target->DilgIndx(), 1);
  EXPECT_FALSE(target->ImageLabel()->pixmap().isNull());

  // Native set to "None": there is no picture and both arrows are disabled, yet the page is
  // complete because the target still has a language.
  native->LangBox()->setCurrentIndex(2);
  EXPECT_TRUE(native->ImageLabel()->pixmap().isNull());
  EXPECT_FALSE(native->PrevButton()->isEnabled());
  EXPECT_FALSE(native->NextButton()->isEnabled());
  EXPECT_TRUE(lang->isComplete());
  EXPECT_TRUE(lang->NoLangLabel()->isHidden());
  // Both "None" would make a material without dialogue: the page waits for a language.
  target->LangBox()->setCurrentIndex(2);
  EXPECT_FALSE(lang->isComplete());
  EXPECT_FALSE(lang->NoLangLabel()->isHidden());
  EXPECT_EQ(lang->NoLangLabel()->text(), "Select a target or a native language.");
  w.next();
  EXPECT_EQ(w.currentPage(), lang);
  target->LangBox()->setCurrentIndex(0);
  EXPECT_TRUE(lang->isComplete());
  EXPECT_TRUE(lang->NoLangLabel()->isHidden());
  w.next();
  ASSERT_EQ(w.currentPage(), w.NamePage());
  QString path;
  int t = -1, n = -1;
  // Reads back what validatePage stored for grouping entry 0: target index 0, and native index 2,
  // which is "None".
  w.Grouping()->GetVobSub(0, path, t, n);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(n, 2) << "None is the number of languages";
  // Coming back after Next closed the file still shows the pictures.
  w.back();
  ASSERT_EQ(w.currentPage(), lang);
  native->LangBox()->setCurrentIndex(1);
  EXPECT_FALSE(native->ImageLabel()->pixmap().isNull());
  native->LangBox()->setCurrentIndex(2);
  w.next();
  // The proposed name is the media file's base name: film.mpg gives "film".
  EXPECT_EQ(w.NamePage()->NameEdit()->text(), "film");
  w.next();
  Convert(w);
  // The conversion writes the sound and the material file into the library root, and the manager
  // then knows the item.
  EXPECT_TRUE(QFile::exists(Root() + "film.ogg"));
  EXPECT_TRUE(QFile::exists(Root() + "film.mf2"));
  EXPECT_NE(mMgr->FindItem(Root() + "film"), nullptr);
  EXPECT_EQ(changed, 1);
  // mErrors collects error boxes raised outside the wizard's box function; none may appear in a
  // clean run.
  EXPECT_TRUE(mErrors.boxes.empty());
}

// Two ways the language page gets no languages: no subtitle file at all, and an index that does
// not parse.
TEST_F(DVDWizardTest, LanguagePageWithoutOrWithABrokenSubtitleFile) {
  NmVobSub::TVobSubWizard w;
  Setup(w);
  auto* lang = w.LangPage();
  // initializePage is called directly, before any file is chosen, to reach the "no subtitle file"
  // box.
  lang->initializePage();
  EXPECT_TRUE(mBoxes.Saw("Error|Non subtitle file exist!"));
  EXPECT_FALSE(lang->isComplete());

  const QString broken = CDVDEnv::File("broken.idx");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Any text that is no index makes the loader fail.
  f.write("not an index");
  f.close();
  w.next();
  w.InputPage()->MediaInput()->SetFile(CDVDEnv::File("film.mpg"));
  w.InputPage()->SubInput()->SetFile(broken);
  // The loader's failure box goes to mErrors, not mBoxes. The combo box stays empty and the page
  // incomplete.
  w.next();
  ASSERT_TRUE(At(w, lang));
  EXPECT_FALSE(mErrors.boxes.empty()) << "the loader's error box";
  EXPECT_EQ(lang->TargetWidget()->LangBox()->count(), 0);
  EXPECT_FALSE(lang->isComplete());
  // With zero languages the no-language label stays hidden; the label is only for two real "None"
  // choices.
  EXPECT_TRUE(lang->NoLangLabel()->isHidden()) << "no languages to choose from: the loader's box says why";
}

TEST_F(DVDWizardTest, DVDFromDiscSearchToConclusionAndDeletingTheTemporaryFiles) {
  QTemporaryDir ripDir;
  // Held in a unique_ptr so it can be destroyed inside the log capture below.
  auto w = std::make_unique<NmDVD::TDVDWizard>();
  Setup(*w);
  EXPECT_EQ(w->windowTitle(), "Create learning material from DVD");
  Shoot(w.get(), "01-introduction");
  w->next();

  // No disc in any drive here: the page says so and stays incomplete.
  auto* disc = w->InputPage();
  ASSERT_EQ(w->currentPage(), disc);
  EXPECT_EQ(w->Stage(), NmDVD::kStage_Disc);
  EXPECT_TRUE(w->IsDrainTimerActive());
  EXPECT_TRUE(disc->MessageLabel()->text().startsWith("No disc found"))
      << disc->MessageLabel()->text().toStdString();
  EXPECT_FALSE(disc->isComplete());
  EXPECT_TRUE(disc->VtsPathEdit()->text().isEmpty());
  // An explicit search of the fixture folder finds the disc; the disc name comes from the folder
  // name "disc".
  disc->SearchPath(CDVDEnv::File("disc"));
  EXPECT_TRUE(disc->isComplete());
  EXPECT_EQ(disc->MessageLabel()->text(), "The following DVD disc found. ");
  EXPECT_FALSE(disc->VtsPathEdit()->text().isEmpty());
  EXPECT_EQ(disc->DiscNameEdit()->text(), "disc");
  Shoot(w.get(), "02-disc");
  w->next();

  auto* angle = w->AnglePage();
  ASSERT_EQ(w->currentPage(), angle);
  EXPECT_EQ(w->Stage(), NmDVD::kStage_Angle);
  QTreeWidget* tree = angle->AngleTree();
  // Two title sets. The first one's longest angle is preselected, and its length starts "0:00:1",
  // i.e. between 10 and 19 seconds.
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "VTS 0");
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "PGC 0");
  // The longest angle (the film twice) is selected.
  ASSERT_NE(angle->SelectedAngle(), nullptr);
  EXPECT_EQ(angle->SelectedAngle(), tree->topLevelItem(0)->child(0)->child(0));
  EXPECT_EQ(angle->SelectedAngle()->text(0), "Angle 0");
  EXPECT_TRUE(angle->LengthLabel()->text().startsWith("Selected length: 0:00:1"));
  // The first group lists one audio stream and the second group lists two entries.
  ASSERT_EQ(angle->StreamTree()->topLevelItemCount(), 2);
  EXPECT_EQ(angle->StreamTree()->topLevelItem(0)->text(0), "Audio streams");
  EXPECT_EQ(angle->StreamTree()->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(angle->StreamTree()->topLevelItem(1)->childCount(), 2);
  EXPECT_TRUE(angle->isComplete());
  // The second title set has no subtitles and cannot be chosen.
  tree->setCurrentItem(tree->topLevelItem(1)->child(0)->child(0));
  EXPECT_EQ(angle->MessageLabel()->text(), "No subtitle stream exist!");
  EXPECT_FALSE(angle->isComplete());
  tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
  EXPECT_TRUE(angle->isComplete());
  Shoot(w.get(), "03-angle");
  w->next();

  auto* rip = w->RippingPage();
  ASSERT_EQ(w->currentPage(), rip);
  EXPECT_EQ(w->Stage(), NmDVD::kStage_Ripping);
  // The default ripping folder is "tmp/" in the application data folder, and the name is proposed
  // from the disc name.
  EXPECT_EQ(rip->DirEdit()->text(), QDir::toNativeSeparators(NmApp::DataFolder() + "tmp/"));
  EXPECT_EQ(rip->NameEdit()->text(), "disc");
  // A folder on a volume with 1.5 GB free is refused until another is chosen.
  long long freeMb = 1500;
  // The lambda reads freeMb by reference, so each later SetRippingDir sees the value in force at
  // that moment.
  CDiskSpace::SetFreeMbOverride([&](const QString&) { return freeMb; });
  rip->SetRippingDir(ripDir.path());
  // 1500 MB is refused and 2000 MB is taken, so the limit lies between them.
  EXPECT_FALSE(rip->StartButton()->isEnabled());
  EXPECT_EQ(rip->MessageLabel()->text(), "Disk space less than 2G\n please select another directory!");
  freeMb = 2000;
  rip->SetRippingDir(ripDir.path());
  EXPECT_TRUE(rip->StartButton()->isEnabled());
  EXPECT_TRUE(rip->MessageLabel()->text().isEmpty());
  // From here on every space check during the rip sees 5000 MB.
  CDiskSpace::SetFreeMbOverride([](const QString&) { return 5000LL; });
  // A name with a space becomes the file base "film rip" of all three rip files.
  rip->NameEdit()->setText("film rip");
  rip->StartButton()->click();
  EXPECT_TRUE(w->IsRipping());
  EXPECT_TRUE(rip->NameEdit()->isReadOnly());
  EXPECT_FALSE(rip->BrowseButton()->isEnabled());
  EXPECT_TRUE(rip->DirEdit()->isReadOnly());
  // While ripping, the folder edit is read-only and refuses drops.
  EXPECT_FALSE(NmWizardTest::DropFiles(rip->DirEdit(), {ripDir.path()})) << "no other folder while ripping";
  // Closing during a rip only warns; the wizard stays open.
  w->reject();
  EXPECT_TRUE(mBoxes.Saw("Warning|First stop ripping"));
  EXPECT_TRUE(w->isVisible());
  // The rip is done when the page becomes complete: progress at 100, Start disabled, and the .vob,
  // .idx and .sub files written.
  ASSERT_TRUE(NmTest::WaitFor([&] { return rip->isComplete(); }));
  EXPECT_FALSE(w->IsRipping());
  EXPECT_EQ(rip->ProgressBar()->value(), 100);
  EXPECT_FALSE(rip->StartButton()->isEnabled());
  const QString base = QDir::toNativeSeparators(ripDir.path() + "/film rip");
  for (const char* suffix : {".vob", ".idx", ".sub"}) EXPECT_TRUE(QFile::exists(base + suffix)) << suffix;
  Shoot(w.get(), "04-ripping");
  w->next();

  auto* lang = w->LangPage();
  // The ripped sound has one stream, so the stream page is passed over here too.
  ASSERT_TRUE(At(*w, lang)) << "the ripped sound has one stream: the stream page is passed over";
  ASSERT_EQ(lang->TargetWidget()->LangBox()->count(), 3);
  lang->NativeWidget()->LangBox()->setCurrentIndex(1);
  EXPECT_FALSE(lang->NativeWidget()->ImageLabel()->pixmap().isNull());
  Shoot(w.get(), "05-languages");
  w->next();
  ASSERT_EQ(w->currentPage(), w->NamePage());
  // The material name is proposed from the rip name, not the disc name.
  EXPECT_EQ(w->NamePage()->NameEdit()->text(), "film rip");
  Shoot(w.get(), "06-name");
  w->next();
  Shoot(w.get(), "07-output");
  ASSERT_EQ(w->currentPage(), w->OutPage());
  w->next();
  Shoot(w.get(), "08-convert");
  // Back to the output page, because Convert asserts that it starts there.
  w->back();
  Convert(*w);
  auto* end = w->DVDConclusionPage();
  ASSERT_EQ(w->ConclusionPage(), end);
  // The DVD conclusion page replaces the common one; its delete box starts ticked.
  EXPECT_TRUE(end->DelTmpFilesBox()->isChecked());
  Shoot(w.get(), "09-conclusion");
  EXPECT_TRUE(QFile::exists(Root() + "film rip.mf2"));
  EXPECT_NE(mMgr->FindItem(Root() + "film rip"), nullptr);

  // The button deletes the three rip files at once.
  end->DelTmpFilesButton()->click();
  for (const char* suffix : {".vob", ".idx", ".sub"}) EXPECT_FALSE(QFile::exists(base + suffix)) << suffix;
  // Finishing with the box ticked deletes them again; they are gone already.
  const std::string log = NmTest::CaptureLog([&] {
    // accept with the box ticked tries to delete the files again. Each missing file logs one line,
    // so three lines are expected. reset runs inside the capture so anything logged during
    // destruction is caught too.
    w->accept();
    w.reset();
  });
  for (const char* line : {"cannot delete the temp .vob file.", "cannot delete the temp .idx file.",
                           "cannot delete the temp .sub file."})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

// The files of a folder, by name.
QStringList FilesIn(const QString& dir) {
  // Names only, sorted. QDir::System also lists special files; hidden files are left out.
  return QDir(dir).entryList(QDir::Files | QDir::System, QDir::Name);
}

std::string ReadAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as an empty string, so a missing file and an empty one
  // compare alike.
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // The file closes when f goes out of scope, so its bytes are on disk before the caller
  // continues.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Up to the ripping page of the fixture disc, ripping into dir.
NmDVD::TDVDRippingPage* ToRippingPage(NmDVD::TDVDWizard& w, const QString& dir) {
  // Intro to disc page, search of the disc image, then Next past the angle page with its
  // preselected angle.
  w.next();
  w.InputPage()->SearchPath(CDVDEnv::File("disc.iso"));
  w.next();
  w.next();
  auto* rip = w.RippingPage();
  // EXPECT rather than ASSERT: gtest's ASSERT only works in functions returning void.
  EXPECT_EQ(w.currentPage(), rip);
  rip->SetRippingDir(dir);
  return rip;
}

// A wizard over an in-memory disc whose rip runs until the test completes it
// or the wizard stops it, on its ripping page.
class DVDWizardMemTest : public DVDWizardTest {
 protected:
  void SetUp() override {
    DVDWizardTest::SetUp();
    ASSERT_TRUE(mRipDir.isValid());
    // The wizard gets a factory, so the in-memory ripper is made when the wizard needs one;
    // mRipper keeps a plain pointer to it.
    mWizard = std::make_unique<NmDVD::TDVDWizard>([this] {
      mRipper = new NmTestMake::CMemDvdRipper(
          "/media/disc", {{5400, {{1, "English (AC3 2ch)"}, {2, "English"}, {2, "French"}}}});
      return mRipper;
    });
    Setup(*mWizard);
    mWizard->next();
    // The same path the in-memory ripper was given, so the search finds it.
    mWizard->InputPage()->SearchPath("/media/disc");
    mWizard->next();
    mWizard->next();
    mRip = mWizard->RippingPage();
    ASSERT_EQ(mWizard->currentPage(), mRip);
    mRip->SetRippingDir(mRipDir.path());
  }
  // Destroys the wizard while the fixture members are still alive.
  void TearDown() override { mWizard.reset(); }

  QTemporaryDir mRipDir;
  std::unique_ptr<NmDVD::TDVDWizard> mWizard;
  NmTestMake::CMemDvdRipper* mRipper = nullptr;  // the wizard's
  NmDVD::TDVDRippingPage* mRip = nullptr;
};

TEST_F(DVDWizardMemTest, StoppingARipAsksAndDeletesTheUnfinishedFiles) {
  const QString base = QDir::toNativeSeparators(mRipDir.path() + "/MEMDISC");
  // Both answers to the stop question. No keeps the unfinished files and Yes deletes them. Either
  // way the page returns to its start state with progress 0.
  for (bool deleteThem : {false, true}) {
    SCOPED_TRACE(deleteThem);
    // The answerer takes answers from this list in order.
    mBoxes.answers = {deleteThem};
    mRip->StartButton()->click();
    ASSERT_TRUE(mWizard->IsRipping());
    mRip->StopButton()->click();
    EXPECT_TRUE(mBoxes.Saw("Stop ripping|Stop ripping. Delete unfinished files?"));
    EXPECT_FALSE(mWizard->IsRipping());
    EXPECT_FALSE(mRip->isComplete());
    EXPECT_TRUE(mRip->StartButton()->isEnabled());
    EXPECT_TRUE(mRip->BrowseButton()->isEnabled());
    EXPECT_FALSE(mRip->StopButton()->isEnabled());
    EXPECT_FALSE(mRip->NameEdit()->isReadOnly());
    EXPECT_EQ(mRip->ProgressBar()->value(), 0);
    for (const char* suffix : {".vob", ".idx", ".sub"})
      EXPECT_EQ(QFile::exists(base + suffix), !deleteThem) << suffix;
  }
  // Not ripping: closing asks the usual question.
  mBoxes.answers = {false};
  // Not ripping: reject asks the close question, and the answer No keeps the wizard open.
  mWizard->reject();
  EXPECT_TRUE(mBoxes.Saw("Info|Do you really want to close this wizard?"));
  EXPECT_TRUE(mWizard->isVisible());
}

TEST_F(DVDWizardMemTest, AStopAfterTheRipEndedKeepsTheCompleteRip) {
  mRip->StartButton()->click();
  ASSERT_TRUE(mWizard->IsRipping());
  // The rip ends; its end waits in the queue the wizard's timer drains, and
  // Stop is pressed before the timer comes.
  mRipper->Complete();
  mRip->StopButton()->click();
  EXPECT_FALSE(mBoxes.Saw("Stop ripping")) << mBoxes.seen.join('\n').toStdString();
  EXPECT_TRUE(mRip->isComplete());
  EXPECT_FALSE(mWizard->IsRipping());
  EXPECT_EQ(mRip->ProgressBar()->value(), 100);
  EXPECT_FALSE(mRip->StartButton()->isEnabled());
  EXPECT_FALSE(mRip->StopButton()->isEnabled());
  // Exactly the three finished files remain, with the in-memory disc's name.
  EXPECT_EQ(FilesIn(mRipDir.path()), (QStringList{"MEMDISC.idx", "MEMDISC.sub", "MEMDISC.vob"}));
}

TEST_F(DVDWizardTest, RippingNameThatIsAPathIsRefused) {
  QTemporaryDir ripDir;
  NmDVD::TDVDWizard w;
  Setup(w);
  w.next();
  w.InputPage()->SearchPath(CDVDEnv::File("disc"));
  w.next();
  w.next();
  auto* rip = w.RippingPage();
  rip->SetRippingDir(ripDir.path());
  // A name with a folder part is refused before anything is written, so no file appears outside
  // the chosen folder.
  rip->NameEdit()->setText("../escape");
  rip->StartButton()->click();
  EXPECT_FALSE(w.IsRipping());
  EXPECT_FALSE(rip->MessageLabel()->text().isEmpty());
  EXPECT_TRUE(rip->StartButton()->isEnabled());
  EXPECT_FALSE(QFile::exists(ripDir.path() + "/../escape.vob"));
}

// The disc's folder or image and the ripping folder come typed or dropped as
// well as browsed, through the same search and folder check.
TEST_F(DVDWizardTest, DiscAndRippingFoldersTakeTypedAndDroppedPaths) {
  using NmWizardTest::DropFiles;
  using NmWizardTest::TypeInto;
  QTemporaryDir ripDir;
  NmDVD::TDVDWizard w;
  Setup(w);
  w.next();
  auto* disc = w.InputPage();
  // A typed path that is no DVD path shows the message and empties the edit.
  TypeInto(disc->VtsPathEdit(), CDVDEnv::File("nothing-here"));
  EXPECT_FALSE(disc->isComplete());
  EXPECT_EQ(disc->MessageLabel()->text(), "Search path is not a valid dvd path.");
  EXPECT_TRUE(disc->VtsPathEdit()->text().isEmpty());
  struct SCase {
    QStringList dropped;
    bool taken;
    bool found;
  };
  // The disc page takes a single drop, searched at once. pair.idx is taken but finds no disc. Two
  // paths are refused, so the page keeps the previous incomplete state. disc.iso is found.
  const SCase cases[] = {
      {{CDVDEnv::File("disc")}, true, true},
      {{CDVDEnv::File("pair.idx")}, true, false},  // searched, and no disc
      {{CDVDEnv::File("disc"), CDVDEnv::File("disc.iso")}, false, false},
      {{CDVDEnv::File("disc.iso")}, true, true},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(DropFiles(disc, c.dropped), c.taken) << c.dropped.join(' ').toStdString();
    EXPECT_EQ(disc->isComplete(), c.found) << c.dropped.join(' ').toStdString();
  }
  TypeInto(disc->VtsPathEdit(), CDVDEnv::File("disc"));
  ASSERT_TRUE(disc->isComplete());
  EXPECT_EQ(disc->MessageLabel()->text(), "The following DVD disc found. ");
  EXPECT_EQ(disc->DiscNameEdit()->text(), "disc");
  w.next();
  w.next();
  auto* rip = w.RippingPage();
  ASSERT_EQ(w.currentPage(), rip);
  const QString tmp = rip->DirEdit()->text();
  // A missing folder, a file and a relative path each show the message and put the previous folder
  // back.
  for (const QString& bad : {CDVDEnv::File("no-such-dir"), CDVDEnv::File("pair.idx"), QString("relative")}) {
    TypeInto(rip->DirEdit(), bad);
    EXPECT_EQ(rip->MessageLabel()->text(), "The directory does not exist.") << bad.toStdString();
    EXPECT_EQ(rip->DirEdit()->text(), tmp);
  }
  // The ripping folder takes exactly one dropped folder.
  EXPECT_FALSE(DropFiles(rip->DirEdit(), {ripDir.path(), CDVDEnv::Dir()}));
  EXPECT_TRUE(DropFiles(rip->DirEdit(), {ripDir.path()}));
  EXPECT_EQ(rip->DirEdit()->text(), QDir::toNativeSeparators(ripDir.path()));
  EXPECT_TRUE(rip->MessageLabel()->text().isEmpty());
  TypeInto(rip->DirEdit(), CDVDEnv::Dir());
  EXPECT_EQ(rip->DirEdit()->text(), QDir::toNativeSeparators(CDVDEnv::Dir()));
  EXPECT_TRUE(rip->StartButton()->isEnabled());
}

TEST_F(DVDWizardTest, VobSubFieldsTakeDroppedFiles) {
  NmVobSub::TVobSubWizard w;
  Setup(w);
  w.next();
  auto* in = w.InputPage();
  // The drop itself is taken, but the media check refuses the index: the field stays empty and the
  // reason shows.
  EXPECT_TRUE(NmWizardTest::DropFiles(in->MediaInput(), {CDVDEnv::File("pair.idx")}));
  EXPECT_TRUE(in->MediaInput()->File().isEmpty()) << "an index is no media file";
  EXPECT_FALSE(in->MediaInput()->MessageLabel()->isHidden());
  EXPECT_TRUE(NmWizardTest::DropFiles(in->SubInput(), {CDVDEnv::File("pair.idx")}));
  EXPECT_TRUE(NmWizardTest::DropFiles(in->MediaInput(), {CDVDEnv::File("film.mpg")}));
  // A taken file hides the earlier refusal.
  EXPECT_TRUE(in->MediaInput()->MessageLabel()->isHidden());
  w.next();
  EXPECT_TRUE(At(w, w.LangPage()));
  EXPECT_TRUE(mBoxes.seen.isEmpty());
}

TEST_F(DVDWizardTest, RipsTouchOnlyTheFilesTheyMade) {
  QTemporaryDir ripDir;
  // A file with the rip's default name, made by somebody else, must block the rip and survive
  // everything below.
  WriteFile(ripDir.filePath("TESTDISC.idx"), "somebody's index");
  WriteFile(ripDir.filePath("notes.txt"), "notes");
  auto w = std::make_unique<NmDVD::TDVDWizard>();
  Setup(*w);
  auto* rip = ToRippingPage(*w, ripDir.path());
  // A file of the rip's name is somebody's: the rip does not start.
  rip->StartButton()->click();
  EXPECT_FALSE(w->IsRipping());
  EXPECT_TRUE(rip->MessageLabel()->text().startsWith("Files named \"TESTDISC\" (.vob, .idx or .sub) exist"))
      << rip->MessageLabel()->text().toStdString();
  EXPECT_TRUE(rip->StartButton()->isEnabled());
  EXPECT_FALSE(rip->NameEdit()->isReadOnly());
  EXPECT_EQ(FilesIn(ripDir.path()), (QStringList{"TESTDISC.idx", "notes.txt"}));

  rip->NameEdit()->setText("first");
  rip->StartButton()->click();
  ASSERT_TRUE(NmTest::WaitFor([&] { return rip->isComplete(); }));
  EXPECT_TRUE(rip->MessageLabel()->text().isEmpty());
  // Back to the angle and a second rip under another name: it replaces the first.
  w->back();
  ASSERT_EQ(w->currentPage(), w->AnglePage());
  w->next();
  ASSERT_EQ(w->currentPage(), rip);
  rip->SetRippingDir(ripDir.path());
  rip->NameEdit()->setText("second");
  rip->StartButton()->click();
  ASSERT_TRUE(NmTest::WaitFor([&] { return rip->isComplete(); }));
  // The second rip replaced the first: the "first" files are gone, while the other files stay.
  EXPECT_EQ(FilesIn(ripDir.path()),
            (QStringList{"TESTDISC.idx", "notes.txt", "second.idx", "second.sub", "second.vob"}));
  // Leaving the wizard takes the rip's files with it, and only them.
  mBoxes.answers = {true};
  // Leaving with the answer Yes removes only the rip's own files; the others keep their contents.
  w->reject();
  w.reset();
  EXPECT_EQ(FilesIn(ripDir.path()), (QStringList{"TESTDISC.idx", "notes.txt"}));
  EXPECT_EQ(ReadAll(ripDir.filePath("TESTDISC.idx")), "somebody's index");
  EXPECT_EQ(ReadAll(ripDir.filePath("notes.txt")), "notes");
}

TEST_F(DVDWizardTest, AFullDiskShowsTheErrorAndLeavesNoHalfWrittenRip) {
  QTemporaryDir tmp;
  NmTestDisk::CSmallDisk disk(tmp.filePath("small"), 256);
  // The small disk needs a mount; where none can be made the test is skipped with the reason.
  if (!disk.Mounted()) GTEST_SKIP() << "no full-disk case: " << disk.Why().toStdString();
  const QDir mountPoint(disk.Folder());
  // Filling part of the disk makes the rip run out of space partway through.
  WriteFile(mountPoint.filePath("notes.txt"), QByteArray(50000, 'n'));
  auto w = std::make_unique<NmDVD::TDVDWizard>();
  Setup(*w);
  auto* rip = ToRippingPage(*w, mountPoint.path());
  rip->StartButton()->click();
  ASSERT_TRUE(w->IsRipping());
  ASSERT_TRUE(NmTest::WaitFor([&] { return !w->IsRipping(); }, 60000));
  // The failure depends on whether the sound or the index/sub write hits the full disk first, so
  // either message is accepted.
  EXPECT_TRUE(rip->MessageLabel()->text() == "Cannot write audio data to file." ||
              rip->MessageLabel()->text() == "Cannot save idx/sub file.")
      << rip->MessageLabel()->text().toStdString();
  EXPECT_FALSE(rip->isComplete());
  EXPECT_TRUE(rip->StartButton()->isEnabled());
  EXPECT_FALSE(rip->StopButton()->isEnabled());
  // The failed rip leaves none of its files, and the file that was already there keeps its full
  // contents.
  EXPECT_EQ(FilesIn(mountPoint.path()), QStringList{"notes.txt"});
  EXPECT_EQ(ReadAll(mountPoint.filePath("notes.txt")), std::string(50000, 'n'));
  // Leaving the wizard removes nothing else.
  mBoxes.answers = {true};
  w->reject();
  w.reset();
  EXPECT_EQ(FilesIn(mountPoint.path()), QStringList{"notes.txt"});
}

TEST_F(DVDWizardTest, LibraryDialogShowsAndStartsTheDVDAndVobSubWizards) {
  NmMtrlMgr::TMtrlMgrDialog dialog;
  dialog.SetMtrlMgr(mMgr.get());
  dialog.SetSetting(mSetting->GetMtrlMake());
  dialog.show();
  // Static, so the captureless hook lambda can use it without capturing; it is cleared because its
  // contents outlive one run.
  static QStringList started;
  started.clear();
  NmMtrlMgr::TMtrlMgrDialog::SetWizardHook([](TWizardBaseV2* wizard) {
    started << wizard->windowTitle();
    // Queued, so the wizard is rejected once the event loop runs, after its start; click then
    // returns and the loop goes on to the next button.
    QMetaObject::invokeMethod(
        wizard, [wizard] { static_cast<QDialog*>(wizard)->done(QDialog::Rejected); }, Qt::QueuedConnection);
  });
  for (int b : {NmMtrlMgr::TMtrlMgrDialog::kBttn_DVD, NmMtrlMgr::TMtrlMgrDialog::kBttn_VobSub}) {
    EXPECT_FALSE(dialog.Button(b)->isHidden());
    dialog.Button(b)->click();
  }
  // Removes the hook so later code sees normal wizard starts.
  NmMtrlMgr::TMtrlMgrDialog::SetWizardHook(nullptr);
  EXPECT_EQ(started,
            QStringList({"Create learning material from DVD", "Create one vobsub type learning material"}));
}

}  // namespace
