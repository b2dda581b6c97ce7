// The creation wizards driven page by page with generated media, the boxes
// answered through the answerer, and the library dialog that starts them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "material/version1/testsupport/V1Writer.h"
#include "mtrlmake/CDiskSpace.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/wizard/TGroup2SubsWizard.h"
#include "mtrlmake/wizard/TSingle2SubsWizard.h"
#include "mtrlmake/wizard/TWizardUpdate.h"
#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamPage.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamWidget.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"
#include "mtrlmake/wizard/tests/WizardTestSupport.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/dialog/TMtrlMgrDialog.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/ISetting.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"
#include "widgets/TDispLogsWidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmCommon;

namespace {

// Libraries, media and subtitles shared by the tests (made once).
class CWizardEnv : public ::testing::Environment {
 public:
  // Runs once before any test: it loads the libraries, points the subtitle loader at the library
  // in the returned folder, then generates two speech files and two subtitle files in the shared
  // temporary folder.
  void SetUp() override {
    const QString app = NmWizardTest::LoadLibraries(1000);
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(app + "Bexlin.so");
    const QString d = Dir();
    one = NmTest::MakeSpeech(d, "film", "Hello there. How are you today.", {22050, 1, "wav"});
    const QString other = NmTest::MakeSpeech(d, "other", "A second voice speaks here.", {22050, 1, "wav"});
    two = d + "/two.mkv";
    // Maps the audio of each input into one file, so two.mkv carries two audio streams; the stream
    // page test relies on seeing exactly two entries. The exit code is not checked, so a missing
    // ffmpeg shows up later, when that test asserts the file exists.
    QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-i", one, "-i", other, "-map", "0:a", "-map",
                                 "1:a", "-c:a", "libvorbis", two});
    // The target cues are timed to the spoken sentences in film: two cues, from 0.5 s to 1.5 s and
    // from 1.8 s to 3.0 s.
    target = Write("film.en.srt",
                   "1\n00:00:00,500 --> 00:00:01,500\nHello there.\n\n2\n00:00:01,800 --> "
                   "00:00:03,000\nHow are you today.\n");
    // Same timing as the target file, so both subtitle files line up cue for cue.
    native = Write("film.zh.srt",
                   "1\n00:00:00,500 --> 00:00:01,500\nHallo.\n\n2\n00:00:01,800 --> "
                   "00:00:03,000\nWie geht es.\n");
  }
  // Unloads in the reverse order of SetUp, after every test has run.
  void TearDown() override {
    NmWizardTest::UnloadLibraries();
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
  }
  static QString Dir() { return sDir.path(); }
  // Writes bytes into the shared folder, overwriting any earlier file of that name. The result of
  // open is not checked.
  static QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(sDir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Returned with native separators, so it compares equal to what the file fields show and
    // return.
    return QDir::toNativeSeparators(f.fileName());
  }
  // Created during static initialisation and removed with all its files at program exit, so every
  // test shares one folder for the whole run.
  static inline QTemporaryDir sDir;
  static inline QString one, two, target, native;
};

// gtest takes ownership of the environment and calls its SetUp before the first test and its
// TearDown after the last.
const auto* const gEnv = ::testing::AddGlobalTestEnvironment(new CWizardEnv);

// Keeps a picture of the wizard's current page for the artifacts.
void Shoot(QWidget* w, const QString& name) { NmWizardTest::Shoot(w, "wizard", name); }

class WizardTest : public NmWizardTest::CWizardFixture {
 protected:
  // Lib1 is made before the fixture's own SetUp runs, so the folder already exists under the
  // library root when the fixture prepares the library.
  void SetUp() override {
    QDir().mkpath(mLibRoot.path() + "/Lib1");
    CWizardFixture::SetUp();
  }
  // Native separators, because the output page reports its path in that form.
  QString Lib1() const { return QDir::toNativeSeparators(mLibRoot.path() + "/Lib1"); }
};

