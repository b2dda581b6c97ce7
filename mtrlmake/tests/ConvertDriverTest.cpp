#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/CConvertDriver.h"
#include "mtrlmake/CGroup2SubsGrouping.h"
#include "mtrlmake/CSingleGrouping.h"
#include "mtrlmgr/IMtrlMgr.h"

using namespace NmMtrlMake;
using NmDll::NmFFmpeg::IFFmpegCallback;
using NmDll::NmFFmpeg::IFFmpegConverter;

namespace {

// A converter whose progress the test sets; it "writes" the output file at Start.
class CFakeConverter final : public IFFmpegConverter {
 public:
  void SetCallback(IFFmpegCallback* cb) override { callback = cb; }
  int Reserved1() override { return 0; }
  int Reserved2() override { return 0; }
  void SetSampleRate(int r) override { calls.push_back("rate " + std::to_string(r)); }
  void SetChannels(int c) override { calls.push_back("channels " + std::to_string(c)); }
  int Reserved5() override { return 0; }
  void SetQuality(double q) override { calls.push_back("quality " + std::to_string(q).substr(0, 5)); }
  void Reset() override { finished = false; }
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
  void Destroy() override { *destroyed = true; }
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

class CHost : public IConvertDriverHost {
 public:
  void SetStatus(const QString& t) override { status = t; }
  void AddLog(const QString& t) override { log << t; }
  void ClearLog() override { log.clear(); }
  void SetProgress(int p) override { progress.push_back(p); }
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
  void SetUp() override {
    ASSERT_TRUE(mTmp.isValid());
    mLib = QDir::toNativeSeparators(mTmp.path() + "/materials");
    QDir().mkpath(mLib);
    mMgr.reset(NmMtrlMgr::CreateMtrlMgr());
    mMgr->SetMtrlSuffix("mf2");
    ASSERT_EQ(mMgr->AddRoot(mLib), 0);
  }
  std::unique_ptr<CConvertDriver> Driver(bool group, QStringList failNames = {}) {
    auto d = std::make_unique<CConvertDriver>(
        &mHost, group,
        CConvertDriver::SFactories{[this] { return NewConverter(); },
                                   [failNames](int) { return new CFakeSubConverter(failNames); }});
    d->SetMtrlMgr(mMgr.get());
    return d;
  }
  // Ticks until the run ends; the audio "finishes" after two ticks.
  void Run(CConvertDriver& d, int maxTicks = 200) {
    for (int i = 0; i < maxTicks && d.IsRunning(); ++i) {
      if (d.Step() == CConvertDriver::kStep_AudioRunning && ++mAudioTicks % 3 == 0)
        mConv->Finish(mAudioResult);
      d.ProgressTick();
      d.CtrlTick();
    }
  }
  QString P(const QString& name) const { return mLib + "/" + name; }
  void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir mTmp;
  QString mLib;
  std::unique_ptr<NmMtrlMgr::IMtrlMgr> mMgr;
  CHost mHost;
  // The fixture keeps the converters (Destroy only marks them), so a test can
  // look at one after the run ended.
  CFakeConverter* NewConverter() {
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
  EXPECT_EQ(mConv->starts, 0);
  EXPECT_TRUE(QFile::exists(P("Song.ogg")));
  EXPECT_EQ(mHost.progress, (std::vector<int>{100}));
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
  ASSERT_EQ(d->Step(), CConvertDriver::kStep_AudioRunning);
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
  for (bool yes : {true, false}) {
    mHost = CHost();
    mHost.deleteOnStop = yes;
    auto d = Driver(false);
    d->SetGrouping(&g);
    ASSERT_TRUE(d->Start(false, QString(), mLib, kAudioQ_Average));
    d->CtrlTick();
    d->CtrlTick();
    ASSERT_TRUE(QFile::exists(P("A.ogg")));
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
  CConvertDriver noConverter(&mHost, false, {[] { return nullptr; }, [](int) { return nullptr; }});
  EXPECT_FALSE(noConverter.Start(false, QString(), mLib, 3));
  EXPECT_EQ(mHost.failure, "Cannot create audio converter\n");
  CConvertDriver noSub(&mHost, false, {[this] { return NewConverter(); }, [](int) { return nullptr; }});
  EXPECT_FALSE(noSub.Start(false, QString(), mLib, 3));
  EXPECT_EQ(mHost.failure, "Create subtitle converter error");
  EXPECT_EQ(noSub.Step(), CConvertDriver::kStep_Idle);
}
