// The export dialog: its widgets and file name, an export to its end, the
// refusals and Stop with both answers.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "export/TExportMp3SingleMtrl.h"
#include "export/engine/LameEncLib.h"
#include "export/engine/testsupport/ExportMtrlFixture.h"
#include "foundation/base/AppFolders.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmSoundExportMp3 {
namespace {

// One recorded call of the question or warning callback.
struct SBox {
  QString title;
  QString text;
};

// Defined first: lame_enc is loaded once per process, and this must run before.
TEST(ExportDialogNoLame, DoesNotOpenWithoutTheEncoderLibrary) {
  // An empty temporary folder as the application folder leaves no encoder library to find. The
  // test expects exactly one error box and a null dialog.
  QTemporaryDir empty;
  NmApp::SetAppFolders(empty.path());
  NmTest::CRecordingErrorSink sink;
  NmMtrlInfo::IMtrlInfo* none = nullptr;
  EXPECT_EQ(TExportMp3SingleMtrl::Create(none, SExportMp3Open()), nullptr);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].title, "Error");
  EXPECT_EQ(sink.boxes[0].text, "Error loading lame_enc.DLL");
}

class ExportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // LoadLibraries makes the program folder the application folder, and LameEnc is asked in that
    // state. The folders only move to mDir afterwards.
    ASSERT_TRUE(NmExportTest::LoadLibraries(NmTest::AppDir()));
    QString error;
    ASSERT_NE(LameEnc(&error), nullptr);
    // The output folder ("output/" of the data folder) below the test's folder.
    NmApp::SetAppFolders(mDir.path());
    // The material's name "Film" is where the expected file names such as Film_SE2.mp3 come from.
    const QString ogg = NmTest::MakeSpeech(mDir.path(), "Film", NmTest::DefaultSpeechText());
    // Long enough an export that Stop and closing surely come while it runs.
    std::vector<NmExportTest::SDilgSpec> dilgs = NmExportTest::DefaultDilgs();
    // These 40 dialogues come on top of the five defaults, 45 in all. Each spans 0–7000 ms with
    // mark 5.
    for (int k = 0; k < 40; ++k) dilgs.push_back({0, 7000, 5});
    const QString path = NmExportTest::MakeSpokenMtrl(ogg, dilgs);
    ASSERT_FALSE(path.isEmpty());
    mMtrl = NmExportTest::OpenMtrl(path);
    ASSERT_TRUE(mMtrl);
  }
  std::unique_ptr<TExportMp3SingleMtrl> Open(const SExportMp3Open& open) {
    // A failed Create returns null, which the tests check with ASSERT_TRUE.
    std::unique_ptr<TExportMp3SingleMtrl> dlg(TExportMp3SingleMtrl::Create(mMtrl.get(), open));
    if (!dlg) return dlg;
    // The question box becomes a lambda that records the call and answers mAnswer. The warning box
    // only records. Tests read mQuestions and mWarnings, so no modal box ever opens.
    dlg->SetBoxes(
        [this](const QString& title, const QString& text) {
          mQuestions.push_back({title, text});
          return mAnswer;
        },
        [this](const QString& title, const QString& text) {
          mWarnings.push_back({title, text});
        });
    dlg->show();
    return dlg;
  }
  template <typename T>
  static T* Child(QWidget* dlg, const char* name) {
    // The widget is found by its object name; the result is null when no child has that name.
    return dlg->findChild<T*>(QLatin1String(name));
  }
  QTemporaryDir mDir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl;
  std::vector<SBox> mQuestions, mWarnings;
  // This is the answer to every question until a test sets another one.
  bool mAnswer = true;
};

// Fields not set here keep the defaults of SExportMp3Open.
SExportMp3Open Scope(int rltn, int num, int repeatTimes = 1, int interval = 0) {
  SExportMp3Open o;
  o.cmpRltn = rltn;
  o.cmpNum = num;
  o.repeatTimes = repeatTimes;
  o.intervalBtwnDilgs = interval;
  return o;
}