// A one-stream media file makes the wizard skip the stream page in both directions. The test also
// checks name validation, the output folder, the refusal to close mid-run, and that exactly one
// library change is reported.
TEST_F(WizardTest, TextSingleFromStartToFinishPassingOverTheStreamPageBothWays) {
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  // Preselecting Lib1 is what later makes the output page propose Lib1 instead of the library
  // root.
  w.SetPreselectLib(Lib1());
  int changed = 0;
  // Counts library-change signals; a single successful run must raise exactly one.
  QObject::connect(&w, &TWizardBaseV2::sigMtrlLibChanged, [&] { ++changed; });
  Shoot(&w, "1-introduction");
  w.next();
  auto* in = w.InputPage();
  ASSERT_EQ(w.currentPage(), in);
  ASSERT_TRUE(in->TargetInput()->SetFile(CWizardEnv::target));
  ASSERT_TRUE(in->NativeInput()->SetFile(CWizardEnv::native));
  ASSERT_TRUE(in->MediaInput()->SetFile(CWizardEnv::one));
  // The folder of the last choice is remembered for the next start.
  EXPECT_EQ(QString::fromStdString(mSetting->GetMtrlMake()->GetRawStffDir()),
            QDir(CWizardEnv::Dir()).absolutePath());
  Shoot(&w, "2-input");
  w.next();
  // film has only one audio stream, so Next goes straight from input to name.
  ASSERT_TRUE(At(w, w.NamePage())) << "one-stream file: the stream page is passed over";
  Shoot(&w, "3-name");
  w.back();
  ASSERT_TRUE(At(w, in)) << "and passed over going back";
  w.next();
  ASSERT_TRUE(At(w, w.NamePage()));
  // The proposed name is the media file's base name without its extension.
  EXPECT_EQ(w.NamePage()->NameEdit()->text(), "film");
  EXPECT_TRUE(w.NamePage()->WarningLabel()->isHidden());
  EXPECT_TRUE(w.NamePage()->NameErrorLabel()->isHidden());
  // A name is one plain file name inside the library: no folder, not hidden, not empty.
  for (const char* bad : {"", "..", ".hidden", "../up", "sub/film"}) {
    w.NamePage()->NameEdit()->setText(bad);
    // setText on its own does not emit textEdited in Qt, so the page's handler is also called
    // directly.
    w.NamePage()->MtrlNameChanged(bad);
    EXPECT_FALSE(w.NamePage()->isComplete()) << bad;
    EXPECT_FALSE(w.NamePage()->NameErrorLabel()->isHidden()) << bad;
    w.next();
    EXPECT_EQ(w.currentPage(), w.NamePage()) << bad;
  }
  EXPECT_EQ(w.NamePage()->NameErrorLabel()->text(),
            "The material name must be a file name, without a folder.");
  w.NamePage()->NameEdit()->setText("first");
  // The error label is already hidden after setText alone, before the handler runs.
  EXPECT_TRUE(w.NamePage()->NameErrorLabel()->isHidden());
  w.NamePage()->MtrlNameChanged("first");
  w.next();
  ASSERT_EQ(w.currentPage(), w.OutPage());
  // Comes from SetPreselectLib above.
  EXPECT_EQ(w.OutPage()->OutputPath(), Lib1());
  EXPECT_TRUE(w.OutPage()->isComplete());
  Shoot(&w, "4-output");
  w.next();
  auto* conv = w.ConvertPage();
  ASSERT_EQ(w.currentPage(), conv);
  EXPECT_TRUE(conv->InfoLabel()->text().contains(Lib1()));
  EXPECT_EQ(conv->StatusLabel()->text(), "start converting");
  Shoot(&w, "5-convert");
  // The conversion starts here; reject is called while it is still running.
  conv->StartButton()->click();
  EXPECT_TRUE(w.IsConverting());
  // Closing while converting is refused.
  w.reject();
  EXPECT_TRUE(mBoxes.Saw("First stop converting"));
  EXPECT_TRUE(w.isVisible());
  // On failure the conversion log is printed to show why the conclusion page was not reached.
  ASSERT_TRUE(At(w, w.ConclusionPage())) << conv->LogView()->View()->toPlainText().toStdString();
  Shoot(&w, "6-conclusion");
  // The run writes the sound as first.ogg and the material as first.mf2 into the chosen library,
  // and the manager then knows the item.
  EXPECT_TRUE(QFile::exists(Lib1() + "/first.ogg"));
  EXPECT_TRUE(QFile::exists(Lib1() + "/first.mf2"));
  EXPECT_NE(mMgr->FindItem(Lib1() + QDir::separator() + "first"), nullptr);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(mErrors.boxes.empty());
}

// Next is refused in order of the checks: first the empty media field, then two empty subtitle
// fields, then two subtitle paths that differ only in case.
TEST_F(WizardTest, TextSingleInputRefusals) {
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  w.next();
  auto* in = w.InputPage();
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Error|Multimedia file cannot be empty!"));
  // A file without sound is refused by the input itself.
  const QString noAudio = CWizardEnv::Write("silent.avi", "not a film");
  EXPECT_FALSE(in->MediaInput()->SetFile(noAudio));
  EXPECT_TRUE(in->MediaInput()->MessageLabel()->text().contains("Open multimedia file error!"));
  ASSERT_TRUE(in->MediaInput()->SetFile(CWizardEnv::one));
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Target or native language subtile file cannot be empty simultaneously!"));
  ASSERT_TRUE(in->TargetInput()->SetFile(CWizardEnv::target));
  // The same name in another case, which the fields take only when it exists.
  const QString upper = CWizardEnv::Write("FILM.EN.srt", "1\n00:00:00,500 --> 00:00:01,500\nHello.\n");
  ASSERT_TRUE(in->NativeInput()->SetFile(upper));
  w.next();
  EXPECT_TRUE(mBoxes.Saw("The target and native language subtile file is same!"));
  // Each refusal keeps the wizard on the input page.
  EXPECT_EQ(w.currentPage(), in);
}

