/*
 * Drives the conversion driver through whole runs with a fake audio converter, a fake subtitle
 * converter and a recording host. Afterwards it checks the files left in a temporary library
 * folder, the host calls and the material manager's items. Each test builds a grouping and starts
 * the driver, then advances it by hand through ProgressTick and CtrlTick, mostly via the fixture's
 * Run loop. Several tests call RequestStop at a chosen step. The cases cover single and group
 * runs, sound-file copies, overwrite questions, stop-and-delete, start failures, quality levels,
 * bad material names, and full or read-only disks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/CConvertDriver.h"
#include "mtrlmake/CGroup2SubsGrouping.h"
#include "mtrlmake/CSingleGrouping.h"
#include "mtrlmake/MtrlBackup.h"
#include "mtrlmgr/IMtrlMgr.h"

using namespace NmMtrlMake;
using namespace NmSetting;
using NmDll::NmFFmpeg::IFFmpegCallback;
using NmDll::NmFFmpeg::IFFmpegConverter;

namespace {

// A converter whose progress the test sets; it "writes" the output file at Start.
class CFakeConverter final : public IFFmpegConverter {
 public:
  // The driver's callback is kept so that Finish can report the end of a conversion through it.
  void SetCallback(IFFmpegCallback* cb) override { callback = cb; }
  int Reserved1() override { return 0; }
  int Reserved2() override { return 0; }
  void SetSampleRate(int r) override { calls.push_back("rate " + std::to_string(r)); }
  void SetChannels(int c) override { calls.push_back("channels " + std::to_string(c)); }
  int Reserved5() override { return 0; }
  // Quality is recorded as the first five characters of std::to_string: -0.1 gives "-0.100000",
  // cut to "-0.10", and 1.0 gives "1.000".
  void SetQuality(double q) override { calls.push_back("quality " + std::to_string(q).substr(0, 5)); }
  void Reset() override { finished = false; }
  // Returns failOpen as the result of opening the input.
  int SetInputFile(const char* p) override {
    input = p;
    return failOpen;
  }
  int SetOutputFile(const char* p) override {
    output = p;
    return 0;
  }
  int SelectAudioStream(int i) override {
    stream = i;
    return 0;
  }
  // Creates the output as an empty file, so a run leaves a zero-byte sound file that
  // stop-and-delete can remove; starts counts the conversions begun.
  int Start() override {
    ++starts;
    QFile f(QString::fromUtf8(output.c_str()));
    f.open(QIODevice::WriteOnly);
    return 0;
  }
  void Stop() override { stopped = true; }
  int Reserved13() override { return 0; }
  double GetProgress() override { return progress; }
  bool IsFinished() override { return finished; }
  // Sets the fixture's mDestroyed through the pointer that NewConverter installs; nothing is
  // freed.
  void Destroy() override { *destroyed = true; }
  // Called from the fixture's Run: it reports the code through the driver's callback first, and
  // only then lets IsFinished answer true.
  void Finish(int code) {
    callback->Finished(code);
    finished = true;
  }

  IFFmpegCallback* callback = nullptr;
  std::vector<std::string> calls;
  std::string input, output;
  int stream = -1, starts = 0, failOpen = 0;
  double progress = 0;
  bool finished = false, stopped = false;
  bool* destroyed = nullptr;
};

// A subtitle converter that writes an empty .mf2, or fails for names in failNames.
class CFakeSubConverter : public ISubToMtrl {
 public:
  explicit CFakeSubConverter(QStringList fail) : mFail(std::move(fail)) {}
  int Init() override { return 0; }
  void Uninit() override {}
  void SetOutDir(const QString& dir) override { mDir = dir; }
  void SetAudioSuffix(const QString&) override {}
  int MakeMtrl1Sub(const QString&, int, int, const QString&, QString&) override { return 0; }
  // A listed name fails with "cannot read <name>" as the error. Any other name gets an empty
  // <name>.mf2 written right after the out-folder string, so that string must end with a separator
  // for the file to land inside the folder.
  int MakeMtrl2Sub(const QString&, const QString&, const QString& name, QString& error) override {
    if (mFail.contains(name)) {
      error = "cannot read " + name;
      return -1;
    }
    QFile f(mDir + name + ".mf2");
    f.open(QIODevice::WriteOnly);
    return 0;
  }

 private:
  QStringList mFail;
  QString mDir;
};

// Records every host call for later comparison. AskOverwrite counts its questions and answers with
// overwrite; AskDeleteUnfinished answers with deleteOnStop; both default to true.
class CHost : public IConvertDriverHost {
 public:
  void SetStatus(const QString& t) override { status = t; }
  void AddLog(const QString& t) override { log << t; }
  void ClearLog() override { log.clear(); }
  void SetProgress(int p) override { progress.push_back(p); }
  // Only done and total are kept, as "done of total" strings; the third value is ignored.
  void SetGroupProgress(int done, int total, int) override {
    groups << QString("%1 of %2").arg(done).arg(total);
  }
  bool AskOverwrite(const QString&) override {
    ++overwriteAsked;
    return overwrite;
  }
  bool AskDeleteUnfinished() override { return deleteOnStop; }
  void ShowStartFailure(const QString& t) override { failure = t; }
  void ConvertingStateChanged(EuConvertStatus s) override { states.push_back(s); }
  void MtrlMgrChanged() override { ++libChanged; }

  QString status, failure;
  QStringList log, groups;
  std::vector<int> progress, states;
  bool overwrite = true, deleteOnStop = true;
  int overwriteAsked = 0, libChanged = 0;
};

class ConvertDriverTest : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary folder whose materials subfolder is the manager's root, with
  // the material suffix set to mf2.
  void SetUp() override {
    ASSERT_TRUE(mTmp.isValid());
    mLib = QDir::toNativeSeparators(mTmp.path() + "/materials");
    QDir().mkpath(mLib);
    mMgr = NmMtrlMgr::CreateMtrlMgr();
    mMgr->SetMtrlSuffix("mf2");
    ASSERT_EQ(mMgr->AddRoot(mLib), 0);
  }
  // The audio factory is NewConverter, and the subtitle factory ignores its int argument and makes
  // a CFakeSubConverter that fails for failNames.
  std::unique_ptr<CConvertDriver> Driver(bool group, QStringList failNames = {}) {
    auto d = std::make_unique<CConvertDriver>(
        &mHost, group,
        CConvertDriver::SFactories{[this] { return NewConverter(); },
                                   [failNames](int) { return new CFakeSubConverter(failNames); }});
    d->SetMtrlMgr(mMgr.get());
    return d;
  }
  // Ticks until the run ends (or until stop says so); the audio "finishes"
  // after two ticks.
  void Run(CConvertDriver& d, int maxTicks = 200, const std::function<bool()>& stop = {}) {
    // Step is read before the two ticks, so Finish lands on the same pass. mAudioTicks counts
    // AudioRunning passes across every Run of a test: it goes 1, 2, 3, and Finish(mAudioResult)
    // fires on 3.
    for (int i = 0; i < maxTicks && d.IsRunning() && !(stop && stop()); ++i) {
      if (d.Step() == CConvertDriver::kStep_AudioRunning && ++mAudioTicks % 3 == 0)
        mConv->Finish(mAudioResult);
      d.ProgressTick();
      d.CtrlTick();
    }
  }
  QString P(const QString& name) const { return mLib + "/" + name; }
  // Writes bytes to path and asserts the open succeeded; empty bytes give an empty file.
  void Touch(const QString& path, const QByteArray& bytes = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
  // Hidden files are listed too, so a leftover whose name starts with a dot still appears in the
  // comparisons.
  QStringList Files(const QString& dir) const { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir mTmp;
  QString mLib;
  std::unique_ptr<NmMtrlMgr::IMtrlMgr> mMgr;
  CHost mHost;
  // The fixture keeps the converters (Destroy only marks them), so a test can
  // look at one after the run ended.
  CFakeConverter* NewConverter() {
    // Each call adds a new converter and makes it mConv, so mConv is always the latest one the
    // driver asked for.
    mConverters.push_back(std::make_unique<CFakeConverter>());
    mConv = mConverters.back().get();
    mConv->destroyed = &mDestroyed;
    return mConv;
  }

  std::vector<std::unique_ptr<CFakeConverter>> mConverters;
  CFakeConverter* mConv = nullptr;
  bool mDestroyed = false;
  int mAudioTicks = 0;
  int mAudioResult = 0;
};

}  // namespace

TEST_F(ConvertDriverTest, OneMaterialIntoTheLibrary) {
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/films/Film.mkv");
  g.SetSubFile("/films/Film.en.srt");
  g.SetAudioStream(0, 1);
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  // With true, the second argument names the folder and the third is unused. The format is set
  // within Start itself, before any tick.
  ASSERT_TRUE(d->Start(true, mLib, "/unused", kAudioQ_Bad));
  EXPECT_EQ(mConv->calls, (std::vector<std::string>{"rate 22050", "channels 1", "quality -0.10"}));
  Run(*d);
  EXPECT_TRUE(d->IsComplete());
  EXPECT_EQ(mConv->input, "/films/Film.mkv");
  EXPECT_EQ(mConv->stream, 1);
  EXPECT_EQ(mHost.status, "Converting finished successful. ");
  EXPECT_EQ(mHost.states, (std::vector<int>{kConvStatus_Converting, kConvStatus_Finished}));
  EXPECT_EQ(mHost.libChanged, 1);
  EXPECT_TRUE(mDestroyed);
  // The material is found in the manager under its library path without an extension.
  ASSERT_NE(mMgr->FindItem(P("Film")), nullptr);
  EXPECT_EQ(mHost.progress.back(), 100);
}

TEST_F(ConvertDriverTest, AnOggMediaFileIsCopiedNotConverted) {
  const QString media = mTmp.path() + "/Song.OGG";
  Touch(media);
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile(media);
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
  Run(*d);
  EXPECT_TRUE(d->IsComplete());
  // The .OGG media is copied under a lower-case .ogg name without the converter starting, and
  // progress jumps straight to 100.
  EXPECT_EQ(mConv->starts, 0);
  EXPECT_TRUE(QFile::exists(P("Song.ogg")));
  EXPECT_EQ(mHost.progress, (std::vector<int>{100}));
  // With false as the first argument, the host hears of no library change, even though the folder
  // is the manager's root.
  EXPECT_EQ(mHost.libChanged, 0);
}

TEST_F(ConvertDriverTest, ProgressBeyondTheEndShows99AndWarnsOnce) {
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/f/A.avi");
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
  d->CtrlTick();
  d->CtrlTick();
  // Two CtrlTicks take the driver from Start into AudioRunning; Run is never called, so the fake
  // never finishes.
  ASSERT_EQ(d->Step(), CConvertDriver::kStep_AudioRunning);
  // 1.3 reads as 130 percent. The host is shown 99 and gets a single log line, while the debug log
  // is counted separately.
  mConv->progress = 1.3;
  const std::string log = NmTest::CaptureLog([&] {
    for (int i = 0; i < 201; ++i) d->ProgressTick();
  });
  EXPECT_EQ(mHost.progress.back(), 99);
  EXPECT_EQ(mHost.log.size(), 1);
  size_t lines = 0;
  for (size_t at = log.find("bigger than 100% (130)"); at != std::string::npos;
       at = log.find("bigger than 100% (130)", at + 1))
    ++lines;
  EXPECT_EQ(lines, 3u) << log;  // ticks 0, 100 and 200
}

TEST_F(ConvertDriverTest, StopDuringAudioDeletesTheCurrentFilesOnYes) {
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/f/A.avi");
  g.Finish();
  // The same grouping serves both passes. mHost is reset so that states and answers start fresh,
  // and deleteOnStop decides whether A.ogg survives.
  for (bool yes : {true, false}) {
    mHost = CHost();
    mHost.deleteOnStop = yes;
    auto d = Driver(false);
    d->SetGrouping(&g);
    ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
    d->CtrlTick();
    d->CtrlTick();
    // The fake's Start has already written A.ogg, so there is a file for the stop to delete.
    ASSERT_TRUE(QFile::exists(P("A.ogg")));
    // One CtrlTick after RequestStop is enough to stop the converter, ask about deleting and
    // return to Idle.
    d->RequestStop();
    d->CtrlTick();
    EXPECT_TRUE(mConv->stopped);
    EXPECT_EQ(d->Step(), CConvertDriver::kStep_Idle);
    EXPECT_EQ(QFile::exists(P("A.ogg")), !yes);
    EXPECT_EQ(mHost.states.back(), kConvStatus_Stopped);
  }
}

TEST_F(ConvertDriverTest, ADeclinedOverwriteKeepsTheFilesAndCountsAsFinished) {
  Touch(P("Old.ogg"));
  Touch(P("Old.mf2"));
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/f/Old.avi");
  g.Finish();
  mHost.overwrite = false;
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(true, mLib, QString(), kAudioQ_Average));
  Run(*d);
  // Old.ogg and Old.mf2 already form a material, so the host is asked once. The No answer ends the
  // material without a conversion and leaves a single manager entry.
  EXPECT_EQ(mHost.overwriteAsked, 1);
  EXPECT_TRUE(d->IsComplete());
  EXPECT_EQ(mConv->starts, 0);
  ASSERT_NE(mMgr->FindItem(P("Old")), nullptr);  // listed once
}

TEST_F(ConvertDriverTest, AGroupGoesOnPastAFailedMaterial) {
  NmCommon::CGroup2SubsGrouping g;
  g.SetLists({"/s/A.srt", "/s/B.srt", "/s/C.srt"}, {}, {"/m/A.avi", "/m/B.avi", "/m/C.avi"});
  g.BuildCandidates();
  g.BuildGroups();
  auto d = Driver(true, {"B"});
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(true, mLib, QString(), kAudioQ_Average));
  Run(*d);
  EXPECT_TRUE(d->IsComplete());
  EXPECT_EQ(mHost.groups, (QStringList{"1 of 3", "2 of 3", "3 of 3", "3 of 3"}));  // the last at the end
  // B's subtitle failure is logged with the fake's text and counted, while A and C still become
  // materials.
  EXPECT_EQ(mHost.log, QStringList{"cannot read B"});
  EXPECT_EQ(d->Failures(), 1);
  EXPECT_NE(mMgr->FindItem(P("A")), nullptr);
  EXPECT_EQ(mMgr->FindItem(P("B")), nullptr);
  EXPECT_NE(mMgr->FindItem(P("C")), nullptr);
}

// A conversion that ends on an error fails its material instead of going on to
// the subtitles with a broken sound file.
TEST_F(ConvertDriverTest, AnAudioErrorFailsTheMaterial) {
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/f/A.avi");
  g.Finish();
  // The fake reports this code through Finished on the third audio pass. The host log then carries
  // the matching error text, and no .mf2 is made.
  mAudioResult = 0x300000f;
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
  Run(*d);
  EXPECT_EQ(mHost.states.back(), kConvStatus_FinishedErr);
  EXPECT_EQ(mHost.log, QStringList{"AudioConvert: Write file error."});
  EXPECT_FALSE(QFile::exists(P("A.mf2")));
}

TEST_F(ConvertDriverTest, StartFailuresAreShown) {
  // Start fails when the audio factory returns null, and shows this text through ShowStartFailure.
  CConvertDriver noConverter(&mHost, false, {[] { return nullptr; }, [](int) { return nullptr; }});
  EXPECT_FALSE(noConverter.Start(false, QString(), mLib, 3));
  EXPECT_EQ(mHost.failure, "Cannot create audio converter\n");
  // Here the converter comes from NewConverter but the subtitle factory returns null, so Start
  // fails on the second factory and the driver stays Idle.
  CConvertDriver noSub(&mHost, false, {[this] { return NewConverter(); }, [](int) { return nullptr; }});
  EXPECT_FALSE(noSub.Start(false, QString(), mLib, 3));
  EXPECT_EQ(mHost.failure, "Create subtitle converter error");
  EXPECT_EQ(noSub.Step(), CConvertDriver::kStep_Idle);
}

// Stop with Yes deletes the files of the material under way only: a material
// finished already (also while its "finished" step is still pending, or when
// the next one has not begun) stays whole.
TEST_F(ConvertDriverTest, StopDeletesOnlyTheMaterialUnderWay) {
  // Each case runs a two-material group until the driver reaches the given step for the given
  // material index. It then stops, with deletion answered Yes by default, and lists what is left.
  const struct {
    const char* when;
    int step, index;
    QStringList left;
  } cases[] = {
      {"audio of A running", CConvertDriver::kStep_AudioRunning, 0, {}},
      {"subtitles of A pending", CConvertDriver::kStep_Subtitle, 0, {}},
      {"A finished, not yet counted", CConvertDriver::kStep_MtrlDone, 0, {"A.mf2", "A.ogg"}},
      {"B not begun", CConvertDriver::kStep_StartMtrl, 1, {"A.mf2", "A.ogg"}},
      {"audio of B running", CConvertDriver::kStep_AudioRunning, 1, {"A.mf2", "A.ogg"}},
      {"all done, not yet ended", CConvertDriver::kStep_AllDone, 2, {"A.mf2", "A.ogg", "B.mf2", "B.ogg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // The library folder is emptied first, since earlier cases leave their files behind.
    for (const QString& f : Files(mLib)) QFile::remove(P(f));
    NmCommon::CGroup2SubsGrouping g;
    g.SetLists({"/s/A.srt", "/s/B.srt"}, {}, {"/m/A.avi", "/m/B.avi"});
    g.BuildCandidates();
    g.BuildGroups();
    mHost = CHost();
    auto d = Driver(true);
    d->SetGrouping(&g);
    ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
    // The stop predicate is checked before each pass, so Run returns with the driver exactly at
    // that step and index.
    Run(*d, 200, [&] { return d->Step() == c.step && d->Current() == c.index; });
    ASSERT_EQ(d->Step(), c.step);
    d->RequestStop();
    d->CtrlTick();
    EXPECT_EQ(mHost.states.back(), kConvStatus_Stopped);
    EXPECT_EQ(Files(mLib), c.left);
  }
}

// The learner kept the old material: Stop afterwards leaves it alone.
TEST_F(ConvertDriverTest, StopAfterADeclinedOverwriteKeepsTheOldFiles) {
  Touch(P("Old.ogg"), "old sound");
  Touch(P("Old.mf2"), "old dialogues");
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/f/Old.avi");
  g.Finish();
  mHost.overwrite = false;
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
  d->CtrlTick();
  // With the overwrite declined, one CtrlTick after Start goes straight to MtrlDone.
  ASSERT_EQ(d->Step(), CConvertDriver::kStep_MtrlDone);
  d->RequestStop();
  d->CtrlTick();
  EXPECT_EQ(Read(P("Old.ogg")), "old sound");
  EXPECT_EQ(Read(P("Old.mf2")), "old dialogues");
}

// Every level sets rate, channels and quality, so nothing of an earlier run
// (Worst, stopped) stays in the converter, which keeps its settings.
TEST_F(ConvertDriverTest, EveryQualitySetsTheWholeFormat) {
  // An unknown level such as 42 gets the same format as kAudioQ_Average.
  const struct {
    int level;
    std::vector<std::string> calls;
  } cases[] = {
      {kAudioQ_Best, {"rate 0", "channels 2", "quality 1.000"}},
      {kAudioQ_VeryGood, {"rate 0", "channels 2", "quality 0.300"}},
      {kAudioQ_Good, {"rate 0", "channels 2", "quality -0.05"}},
      {kAudioQ_Average, {"rate 22050", "channels 2", "quality -0.10"}},
      {kAudioQ_Bad, {"rate 22050", "channels 1", "quality -0.10"}},
      {kAudioQ_VeryBad, {"rate 16000", "channels 1", "quality -0.10"}},
      {kAudioQ_Worst, {"rate 8000", "channels 1", "quality -0.10"}},
      {42, {"rate 22050", "channels 2", "quality -0.10"}},
  };
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile("/f/A.avi");
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Worst first, stopped during its audio: the same converter goes on.
    ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Worst));
    d->CtrlTick();
    d->CtrlTick();
    d->RequestStop();
    d->CtrlTick();
    // The second Start must reuse this converter rather than ask the factory again. Its calls are
    // cleared so that only the new level's format is compared.
    CFakeConverter* conv = mConv;
    conv->calls.clear();
    ASSERT_TRUE(d->Start(false, QString(), mLib, c.level));
    ASSERT_EQ(mConv, conv);
    EXPECT_EQ(conv->calls, c.calls);
    d->RequestStop();
    d->CtrlTick();
  }
}

// A lone sound file under the material's name is asked about like a whole
// material; Yes replaces it.
TEST_F(ConvertDriverTest, ALoneSoundFileIsAskedAboutAndReplaced) {
  // The library holds Song.ogg with no .mf2, and the media elsewhere is also named Song.ogg, so
  // the material's name clashes with a lone sound file.
  Touch(P("Song.ogg"), "orphan");
  const QString media = mTmp.path() + "/Song.ogg";
  Touch(media, "new sound");
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile(media);
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(true, mLib, QString(), kAudioQ_Average));
  Run(*d);
  EXPECT_EQ(mHost.overwriteAsked, 1);
  EXPECT_TRUE(d->IsComplete());
  EXPECT_EQ(d->Failures(), 0);
  // Yes replaced the orphan with a copy of the media, and the subtitle step still made Song.mf2.
  EXPECT_EQ(Read(P("Song.ogg")), "new sound");
  EXPECT_TRUE(QFile::exists(P("Song.mf2")));
}

// A sound file of the library chosen as the media under its own name is the
// material's sound: the overwrite question never deletes it.
TEST_F(ConvertDriverTest, ASoundFileInPlaceIsKept) {
  Touch(P("Song.ogg"), "the sound");
  NmCommon::CSingle2SubsGrouping g;
  // The media is the library's own Song.ogg, so the material's sound is already in place.
  g.SetMediaFile(P("Song.ogg"));
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(true, mLib, QString(), kAudioQ_Average));
  Run(*d);
  // No question is asked, the file keeps its bytes, and the .mf2 is still created.
  EXPECT_EQ(mHost.overwriteAsked, 0);
  EXPECT_TRUE(d->IsComplete());
  EXPECT_EQ(Read(P("Song.ogg")), "the sound");
  EXPECT_TRUE(QFile::exists(P("Song.mf2")));
}

TEST_F(ConvertDriverTest, AFailedCopyFailsTheMaterialAndLeavesNothing) {
  NmCommon::CSingle2SubsGrouping g;
  // The media's folder does not exist, so the copy fails.
  g.SetMediaFile(mTmp.path() + "/gone/Song.ogg");
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(true, mLib, QString(), kAudioQ_Average));
  Run(*d);
  EXPECT_EQ(mHost.states.back(), kConvStatus_FinishedErr);
  ASSERT_EQ(mHost.log.size(), 1);
  EXPECT_TRUE(mHost.log[0].startsWith("Cannot copy the audio file")) << mHost.log[0].toStdString();
  // Nothing is left in the library, and the manager has no item for the material.
  EXPECT_EQ(Files(mLib), QStringList());
  EXPECT_EQ(mMgr->FindItem(P("Song")), nullptr);
}

TEST(MtrlFileName, OnlyPlainVisibleFileNames) {
  for (const char* good : {"Film 01", "a..b", "x.", "Ep01.en", "\xe5\xad\xa6"})
    EXPECT_TRUE(IsMtrlFileName(QString::fromUtf8(good))) << good;
  // Rejected are empty, dot-only and leading-dot names, and any name with a slash or backslash; a
  // dot inside a name or at its end is accepted.
  for (const char* bad : {"", ".", "..", ".hidden", "../up", "a/b", "/abs", "a\\b", "sub/"})
    EXPECT_FALSE(IsMtrlFileName(QString::fromUtf8(bad))) << bad;
}

// A name that is no plain file name fails its material before anything is
// written; the group goes on with the next.
TEST_F(ConvertDriverTest, ANameThatIsNoFileNameFailsTheMaterial) {
  const QString sub = mLib + "/sub";
  QDir().mkpath(sub);
  for (const char* name : {"", "..", ".hidden", "../Up", "sub/In"}) {
    SCOPED_TRACE(name);
    mHost = CHost();
    NmCommon::CGroup2SubsGrouping g;
    g.SetLists({"/s/A.srt", "/s/B.srt"}, {}, {"/m/A.avi", "/m/B.avi"});
    g.BuildCandidates();
    g.BuildGroups();
    // Only the first material gets the bad name; the second keeps B and must still be made.
    g.SetMtrlName(0, name);
    auto d = Driver(true);
    d->SetGrouping(&g);
    ASSERT_TRUE(d->Start(true, mLib, QString(), kAudioQ_Average));
    Run(*d);
    EXPECT_TRUE(d->IsComplete());
    EXPECT_EQ(d->Failures(), 1);
    ASSERT_EQ(mHost.log.size(), 1);
    EXPECT_TRUE(mHost.log[0].startsWith("The material name must be a file name, without a folder."));
    EXPECT_EQ(Files(mLib), (QStringList{"B.mf2", "B.ogg"}));
    // Neither the temporary folder above the library nor its sub folder receives a file, so names
    // such as ../Up and sub/In wrote nowhere.
    EXPECT_EQ(Files(mTmp.path()), QStringList());
    EXPECT_EQ(Files(sub), QStringList());
    // B's files are removed so that the next name starts from a library holding only the sub
    // folder.
    QFile::remove(P("B.mf2"));
    QFile::remove(P("B.ogg"));
  }
}

// A library on a full disk: the material fails with a clear error, leaves no
// partial file, and what the library held stays whole.
TEST_F(ConvertDriverTest, AFullDiskFailsCleanly) {
  NmTestDisk::CSmallDisk disk(mTmp.path() + "/small", 1024);
  // The test is skipped when the small tmpfs cannot be mounted.
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  const QString lib = disk.Folder();
  // The copy of the 2 MiB media fails on this disk, while Keep must keep its full 100 KiB.
  Touch(lib + "/Keep.ogg", QByteArray(100 * 1024, 'k'));
  Touch(lib + "/Keep.mf2", "keep");
  const QString media = mTmp.path() + "/Big.ogg";
  Touch(media, QByteArray(2 * 1024 * 1024, 'b'));
  NmCommon::CSingle2SubsGrouping g;
  g.SetMediaFile(media);
  g.Finish();
  auto d = Driver(false);
  d->SetGrouping(&g);
  ASSERT_TRUE(d->Start(false, QString(), lib, kAudioQ_Average));
  Run(*d);
  EXPECT_EQ(mHost.states.back(), kConvStatus_FinishedErr);
  ASSERT_EQ(mHost.log.size(), 1);
  EXPECT_TRUE(mHost.log[0].startsWith("Cannot copy the audio file")) << mHost.log[0].toStdString();
  EXPECT_EQ(Files(lib), (QStringList{"Keep.mf2", "Keep.ogg"}));
  EXPECT_EQ(Read(lib + "/Keep.ogg").size(), 100 * 1024);
}

// A library folder that cannot be written: replacing a material there fails
// without losing it, and a new one fails with a clear error.
TEST_F(ConvertDriverTest, AReadOnlyLibraryFailsCleanly) {
  NmTestDisk::CSmallDisk disk(mTmp.path() + "/ro", 256);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  const QString lib = disk.Folder();
  Touch(lib + "/Keep.ogg", "keep sound");
  Touch(lib + "/Keep.mf2", "keep");
  // The disk becomes read-only only after the Keep files are written.
  ASSERT_TRUE(disk.MakeReadOnly());
  // Keep is a replacement the host agrees to by default, and New is a fresh material. Each gives
  // its own error, and the Keep files stay untouched.
  for (const char* name : {"Keep", "New"}) {
    SCOPED_TRACE(name);
    mHost = CHost();
    const QString media = mTmp.path() + "/" + name + ".ogg";
    Touch(media, "sound");
    NmCommon::CSingle2SubsGrouping g;
    g.SetMediaFile(media);
    g.Finish();
    auto d = Driver(false);
    d->SetGrouping(&g);
    ASSERT_TRUE(d->Start(false, QString(), lib, kAudioQ_Average));
    Run(*d);
    EXPECT_EQ(mHost.states.back(), kConvStatus_FinishedErr);
    ASSERT_EQ(mHost.log.size(), 1);
    EXPECT_TRUE(mHost.log[0].startsWith(QString(name) == "Keep" ? "Cannot replace the material"
                                                                : "Cannot copy the audio file"))
        << mHost.log[0].toStdString();
    EXPECT_EQ(Files(lib), (QStringList{"Keep.mf2", "Keep.ogg"}));
    EXPECT_EQ(Read(lib + "/Keep.ogg"), "keep sound");
  }
}

// A material the learner agreed to replace goes only when the new one is
// complete: a new one that fails, or is stopped and deleted, gives it back.
TEST_F(ConvertDriverTest, AReplacedMaterialComesBackWhenTheNewOneDoesNotFinish) {
  const struct {
    const char* how;
    bool fail, stop;
    QByteArray sound;
  } cases[] = {
      {"new one finished", false, false, "<made>"},
      {"new one failed", true, false, "old sound"},
      {"stopped during its audio", false, true, "old sound"},
  };
  // Each case replaces an existing Old material that has an extra Old.mha. The new one either
  // finishes, fails in the subtitle step, or is stopped during its audio.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    mHost = CHost();
    for (const QString& f : Files(mLib)) QFile::remove(P(f));
    Touch(P("Old.ogg"), "old sound");
    Touch(P("Old.mf2"), "old dialogues");
    Touch(P("Old.mha"), "old history");
    NmCommon::CSingle2SubsGrouping g;
    g.SetMediaFile("/f/Old.avi");
    g.Finish();
    auto d = Driver(false, c.fail ? QStringList{"Old"} : QStringList{});
    d->SetGrouping(&g);
    ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
    if (c.stop) {
      Run(*d, 200, [&] { return d->Step() == CConvertDriver::kStep_AudioRunning; });
      // Until the new material is done, the old .mf2 is out of its place, so it is missing while
      // the audio runs.
      EXPECT_FALSE(QFile::exists(P("Old.mf2"))) << "set aside while the new one is made";
      d->RequestStop();
      d->CtrlTick();
    } else {
      Run(*d);
    }
    EXPECT_EQ(mHost.overwriteAsked, 1);
    // A finished replacement leaves only the new pair: Old.mha is gone and Old.ogg is the fake's
    // empty output. Otherwise all three old files return with their bytes.
    if (c.sound == "<made>") {
      EXPECT_EQ(Files(mLib), (QStringList{"Old.mf2", "Old.ogg"}));
      EXPECT_EQ(Read(P("Old.ogg")), QByteArray());
    } else {
      EXPECT_EQ(Files(mLib), (QStringList{"Old.mf2", "Old.mha", "Old.ogg"}));
      EXPECT_EQ(Read(P("Old.ogg")), c.sound);
      EXPECT_EQ(Read(P("Old.mf2")), "old dialogues");
      EXPECT_EQ(Read(P("Old.mha")), "old history");
    }
  }
}