TEST_F(ExportDialog, ShowsTheChoicesAndTheFileName) {
  // The test expects relation 3 shown as "<=", number 2, repeat "5" and interval "4Sec".
  auto dlg = Open(Scope(3, 2, 5, 4));
  ASSERT_TRUE(dlg);
  auto* rltn = Child<QComboBox>(dlg.get(), "mCmbRltn");
  auto* num = Child<QComboBox>(dlg.get(), "mCmbNum");
  auto* repeat = Child<QComboBox>(dlg.get(), "mCmbRepeat");
  auto* interval = Child<QComboBox>(dlg.get(), "mCmbInterval");
  EXPECT_EQ(rltn->currentText(), "<=");
  EXPECT_EQ(num->count(), 6);
  EXPECT_EQ(num->currentText(), "2");
  EXPECT_EQ(repeat->currentText(), "5");
  EXPECT_EQ(interval->itemText(0), "None");
  EXPECT_EQ(interval->currentText(), "4Sec");
  EXPECT_EQ(Child<QLabel>(dlg.get(), "mLabelFileName")->text(), "Film_SE2.mp3");
  // The file goes to "output/" below mDir, which SetUp made the data folder.
  EXPECT_EQ(dlg->OutPath(), QDir(mDir.path()).filePath("output/Film_SE2.mp3"));
  EXPECT_FALSE(Child<QPushButton>(dlg.get(), "mBttnStop")->isEnabled());
  // Index 5 of the six number entries renames the file to Film_SE5.mp3, so the name follows the
  // chosen number.
  num->setCurrentIndex(5);
  EXPECT_EQ(Child<QLabel>(dlg.get(), "mLabelFileName")->text(), "Film_SE5.mp3");
}

TEST_F(ExportDialog, ExportsToTheEndAndClosesOnYes) {
  auto dlg = Open(Scope(3, 2));  // dialogues 0, 1, 3, 4
  ASSERT_TRUE(dlg);
  // The output folder does not exist yet; the export itself has to create it.
  ASSERT_FALSE(QFileInfo::exists(mDir.filePath("output")));
  Child<QPushButton>(dlg.get(), "mBttnStart")->click();
  EXPECT_TRUE(Child<QPushButton>(dlg.get(), "mBttnStop")->isEnabled());
  // The export runs on after the click, and the test waits up to 60 s for the "Finished" question.
  ASSERT_TRUE(NmTest::WaitFor([&] { return !mQuestions.empty(); }, 60000));
  EXPECT_EQ(mQuestions[0].title, "Finished");
  EXPECT_EQ(mQuestions[0].text, "Finished. Close this windows?");
  // mAnswer is true, so the yes answer closes the dialog as accepted.
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  auto* bar = Child<QProgressBar>(dlg.get(), "mProgress");
  // The maximum 4 matches the four dialogues in scope.
  EXPECT_EQ(bar->maximum(), 4);
  EXPECT_EQ(bar->value(), 4);
  EXPECT_GT(QFileInfo(mDir.filePath("output/Film_SE2.mp3")).size(), 0);
  // The next dialog, with the file present, picks the next name.
  auto again = Open(Scope(3, 2));
  // Film_SE2.mp3 now exists, so the name gets the suffix "_0".
  EXPECT_EQ(Child<QLabel>(again.get(), "mLabelFileName")->text(), "Film_SE2_0.mp3");
}

TEST_F(ExportDialog, WarnsWhenNoDialogueIsInScope) {
  // No dialogue matches this scope. The warning comes at once on the click, no file is made, and
  // Start stays usable.
  auto dlg = Open(Scope(1, 5));
  ASSERT_TRUE(dlg);
  Child<QPushButton>(dlg.get(), "mBttnStart")->click();
  ASSERT_EQ(mWarnings.size(), 1u);
  EXPECT_EQ(mWarnings[0].title, "Warning");
  EXPECT_EQ(mWarnings[0].text, "No dialogue");
  EXPECT_FALSE(QFileInfo::exists(dlg->OutPath()));
  EXPECT_TRUE(Child<QPushButton>(dlg.get(), "mBttnStart")->isEnabled());
}

TEST_F(ExportDialog, ReportsAFileThatCannotBeCreated) {
  // Creating the output folder fails because a file already holds its name. The expected text
  // keeps the spelling "Canot".
  QFile blocker(mDir.filePath("output"));  // a plain file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  NmTest::CRecordingErrorSink sink;
  auto dlg = Open(Scope(0, 0));
  Child<QPushButton>(dlg.get(), "mBttnStart")->click();
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].title, "Error");
  EXPECT_EQ(sink.boxes[0].text, "Canot create mp3 file:\n  " + dlg->OutPath());
  EXPECT_FALSE(dlg->IsExporting());
  EXPECT_TRUE(Child<QPushButton>(dlg.get(), "mBttnStart")->isEnabled());
}