// A typed path and a dropped file go through the field's own check, as a
// Browse choice does: a refusal shows the reason and leaves the field as it
// was.
TEST_F(WizardTest, FileFieldsTakeTypedAndDroppedFilesByTheBrowseRules) {
  using NmWizardTest::DropFiles;
  using NmWizardTest::TypeInto;
  // The table runs in order and each case starts from the field state the one before it left, so
  // the order matters.
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  w.next();
  auto* in = w.InputPage();
  TFileInputWidget* target = in->TargetInput();
  TFileInputWidget* media = in->MediaInput();
  const QString missing = QDir::toNativeSeparators(CWizardEnv::Dir() + "/gone.srt");
  const QString folder = QDir::toNativeSeparators(CWizardEnv::Dir());
  // One typed path, the field's file expected afterwards, and part of the message expected, if
  // any.
  struct SCase {
    TFileInputWidget* field;
    QString typed;
    QString taken;    // the field's file afterwards
    QString message;  // part of the message shown, empty when none
  };
  // For example, typing the missing gone.srt leaves target at film.en.srt and shows its reason.
  // The relative film.zh.srt is refused as not existing. A file URL padded with spaces is trimmed
  // and taken as the native file. The subtitle typed into the empty media field leaves it empty.
  const SCase cases[] = {
      {target, CWizardEnv::target, CWizardEnv::target, ""},
      {target, missing, CWizardEnv::target, "gone.srt: The file does not exist."},
      {target, folder, CWizardEnv::target, "This is a folder, not a file."},
      {target, "film.zh.srt", CWizardEnv::target, "The file does not exist."},
      {target, "  " + QUrl::fromLocalFile(CWizardEnv::native).toString() + " ", CWizardEnv::native, ""},
      {media, CWizardEnv::target, "", "film.en.srt: Open multimedia file error!"},
      {media, CWizardEnv::one, CWizardEnv::one, ""},
  };
  for (const SCase& c : cases) {
    TypeInto(c.field->LineEdit(), c.typed);
    EXPECT_EQ(c.field->File(), c.taken) << c.typed.toStdString();
    // After a refusal the line is set back to the field's current file, not kept as typed.
    EXPECT_EQ(c.field->LineEdit()->text(), c.taken) << "a refused path is replaced by the field's file";
    // The message label is hidden exactly when no message is expected.
    EXPECT_EQ(c.field->MessageLabel()->isHidden(), c.message.isEmpty()) << c.typed.toStdString();
    EXPECT_TRUE(c.field->MessageLabel()->text().contains(c.message))
        << c.field->MessageLabel()->text().toStdString();
  }
  // The folder of a typed file is remembered like a browsed one.
  EXPECT_EQ(QString::fromStdString(mSetting->GetMtrlMake()->GetRawStffDir()),
            QDir(CWizardEnv::Dir()).absolutePath());
  // An emptied line empties the field.
  int changes = 0;
  // Clearing must raise exactly one content change, not one per edit.
  QObject::connect(target, &TInputWidgetBase::sigContainChanged, [&] { ++changes; });
  TypeInto(target->LineEdit(), "");
  EXPECT_TRUE(target->File().isEmpty());
  EXPECT_EQ(changes, 1);

  // Drops: one local file onto a one-file field; several files, another
  // scheme or a refused file are not taken.
  EXPECT_TRUE(DropFiles(target, {CWizardEnv::target}));
  EXPECT_EQ(target->File(), CWizardEnv::target);
  // A drop of two files onto a one-file field is rejected as a whole, leaving the field as it was.
  EXPECT_FALSE(DropFiles(target, {CWizardEnv::target, CWizardEnv::native})) << "one file only";
  EXPECT_FALSE(NmWizardTest::DropUrls(target, {QUrl("https://example.org/film.srt")}));
  // The drop itself is accepted (true) even though its file is then refused; the return value
  // reports the drop, not the file.
  EXPECT_TRUE(DropFiles(media, {CWizardEnv::native}));
  EXPECT_EQ(media->File(), CWizardEnv::one) << "a subtitle is no media file";
  EXPECT_TRUE(media->MessageLabel()->text().contains("Open multimedia file error!"));
  // A folder dropped onto the empty native field is refused the same way, leaving the field empty.
  EXPECT_TRUE(DropFiles(in->NativeInput(), {folder}));
  EXPECT_TRUE(in->NativeInput()->File().isEmpty());
  EXPECT_TRUE(in->NativeInput()->MessageLabel()->text().contains("This is a folder, not a file."));
  // A valid drop replaces the earlier media file and hides the earlier error.
  EXPECT_TRUE(DropFiles(media, {CWizardEnv::two}));
  EXPECT_EQ(media->File(), CWizardEnv::two);
  EXPECT_TRUE(media->MessageLabel()->isHidden());

  // A path pasted as text is the line's text until Enter; files copied in a
  // file manager are taken at once.
  auto* text = new QMimeData;
  text->setText(CWizardEnv::native);
  QGuiApplication::clipboard()->setMimeData(text);
  // Plain text is pasted into the line as typing would be; the field takes it only when Return is
  // pressed.
  NmWizardTest::Key(in->NativeInput()->LineEdit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(in->NativeInput()->LineEdit()->text(), CWizardEnv::native);
  EXPECT_TRUE(in->NativeInput()->File().isEmpty());
  NmWizardTest::Key(in->NativeInput()->LineEdit(), Qt::Key_Return);
  EXPECT_EQ(in->NativeInput()->File(), CWizardEnv::native);
  // URL data from a file manager is taken at once, with no Return needed.
  auto* copied = new QMimeData;
  copied->setUrls(NmWizardTest::FileUrls({CWizardEnv::one}));
  QGuiApplication::clipboard()->setMimeData(copied);
  NmWizardTest::Key(media->LineEdit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(media->File(), CWizardEnv::one);

  // What came in by keys, pastes and drops is what the page goes on with.
  w.next();
  ASSERT_TRUE(At(w, w.NamePage()));
  EXPECT_EQ(w.NamePage()->NameEdit()->text(), "film");
  EXPECT_TRUE(mBoxes.seen.isEmpty());
}

// The list fields take several dropped or pasted files at once, each checked
// as the dialog's choice is.
TEST_F(WizardTest, ListFieldsTakeSeveralDroppedOrPastedFiles) {
  using NmWizardTest::DropFiles;
  // Ep07.wav gives the grouping page one media entry whose base name is Ep07.
  const QString epMedia = QDir::toNativeSeparators(CWizardEnv::Dir() + "/Ep07.wav");
  QFile::copy(CWizardEnv::one, epMedia);
  QFile t(CWizardEnv::target);
  t.open(QIODevice::ReadOnly);
  const QByteArray srt = t.readAll();
  // Both subtitle files carry the same cues as film.en.srt; only their names differ.
  const QString ep7 = CWizardEnv::Write("Ep07.en.srt", srt), ep8 = CWizardEnv::Write("Ep08.en.srt", srt);
  NmGroup2Subs::TGroup2SubsWizard w;
  Setup(w);
  w.next();
  auto* in = w.InputPage();
  // The folder between the two files is refused and reported, while both files are kept in their
  // dropped order.
  EXPECT_TRUE(DropFiles(in->TargetInput(), {ep7, CWizardEnv::Dir(), ep8}));
  EXPECT_EQ(in->TargetInput()->Files(), QStringList({ep7, ep8}));
  EXPECT_TRUE(in->TargetInput()->MessageLabel()->text().contains("This is a folder, not a file."));
  // Dropped onto the list itself, media files with a subtitle among them.
  EXPECT_TRUE(DropFiles(in->MediaInput()->List(), {ep7, epMedia}));
  EXPECT_EQ(in->MediaInput()->Files(), QStringList({epMedia}));
  EXPECT_TRUE(in->MediaInput()->MessageLabel()->text().contains("Ep07.en.srt: Open multimedia file error!"));
  // Files copied in a file manager and pasted into the list.
  auto* mime = new QMimeData;
  mime->setUrls(NmWizardTest::FileUrls({ep7}));
  QGuiApplication::clipboard()->setMimeData(mime);
  // Pasting URLs into the native list puts ep7 in both subtitle lists, which Next must then
  // refuse.
  NmWizardTest::Key(in->NativeInput()->List(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(in->NativeInput()->Files(), QStringList({ep7}));
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Same file exists in both target and native language subtile file list!"))
      << "a dropped or pasted file is checked against the other list like a browsed one";
  // Emptying the native list clears the clash, so Next can reach the grouping page.
  in->NativeInput()->mBttnRemoveAll_clicked();
  w.next();
  ASSERT_EQ(w.currentPage(), w.GroupingPage());
  // The grouping page has one row per media file, named by its base name.
  ASSERT_EQ(w.GroupingPage()->List()->count(), 1) << "one media file";
  EXPECT_EQ(w.GroupingPage()->List()->item(0)->text(), "Ep07");
}

TEST_F(WizardTest, BrokenSubtitleFailsTheRunAndBackWorks) {
  // The explicit length of ten keeps every byte past the embedded zero byte, which the plain
  // char-pointer constructor would stop at.
  const QString broken = CWizardEnv::Write("broken.ssa", QByteArray("\xff\xfe\x00garbage", 10));
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  w.next();
  // The return values are not asserted: the broken file only needs to fail during conversion.
  w.InputPage()->TargetInput()->SetFile(broken);
  w.InputPage()->MediaInput()->SetFile(CWizardEnv::one);
  w.next();
  ASSERT_TRUE(At(w, w.NamePage()));
  // The name is set through the handler only. The two Next calls then pass from name to output and
  // from output to convert.
  w.NamePage()->MtrlNameChanged("broken");
  w.next();
  w.next();
  auto* conv = w.ConvertPage();
  ASSERT_EQ(w.currentPage(), conv);
  // Records every status the convert page reports, so the test can wait for the error-finished
  // state.
  std::vector<int> state;
  QObject::connect(conv, &TConvertPageBase::sigConvertingStateChanged,
                   [&](EuConvertStatus s) { state.push_back(s); });
  conv->StartButton()->click();
  // After a failed run Back stays open and Next stays closed, so the user can go back and change
  // the inputs.
  ASSERT_TRUE(NmTest::WaitFor([&] { return !state.empty() && state.back() == kConvStatus_FinishedErr; }));
  EXPECT_EQ(conv->StatusLabel()->text(), "Converting finished, but with error!");
  EXPECT_FALSE(conv->LogView()->View()->toPlainText().isEmpty());
  EXPECT_FALSE(mErrors.boxes.empty()) << "the loader's error box";
  EXPECT_TRUE(w.button(QWizard::BackButton)->isEnabled());
  EXPECT_FALSE(w.button(QWizard::NextButton)->isEnabled());
  w.back();
  EXPECT_EQ(w.currentPage(), w.OutPage());
  // Not converting any more: closing asks, and No keeps the wizard.
  mBoxes.answers = {false};
  // With conversion over, closing asks for confirmation instead of refusing outright.
  w.reject();
  EXPECT_TRUE(mBoxes.Saw("Info|Do you really want to close this wizard?"));
  EXPECT_TRUE(w.isVisible());
}

// A two-stream file keeps the stream page in both directions. The chosen stream can be previewed,
// and the choice is stored in the grouping.
TEST_F(WizardTest, TwoStreamFileShowsTheStreamPageAndPreviews) {
  ASSERT_TRUE(QFile::exists(CWizardEnv::two));
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  w.next();
  w.InputPage()->TargetInput()->SetFile(CWizardEnv::target);
  ASSERT_TRUE(w.InputPage()->MediaInput()->SetFile(CWizardEnv::two));
  w.next();
  auto* page = w.StreamPage();
  ASSERT_EQ(w.currentPage(), page);
  auto* sel = page->StreamWidget();
  ASSERT_EQ(sel->StreamBox()->count(), 2);
  Shoot(&w, "2a-stream");
  EXPECT_TRUE(page->isComplete());
  // Picks the second stream; index 1 is what the grouping must store later.
  sel->StreamBox()->setCurrentIndex(1);
  ASSERT_TRUE(sel->StartButton()->isEnabled()) << page->MessageLabel()->text().toStdString();
  sel->StartButton()->click();
  EXPECT_EQ(sel->PlayState(), TSelAudioStreamWidget::kPlay_Playing);
  EXPECT_TRUE(sel->StopButton()->isEnabled());
  // The file ends by itself; the next tick tidies up.
  ASSERT_TRUE(NmTest::WaitFor([&] { return sel->StartButton()->isEnabled(); }, 30000));
  EXPECT_EQ(sel->PlayState(), TSelAudioStreamWidget::kPlay_Ended);
  sel->StartButton()->click();
  // The preview is started again just before Next, to check that leaving the page stops it.
  w.next();  // leaving the page stops the preview
  ASSERT_EQ(w.currentPage(), w.NamePage());
  // Stream index 1 is recorded for item 0, the single media file.
  EXPECT_EQ(w.Grouping()->GetAudioStream(0), 1);
  EXPECT_FALSE(page->StreamWidget()->StopButton()->isEnabled());
  w.back();
  ASSERT_TRUE(At(w, page)) << "two streams: the page stays when coming back";
  EXPECT_EQ(sel->StreamBox()->currentIndex(), 1);
  sel->StartButton()->click();
  EXPECT_EQ(sel->PlayState(), TSelAudioStreamWidget::kPlay_Playing);
  // Cancelling ends the preview cleanly.
  w.done(QDialog::Rejected);
  EXPECT_NE(sel->PlayState(), TSelAudioStreamWidget::kPlay_Playing);
}

TEST_F(WizardTest, MediaFileThatVanishedIsReportedOnTheStreamPage) {
  // The copy is accepted by the media field, then deleted before Next, so only the stream page's
  // own open of the file fails.
  const QString copy = CWizardEnv::Dir() + "/gone.wav";
  QFile::copy(CWizardEnv::one, copy);
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  w.next();
  w.InputPage()->TargetInput()->SetFile(CWizardEnv::target);
  ASSERT_TRUE(w.InputPage()->MediaInput()->SetFile(copy));
  QFile::remove(copy);
  // Because the file can no longer be opened, the page is shown with the error instead of being
  // skipped.
  w.next();
  ASSERT_EQ(w.currentPage(), w.StreamPage());
  EXPECT_EQ(w.StreamPage()->MessageLabel()->text(), "Open multimedia file error!");
  EXPECT_FALSE(w.StreamPage()->isComplete());
  w.back();
  EXPECT_EQ(w.currentPage(), w.InputPage());
}

// The free-space hook is a static override shared by all tests. It is set to 150 MB here, then
// raised to 200, which is enough.
TEST_F(WizardTest, OutputPageNeeds200MegabytesFree) {
  long long freeMb = 150;
  CDiskSpace::SetFreeMbOverride([&](const QString&) { return freeMb; });
  NmSingle2Subs::TSingle2SubsWizard w;
  Setup(w);
  // The page is initialised directly, without walking the wizard to it.
  w.OutPage()->initializePage();
  EXPECT_FALSE(w.OutPage()->isComplete());
  EXPECT_TRUE(w.OutPage()->MessageLabel()->text().startsWith("Disk space less than 200M"));
  freeMb = 200;
  // Free space is read when the check is made, not on each completion query, so raising it alone
  // changes nothing.
  EXPECT_FALSE(w.OutPage()->isComplete()) << "until the check is made again";
  w.OutPage()->CheckButton()->click();
  EXPECT_TRUE(w.OutPage()->isComplete());
  EXPECT_TRUE(w.OutPage()->MessageLabel()->text().isEmpty());
  // Puts back a generous value, so later tests in this process see enough free space.
  CDiskSpace::SetFreeMbOverride([](const QString&) { return 1000LL; });
}

// Three media files, targets for Ep01 and Ep02 and a native file for Ep01 only. Only matched media
// become materials, and the grouping page colours rows by what matched.
TEST_F(WizardTest, TextGroupMatchesBaseNamesAndMakesTheMaterials) {
  QStringList medias, targets, natives;
  for (const char* ep : {"Ep01", "Ep02", "Ep03"}) {
    const QString m = CWizardEnv::Dir() + "/" + ep + ".wav";
    QFile::copy(CWizardEnv::one, m);
    medias << QDir::toNativeSeparators(m);
  }
  QFile t(CWizardEnv::target);
  t.open(QIODevice::ReadOnly);
  const QByteArray srt = t.readAll();
  targets << CWizardEnv::Write("Ep01.en.srt", srt) << CWizardEnv::Write("Ep02.en.srt", srt);
  natives << CWizardEnv::Write("Ep01.zh.srt", srt);

  NmGroup2Subs::TGroup2SubsWizard w;
  Setup(w);
  int changed = 0;
  QObject::connect(&w, &TWizardBaseV2::sigMtrlLibChanged, [&] { ++changed; });
  w.next();
  auto* in = w.InputPage();
  // A file in both subtitle lists is drawn red in both and refused.
  in->TargetInput()->AddFiles(targets);
  // The same file in both subtitle lists is drawn red in both lists.
  in->NativeInput()->AddFiles({targets[0]});
  EXPECT_EQ(in->NativeInput()->List()->item(0)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(in->TargetInput()->List()->item(0)->foreground().color(), QColor(Qt::red));
  // The second target is not duplicated, so it stays black.
  EXPECT_EQ(in->TargetInput()->List()->item(1)->foreground().color(), QColor(Qt::black));
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Same file exists in both target and native language subtile file list!"));
  in->NativeInput()->List()->selectAll();
  // Removing the native copy puts the target's first row back to black.
  in->NativeInput()->mBttnRemove_clicked();
  EXPECT_EQ(in->TargetInput()->List()->item(0)->foreground().color(), QColor(Qt::black));
  w.next();
  EXPECT_TRUE(mBoxes.Saw("Multimedia file list cannot be empty!"));
  in->NativeInput()->AddFiles(natives);
  // AddFiles returns the number of files it took, here all three.
  ASSERT_EQ(in->MediaInput()->AddFiles(medias), 3);
  w.next();
  auto* grouping = w.GroupingPage();
  ASSERT_EQ(w.currentPage(), grouping);
  ASSERT_EQ(grouping->List()->count(), 3);
  EXPECT_EQ(grouping->List()->item(0)->foreground().color(), QColor(Qt::black));
  // Ep01 has both subtitles, Ep02 only a target one and Ep03 none, so the rows come out black,
  // blue and red.
  EXPECT_EQ(grouping->List()->item(1)->foreground().color(), QColor(Qt::blue));
  EXPECT_EQ(grouping->List()->item(2)->foreground().color(), QColor(Qt::red));
  EXPECT_FALSE(grouping->RedLabel()->isHidden());
  EXPECT_FALSE(grouping->BlueLabel()->isHidden());
  grouping->List()->setCurrentRow(1);
  grouping->NameEdit()->setText("Second");
  // Called directly because setText does not emit textEdited; the row's text follows the name.
  grouping->mLineName_textEdited("Second");
  EXPECT_EQ(grouping->List()->item(1)->text(), "Second");
  EXPECT_TRUE(grouping->isComplete());
  // The same folder rule applies here as on the single wizard's name page.
  grouping->mLineName_textEdited("../Second");
  EXPECT_FALSE(grouping->isComplete());
  EXPECT_FALSE(grouping->NameErrorLabel()->isHidden());
  w.next();
  EXPECT_EQ(w.currentPage(), grouping) << "a name with a folder is refused";
  grouping->mLineName_textEdited("Second");
  EXPECT_TRUE(grouping->NameErrorLabel()->isHidden());
  // Two Next calls: grouping to output, then output to convert.
  w.next();
  w.next();
  auto* conv = w.ConvertPage();
  ASSERT_EQ(w.currentPage(), conv);
  // Only two of the three rows count, because Ep03 has no subtitle.
  EXPECT_EQ(conv->CountLabel()->text(), "0 finished, 2 in total");
  conv->StartButton()->click();
  ASSERT_TRUE(At(w, w.ConclusionPage())) << conv->LogView()->View()->toPlainText().toStdString();
  // No library was preselected, so the materials land in the library root.
  const QString root = QDir::toNativeSeparators(mLibRoot.path()) + QDir::separator();
  EXPECT_TRUE(QFile::exists(root + "Ep01.mf2"));
  EXPECT_TRUE(QFile::exists(root + "Second.mf2"));
  // Ep03 was not converted, so no material exists for it.
  EXPECT_FALSE(QFile::exists(root + "Ep03.mf2"));
  EXPECT_EQ(conv->CountLabel()->text(), "2 finished, 2 in total");
  EXPECT_EQ(changed, 1);
}

// One valid old material in a subfolder and one broken file sit side by side. The valid one is
// rebuilt in the same relative folder, the broken one leaves nothing behind, and both count as
// finished.
TEST_F(WizardTest, UpdateTurnsVersionOneMaterialsIntoLibraryMaterials) {
  QTemporaryDir old;
  QDir().mkpath(old.path() + "/sub");
  NmTestV1::SV1Mtrl m;
  m.dilgs = {{1000, 2000, "Hello", "Hallo"}, {3000, 4000, "Bye", "Tschuss"}};
  ASSERT_TRUE(NmTestV1::WriteFile(old.path() + "/sub/old1.mtf", NmTestV1::MtfBytes(m)));
  QFile::copy(CWizardEnv::one, old.path() + "/sub/old1.ogg");
  // Not a material, yet it has a sound file beside it, to check that no sound is copied for a
  // failed material.
  ASSERT_TRUE(NmTestV1::WriteFile(old.path() + "/bad.mtf", "not a material"));
  QFile::copy(CWizardEnv::one, old.path() + "/bad.ogg");
  QTemporaryDir empty;

  NmUpdate::TWizardUpdate w;
  Setup(w);
  int changed = 0;
  QObject::connect(&w, &TWizardBaseV2::sigMtrlLibChanged, [&] { ++changed; });
  w.next();
  auto* in = w.InputPage();
  w.next();
  EXPECT_EQ(w.currentPage(), in) << "an empty listing refuses Next";
  // A folder with no old materials in it is refused by AddEntry.
  EXPECT_FALSE(in->AddEntry(empty.path())) << "a folder without old materials is not added";
  ASSERT_TRUE(in->AddEntry(old.path()));
  w.next();
  ASSERT_EQ(w.currentPage(), w.OutPage());
  w.next();
  auto* conv = w.ConvertPage();
  ASSERT_EQ(w.currentPage(), conv);
  EXPECT_EQ(conv->CountLabel()->text(), "0 finished, 2 in total");
  conv->StartButton()->click();
  // Refused because the conversion is still running.
  w.reject();
  EXPECT_TRUE(mBoxes.Saw("First stop converting"));
  // Waits until the wizard reaches its last page.
  ASSERT_TRUE(NmTest::WaitFor([&] { return w.currentId() == w.pageIds().last(); }));
  const QString root = QDir::toNativeSeparators(mLibRoot.path()) + QDir::separator();
  // The subfolder sub under the source folder is recreated under the library root.
  EXPECT_TRUE(QFile::exists(root + "sub" + QDir::separator() + "old1.mf2"));
  EXPECT_TRUE(QFile::exists(root + "sub" + QDir::separator() + "old1.ogg"));
  EXPECT_NE(mMgr->FindItem(root + "sub" + QDir::separator() + "old1"), nullptr);
  EXPECT_EQ(mMgr->FindItem(root + "bad"), nullptr);
  EXPECT_FALSE(QFile::exists(root + "bad.ogg")) << "no sound file without its material";
  EXPECT_FALSE(conv->LogView()->View()->toPlainText().isEmpty()) << "the failed material's error";
  // Both entries count as finished, the failed one included.
  EXPECT_EQ(conv->CountLabel()->text(), "2 finished, 2 in total");
  EXPECT_EQ(changed, 1);
}

// Old materials and folders dropped onto the update page, or pasted into its
// list, are checked as the Add buttons' choices are.
TEST_F(WizardTest, UpdatePageTakesDroppedAndPastedMaterialsAndFolders) {
  QTemporaryDir old;
  NmTestV1::SV1Mtrl m;
  m.dilgs = {{1000, 2000, "Hello", "Hallo"}};
  ASSERT_TRUE(NmTestV1::WriteFile(old.path() + "/a.mtf", NmTestV1::MtfBytes(m)));
  const QString other = CWizardEnv::Write("notes.txt", "no material");
  QTemporaryDir empty;
  NmUpdate::TWizardUpdate w;
  Setup(w);
  w.next();
  auto* in = w.InputPage();
  // Only the material folder is listed, shown with native separators.
  EXPECT_TRUE(NmWizardTest::DropFiles(in, {old.path(), other, empty.path()}));
  ASSERT_EQ(in->List()->count(), 1);
  EXPECT_EQ(in->List()->item(0)->text(), QDir::toNativeSeparators(old.path()));
  const QString msg = in->MessageLabel()->text();
  EXPECT_TRUE(msg.contains(other + ": neither an old material file (*.mtf) nor a folder holding one."))
      << msg.toStdString();
  EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(empty.path()))) << msg.toStdString();
  // Any URL that is not a local file is refused.
  EXPECT_FALSE(NmWizardTest::DropUrls(in, {QUrl("ftp://example.org/a.mtf")}));
  auto* mime = new QMimeData;
  // The trailing newline is trimmed away, so the pasted path still names a.mtf.
  mime->setText(QDir::toNativeSeparators(old.path() + "/a.mtf") + "\n");
  QGuiApplication::clipboard()->setMimeData(mime);
  NmWizardTest::Key(in->List(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(in->List()->count(), 2);
  // A paste that is accepted hides the earlier message.
  EXPECT_TRUE(in->MessageLabel()->isHidden());
  w.next();
  EXPECT_EQ(w.currentPage(), w.OutPage());
}

// A sound file left alone in the library is asked about like a material (not
// refused on every run), and a replaced material that fails comes back whole.
TEST_F(WizardTest, UpdateReplacesALoneSoundFileAndKeepsAMaterialWhoseUpdateFails) {
  QTemporaryDir old;
  NmTestV1::SV1Mtrl m;
  m.dilgs = {{1000, 2000, "Hello", "Hallo"}};
  ASSERT_TRUE(NmTestV1::WriteFile(old.path() + "/o1.mtf", NmTestV1::MtfBytes(m)));
  ASSERT_TRUE(QFile::copy(CWizardEnv::one, old.path() + "/o1.ogg"));
  ASSERT_TRUE(NmTestV1::WriteFile(old.path() + "/bad.mtf", "not a material"));
  ASSERT_TRUE(QFile::copy(CWizardEnv::one, old.path() + "/bad.ogg"));
  const QString root = QDir::toNativeSeparators(mLibRoot.path()) + QDir::separator();
  // A lone sound file that still triggers the overwrite question.
  ASSERT_TRUE(NmTestV1::WriteFile(root + "o1.ogg", "orphan"));
  ASSERT_TRUE(NmTestV1::WriteFile(root + "bad.ogg", "kept sound"));
  ASSERT_TRUE(NmTestV1::WriteFile(root + "bad.mf2", "kept dialogues"));
  const auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  };

  NmUpdate::TWizardUpdate w;
  Setup(w);
  w.next();
  ASSERT_TRUE(w.InputPage()->AddEntry(old.path()));
  w.next();
  w.next();
  auto* conv = w.ConvertPage();
  ASSERT_EQ(w.currentPage(), conv);
  conv->StartButton()->click();
  ASSERT_TRUE(NmTest::WaitFor([&] { return w.currentId() == w.pageIds().last(); }));
  // Both the lone sound file and the complete material trigger the overwrite question.
  EXPECT_TRUE(mBoxes.Saw("This material " + root + "o1 exist. Overwrite?"));
  EXPECT_TRUE(mBoxes.Saw("This material " + root + "bad exist. Overwrite?"));
  EXPECT_TRUE(QFile::exists(root + "o1.mf2"));
  // The orphan is replaced by the converted sound, which has the same size as the source.
  EXPECT_EQ(QFileInfo(root + "o1.ogg").size(), QFileInfo(CWizardEnv::one).size());
  EXPECT_NE(mMgr->FindItem(root + "o1"), nullptr);
  // The failed update leaves the earlier sound and material exactly as they were.
  EXPECT_EQ(read(root + "bad.ogg"), "kept sound");
  EXPECT_EQ(read(root + "bad.mf2"), "kept dialogues");
  // No file with the .old extension is left in the library root after the run.
  EXPECT_EQ(QDir(root).entryList({"*.old"}, QDir::Files), QStringList());
  EXPECT_EQ(conv->CountLabel()->text(), "2 finished, 2 in total");
}

// The dialog starts the single-text wizard and hands it to the hook, and a library change inside
// the wizard reaches the dialog's result.
TEST_F(WizardTest, LibraryDialogStartsWizardsAndReportsTheChange) {
  NmMtrlMgr::TMtrlMgrDialog dialog;
  dialog.SetMtrlMgr(mMgr.get());
  dialog.SetSetting(mSetting->GetMtrlMake());
  dialog.show();
  EXPECT_FALSE(dialog.Button(NmMtrlMgr::TMtrlMgrDialog::kBttn_TextSingle)->isHidden());
  // The wizard is told the library the dialog selected, and its change reaches the dialog.
  static QString preselected;
  // The hook emits the change signal itself in place of a real run. The reject is queued rather
  // than called, so it runs from the event loop after the hook returns.
  NmMtrlMgr::TMtrlMgrDialog::SetWizardHook([](TWizardBaseV2* wizard) {
    preselected = wizard->windowTitle();
    emit wizard->sigMtrlLibChanged();
    QMetaObject::invokeMethod(
        wizard, [wizard] { wizard->reject(); }, Qt::QueuedConnection);
  });
  dialog.Button(NmMtrlMgr::TMtrlMgrDialog::kBttn_TextSingle)->click();
  // Clears the hook, so later dialogs start their wizards normally.
  NmMtrlMgr::TMtrlMgrDialog::SetWizardHook(nullptr);
  // The value stored is the wizard's window title, which identifies the wizard the button started.
  EXPECT_EQ(preselected, "Create one learning material from text type subtitle");
  EXPECT_TRUE(dialog.LibChanged());
  dialog.done(QDialog::Rejected);
  // A dialog that saw a library change ends with kResult_LibChanged, even when it is closed with
  // Rejected.
  EXPECT_EQ(dialog.result(), NmMtrlMgr::TMtrlMgrDialog::kResult_LibChanged);
}

}  // namespace
