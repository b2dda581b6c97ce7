#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "medialibs/include/VobSubDllIntf.h"
#include "mtrlmake/CDvdRipDriver.h"
#include "mtrlmake/testsupport/MemDvdRipper.h"
#include "tests/support/TestSupport.h"

using namespace NmMtrlMake;
using NmTestMake::CMemDvdRipper;

namespace {

class DvdRipDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    mDriver = std::make_unique<CDvdRipDriver>([this] {
      mRipper =
          new CMemDvdRipper("/media/disc", {{600, {{1, "English (AC3 2ch)"}}},
                                            {5400, {{1, "English (AC3 2ch)"}, {2, "English"}, {2, "French"}}},
                                            {5400, {{1, "French (AC3 2ch)"}}}});
      return mRipper;
    });
    QObject::connect(mDriver.get(), &CDvdRipDriver::sigRipFinished,
                     [this](int code) { mFinished.push_back(code); });
    QObject::connect(mDriver.get(), &CDvdRipDriver::sigRipProgress,
                     [this](int p) { mProgress.push_back(p); });
    ASSERT_TRUE(mDriver->Create());
  }
  // Searches, reads and selects the longest angle.
  void Prepare() {
    ASSERT_EQ(mDriver->SearchDisc("/media/disc"), 0);
    ASSERT_EQ(mDriver->ReadStructure(), 0);
    SDvdAngleRef ref;
    ASSERT_TRUE(mDriver->LongestAngle(ref));
    ASSERT_EQ(mDriver->Select(ref), 0);
  }
  QString Out() const { return mDir.path() + "/"; }
  bool RipFilesExist(const QString& base) const {
    return QFile::exists(base + ".vob") || QFile::exists(base + ".idx") || QFile::exists(base + ".sub");
  }

  QTemporaryDir mDir;
  CMemDvdRipper* mRipper = nullptr;  // owned by the driver
  std::unique_ptr<CDvdRipDriver> mDriver;
  std::vector<int> mFinished, mProgress;
};

}  // namespace

TEST_F(DvdRipDriverTest, SearchReadAndChooseTheLongestAngle) {
  EXPECT_EQ(mDriver->SearchDisc("/elsewhere"), NmDll::NmVobSubDll::kDvdErrBadPath);
  EXPECT_EQ(mDriver->ReadStructure(), NmDll::NmVobSubDll::kDvdErrNoVtsPath);
  EXPECT_EQ(mDriver->TitleSets(), nullptr);
  ASSERT_EQ(mDriver->SearchDisc("/media/disc"), 0);
  EXPECT_EQ(mDriver->DiscPath(), "/media/disc");
  EXPECT_EQ(mDriver->DiscName(), "MEMDISC");
  ASSERT_EQ(mDriver->ReadStructure(), 0);
  SDvdAngleRef ref;
  ASSERT_TRUE(mDriver->LongestAngle(ref));
  // The first of two equally long angles.
  EXPECT_EQ(ref.angle, 1);
  SDvdAngleInfo info;
  ASSERT_TRUE(mDriver->AngleInfo(ref, info));
  EXPECT_EQ(info.lengthSeconds, 5400);
  EXPECT_EQ(info.audioStreams, QStringList{"English (AC3 2ch)"});
  EXPECT_EQ(info.subtitleStreams, (QStringList{"English", "French"}));
  EXPECT_FALSE(mDriver->AngleInfo({0, 0, 3}, info));
  EXPECT_EQ(mDriver->Select({0, 0, 3}), NmDll::NmVobSubDll::kDvdErrAngleIndex);
}

TEST_F(DvdRipDriverTest, ARipFillsTheGroupingAndReportsProgress) {
  Prepare();
  ASSERT_EQ(mDriver->StartRip(Out(), ""), 0);
  EXPECT_TRUE(mDriver->IsRipping());
  const QString base = QDir::toNativeSeparators(Out() + "rip");
  EXPECT_EQ(mDriver->RipPath(), base);
  QString media, idx, name;
  int target = 0, native = 0;
  mDriver->Grouping().GetMediaFile(0, media);
  mDriver->Grouping().GetVobSub(0, idx, target, native);
  mDriver->Grouping().GetMtrlName(0, name);
  EXPECT_EQ(media, base + ".vob");
  EXPECT_EQ(idx, base + ".idx");
  EXPECT_EQ(name, "rip");
  // A second start while ripping is refused.
  EXPECT_EQ(mDriver->StartRip(Out(), "other"), -1);
  mRipper->Complete();
  ASSERT_TRUE(NmTest::WaitFor([&] { return !mFinished.empty(); }));
  EXPECT_EQ(mFinished, std::vector<int>{0});
  EXPECT_FALSE(mDriver->IsRipping());
  EXPECT_EQ(mProgress.back(), 100);
  EXPECT_TRUE(std::find(mProgress.begin(), mProgress.end(), 50) != mProgress.end());
  // The temporary files go; a second deletion logs each file it cannot remove.
  mDriver->DeleteTmpFiles();
  EXPECT_FALSE(RipFilesExist(base));
  const std::string log = NmTest::CaptureLog([&] { mDriver->DeleteTmpFiles(); });
  for (const char* line : {"cannot delete the temp .vob file.", "cannot delete the temp .idx file.",
                           "cannot delete the temp .sub file."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(DvdRipDriverTest, StopEndsTheRipAndDeletesItsFilesOnRequest) {
  Prepare();
  ASSERT_EQ(mDriver->StartRip(Out(), "keep"), 0);
  mDriver->StopRip(false);
  EXPECT_EQ(mFinished, std::vector<int>{NmDll::NmVobSubDll::kDvdStopped});
  EXPECT_FALSE(mDriver->IsRipping());
  EXPECT_EQ(mProgress.back(), 0);
  EXPECT_TRUE(QFile::exists(Out() + "keep.vob"));

  ASSERT_EQ(mDriver->StartRip(Out(), "drop"), 0);
  mDriver->StopRip(true);
  EXPECT_FALSE(RipFilesExist(Out() + "drop"));
  EXPECT_TRUE(QFile::exists(Out() + "keep.idx"));
}

TEST_F(DvdRipDriverTest, NamesThatAreNotPlainFileNamesAreRefused) {
  Prepare();
  for (const char* name : {"../up", "a/b", "..", "."}) EXPECT_EQ(mDriver->StartRip(Out(), name), -1) << name;
  EXPECT_FALSE(mDriver->IsRipping());
}