// A full disk: the error is shown, not "Finished", and the unfinished file
// goes unless the learner keeps it, as on Stop.
TEST_F(ExportDialog, ShowsAFailedExportAndAsksAboutItsFile) {
  // Each answer is tried once. With yes the partial file is deleted and the next export reuses its
  // name; with no the file stays and the next name differs.
  for (const bool yes : {true, false}) {
    mQuestions.clear();
    mAnswer = yes;
    NmTestDisk::CSmallDisk disk(mDir.filePath("output"), 64);
    // When the small disk cannot be set up, Folder() is empty and the test is skipped with the
    // reason from Why().
    if (disk.Folder().isEmpty()) GTEST_SKIP() << "no full-disk case: " << disk.Why().toStdString();
    NmTest::CRecordingErrorSink sink;
    auto dlg = Open(Scope(0, 0));
    const QString path = dlg->OutPath();
    Child<QPushButton>(dlg.get(), "mBttnStart")->click();
    ASSERT_TRUE(NmTest::WaitFor([&] { return !mQuestions.empty(); }, 60000));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Error");
    // Only the start is compared, because more text follows the path.
    EXPECT_TRUE(sink.boxes[0].text.startsWith("Cannot write the mp3 file:\n  " + path))
        << sink.boxes[0].text.toStdString();
    ASSERT_EQ(mQuestions.size(), 1u);
    EXPECT_EQ(mQuestions[0].title, "Stop Exporting");
    EXPECT_EQ(mQuestions[0].text, "Stop Exporting. Delete unfinished mp3 file?");
    // The question asks whether to delete, so yes removes the file and no keeps it.
    EXPECT_EQ(QFileInfo::exists(path), !yes);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->IsExporting());
    EXPECT_EQ(Child<QProgressBar>(dlg.get(), "mProgress")->value(), 0);
    EXPECT_TRUE(Child<QPushButton>(dlg.get(), "mBttnStart")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dlg.get(), "mBttnStop")->isEnabled());
    EXPECT_EQ(dlg->OutPath() == path, yes);
  }
}

TEST_F(ExportDialog, StopAsksWhetherToDeleteThePartialFile) {
  for (const bool yes : {true, false}) {
    mQuestions.clear();
    mWarnings.clear();
    mAnswer = yes;
    auto dlg = Open(Scope(0, 0, 5, 4));
    Child<QPushButton>(dlg.get(), "mBttnStart")->click();
    const QString path = dlg->OutPath();
    // The export is still running right after the click, which is what lets close and Stop come
    // during it.
    ASSERT_TRUE(dlg->IsExporting());
    // Closing is refused while the export runs.
    dlg->close();
    // close and reject each give one "First stop converting" warning, hence two warnings, and the
    // dialog stays open.
    dlg->reject();
    ASSERT_EQ(mWarnings.size(), 2u);
    EXPECT_EQ(mWarnings[0].title, "Warning");
    EXPECT_EQ(mWarnings[0].text, "First stop converting");
    EXPECT_TRUE(dlg->isVisible());
    // Stop ends the export before returning and asks the delete question at once.
    Child<QPushButton>(dlg.get(), "mBttnStop")->click();
    EXPECT_FALSE(dlg->IsExporting());
    ASSERT_EQ(mQuestions.size(), 1u);
    EXPECT_EQ(mQuestions[0].title, "Stop Exporting");
    EXPECT_EQ(mQuestions[0].text, "Stop Exporting. Delete unfinished mp3 file?");
    EXPECT_EQ(QFileInfo::exists(path), !yes);
    EXPECT_EQ(Child<QProgressBar>(dlg.get(), "mProgress")->value(), 0);
    EXPECT_TRUE(Child<QPushButton>(dlg.get(), "mBttnStart")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dlg.get(), "mBttnStop")->isEnabled());
    // A kept file is not overwritten by the next export.
    EXPECT_EQ(dlg->OutPath() == path, yes);
    // Once stopped, closing is no longer refused.
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
  }
}

}  // namespace
}  // namespace NmSoundExportMp3
