/*
 * Tests CDvdRipDriver against an in-memory ripper that the fixture's factory builds on a
 * three-angle disc. The calls must come in order: SearchDisc, then ReadStructure, then
 * LongestAngle and Select (bundled in Prepare), and only then StartRip. Finish codes and progress
 * percentages reach the test through the driver's signals and are recorded in mFinished and
 * mProgress. A rip ends either through StopRip or through the ripper's Complete. The tests check
 * how a rip fills grouping index 0 and how its .vob, .idx and .sub files are kept, replaced or
 * deleted.
 */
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
    // The finish code is 0 when a rip runs to its end and kDvdStopped when StopRip ends it, so
    // mFinished is the history of how each rip ended.
    QObject::connect(mDriver.get(), &CDvdRipDriver::sigRipFinished,
                     [this](int code) { mFinished.push_back(code); });
    QObject::connect(mDriver.get(), &CDvdRipDriver::sigRipProgress,
                     [this](int p) { mProgress.push_back(p); });
    // Every later call on the driver assumes Create succeeded, so SetUp aborts the test here
    // otherwise.
    ASSERT_TRUE(mDriver->Create());
  }
  // Searches, reads and selects the longest angle.
  void Prepare() {
    // An ASSERT in this void helper returns only from Prepare. A failure is still reported, but
    // the calling test body keeps running.
    ASSERT_EQ(mDriver->SearchDisc("/media/disc"), 0);
    ASSERT_EQ(mDriver->ReadStructure(), 0);
    SDvdAngleRef ref;
    ASSERT_TRUE(mDriver->LongestAngle(ref));
    ASSERT_EQ(mDriver->Select(ref), 0);
  }
  QString Out() const { return mDir.path() + "/"; }
  // Returns true if any one of the three rip files exists, so false means all three are gone.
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
  // The wrong path is rejected with kDvdErrBadPath. Until a search succeeds, ReadStructure has no
  // VTS path to read and the title sets stay null.
  EXPECT_EQ(mDriver->SearchDisc("/elsewhere"), NmDll::NmVobSubDll::kDvdErrBadPath);
  EXPECT_EQ(mDriver->ReadStructure(), NmDll::NmVobSubDll::kDvdErrNoVtsPath);
  EXPECT_EQ(mDriver->TitleSets(), nullptr);
  ASSERT_EQ(mDriver->SearchDisc("/media/disc"), 0);
  EXPECT_EQ(mDriver->DiscPath(), "/media/disc");
  EXPECT_EQ(mDriver->DiscName(), "MEMDISC");
  ASSERT_EQ(mDriver->ReadStructure(), 0);
  SDvdAngleRef ref;
  // The disc lasts 600, 5400 and 5400 seconds. The longest is 5400, and the tie goes to the
  // earlier angle, index 1.
  ASSERT_TRUE(mDriver->LongestAngle(ref));
  // The first of two equally long angles.
  EXPECT_EQ(ref.angle, 1);
  SDvdAngleInfo info;
  ASSERT_TRUE(mDriver->AngleInfo(ref, info));
  EXPECT_EQ(info.lengthSeconds, 5400);
  EXPECT_EQ(info.audioStreams, QStringList{"English (AC3 2ch)"});
  EXPECT_EQ(info.subtitleStreams, (QStringList{"English", "French"}));
  // Angle index 3 is past the last of the three angles (0 to 2). AngleInfo fails, and Select
  // reports kDvdErrAngleIndex.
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
  // The grouping holds the rip's material as soon as the rip starts, before any file is complete.
  mDriver->Grouping().GetMediaFile(0, media);
  mDriver->Grouping().GetVobSub(0, idx, target, native);
  mDriver->Grouping().GetMtrlName(0, name);
  EXPECT_EQ(media, base + ".vob");
  EXPECT_EQ(idx, base + ".idx");
  EXPECT_EQ(name, "rip");
  // A second start while ripping is refused.
  EXPECT_EQ(mDriver->StartRip(Out(), "other"), -1);
  mRipper->Complete();
  // The ripper's end reaches the driver and its signals asynchronously, so the test polls instead
  // of checking at once.
  ASSERT_TRUE(NmTest::WaitFor([&] { return !mFinished.empty(); }));
  EXPECT_EQ(mFinished, std::vector<int>{0});
  EXPECT_FALSE(mDriver->IsRipping());
  EXPECT_EQ(mProgress.back(), 100);
  // Progress passes through 50 on the way and ends at 100 when the rip finishes normally.
  EXPECT_TRUE(std::find(mProgress.begin(), mProgress.end(), 50) != mProgress.end());
  // The temporary files go; a second deletion logs each file it cannot remove.
  mDriver->DeleteTmpFiles();
  EXPECT_FALSE(RipFilesExist(base));
  // The first call already removed all three files, so every removal fails now and each file gets
  // its own log line.
  const std::string log = NmTest::CaptureLog([&] { mDriver->DeleteTmpFiles(); });
  for (const char* line : {"cannot delete the temp .vob file.", "cannot delete the temp .idx file.",
                           "cannot delete the temp .sub file."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(DvdRipDriverTest, StopEndsTheRipAndDeletesItsFilesOnRequest) {
  Prepare();
  // Stopping with no rip running returns -1 and emits nothing.
  EXPECT_EQ(mDriver->StopRip(), -1) << "no rip";
  ASSERT_EQ(mDriver->StartRip(Out(), "keep"), 0);
  EXPECT_EQ(mDriver->StopRip(), NmDll::NmVobSubDll::kDvdStopped);
  EXPECT_EQ(mFinished, std::vector<int>{NmDll::NmVobSubDll::kDvdStopped});
  EXPECT_FALSE(mDriver->IsRipping());
  // A stopped rip leaves the progress at 0, not 100.
  EXPECT_EQ(mProgress.back(), 0);
  // With false, DropRip keeps the files on disk but empties grouping entry 0.
  mDriver->DropRip(false);
  EXPECT_TRUE(QFile::exists(Out() + "keep.vob"));
  QString media;
  mDriver->Grouping().GetMediaFile(0, media);
  EXPECT_TRUE(media.isEmpty()) << "a stopped rip is no material's";

  // The files kept stay when the next rip starts.
  ASSERT_EQ(mDriver->StartRip(Out(), "drop"), 0);
  EXPECT_EQ(mDriver->StopRip(), NmDll::NmVobSubDll::kDvdStopped);
  mDriver->DropRip(true);
  EXPECT_FALSE(RipFilesExist(Out() + "drop"));
  EXPECT_TRUE(QFile::exists(Out() + "keep.idx"));
  // A rip of the kept name makes them anew.
  ASSERT_EQ(mDriver->StartRip(Out(), "keep"), 0);
  mRipper->Complete();
  // Three finish codes: two stops and then this run's normal end.
  ASSERT_TRUE(NmTest::WaitFor([&] { return mFinished.size() == 3; }));
  EXPECT_EQ(mFinished.back(), 0);
}

TEST_F(DvdRipDriverTest, AStopAfterTheRipEndedLeavesItAsItEnded) {
  Prepare();
  ASSERT_EQ(mDriver->StartRip(Out(), "done"), 0);
  // Ended on the ripper's side, its end not yet drained.
  mRipper->Complete();
  // The ripper has already ended, so StopRip reports that end (0) instead of kDvdStopped. The
  // rip's files and its grouping entry stay as a finished rip leaves them.
  EXPECT_EQ(mDriver->StopRip(), 0);
  EXPECT_EQ(mFinished, std::vector<int>{0});
  EXPECT_EQ(mProgress.back(), 100);
  EXPECT_FALSE(mDriver->IsRipping());
  QString media;
  ASSERT_EQ(mDriver->Grouping().GetMediaFile(0, media), 0);
  EXPECT_EQ(media, QDir::toNativeSeparators(Out() + "done.vob"));
  EXPECT_TRUE(QFile::exists(Out() + "done.sub"));
}

TEST_F(DvdRipDriverTest, RipsReplaceOneAnotherAndNeverTouchOtherFiles) {
  Prepare();
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  const auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // QDir::System is included so symbolic links are listed too, linked.vob among them.
  const auto files = [this] { return QDir(Out()).entryList(QDir::Files | QDir::System, QDir::Name); };
  // DrainTick hands the ripper's end to the driver at once, so the lambda needs no polling and can
  // read the last finish code directly.
  const auto rip = [this](const QString& name) {
    const int rc = mDriver->StartRip(Out(), name);
    if (rc != 0) return rc;
    mRipper->Complete();
    mDriver->DrainTick();
    return mFinished.back();
  };
  write(Out() + "taken.sub", "somebody's");
  write(Out() + "notes.txt", "notes");
  // A symbolic link named like a rip file counts as a taken name, just as an ordinary file does.
  ASSERT_TRUE(QFile::link(Out() + "notes.txt", Out() + "linked.vob"));
  for (const char* name : {"taken", "linked"}) {
    // An existing file at any one of name.vob, name.idx or name.sub refuses the start, and no rip
    // begins.
    EXPECT_EQ(mDriver->StartRip(Out(), name), CDvdRipDriver::kRip_FilesExist) << name;
    EXPECT_FALSE(mDriver->IsRipping());
  }
  ASSERT_EQ(rip("first"), 0);
  ASSERT_EQ(rip("second"), 0);
  // The second rip removed the first rip's files. Only one rip's files are ever left, and the
  // other files are untouched.
  EXPECT_EQ(files(),
            (QStringList{"linked.vob", "notes.txt", "second.idx", "second.sub", "second.vob", "taken.sub"}));
  // A file put in the place of one of the rip's is not the rip's.
  QFile::remove(Out() + "second.idx");
  write(Out() + "second.idx", "somebody's index");
  // Once second.idx is replaced by a file the driver did not write, the name is taken again.
  EXPECT_EQ(mDriver->StartRip(Out(), "second"), CDvdRipDriver::kRip_FilesExist);
  const std::string log = NmTest::CaptureLog([&] { mDriver->DeleteTmpFiles(); });
  // DeleteTmpFiles removes second.vob and second.sub, but it leaves the foreign second.idx and
  // logs it instead of deleting it.
  EXPECT_NE(log.find("cannot delete the temp .idx file."), std::string::npos) << log;
  EXPECT_EQ(log.find("cannot delete the temp .vob file."), std::string::npos) << log;
  EXPECT_EQ(files(), (QStringList{"linked.vob", "notes.txt", "second.idx", "taken.sub"}));
  EXPECT_EQ(read(Out() + "second.idx"), "somebody's index");
  EXPECT_EQ(read(Out() + "taken.sub"), "somebody's");
  EXPECT_EQ(read(Out() + "notes.txt"), "notes");
}

TEST_F(DvdRipDriverTest, NamesThatAreNotPlainFileNamesAreRefused) {
  Prepare();
  // Any name with a path separator, and the names "." and "..", is refused before anything is
  // written.
  for (const char* name : {"../up", "a/b", "..", "."})
    EXPECT_EQ(mDriver->StartRip(Out(), name), CDvdRipDriver::kRip_BadName) << name;
  EXPECT_FALSE(mDriver->IsRipping());
}
