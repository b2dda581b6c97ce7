// The update steps driven tick by tick through a recording host.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "material/version1/testsupport/V1Writer.h"
#include "mtrlmake/CUpdateDriver.h"

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmUpdate;

namespace {

// Records every host callback so tests can compare them. The answer to AskOverwrite comes from the
// overwrite field.
class CHost : public IUpdateDriverHost {
 public:
  void AddLog(const QString& t) override { log << t; }
  void SetProgress(int done, int total, int percent) override {
    // Each progress call is logged as text. Two of three gives "2 of 3 (66%)": the percentage is
    // truncated, not rounded.
    counts << QString("%1 of %2 (%3%)").arg(done).arg(total).arg(percent);
  }
  bool AskOverwrite(const QString& target) override {
    asked << target;
    return overwrite;
  }
  void ConvertingStateChanged(EuConvertStatus s) override { states.push_back(s); }
  void MtrlMgrChanged() override { ++libChanged; }

  QStringList log, counts, asked;
  std::vector<int> states;
  bool overwrite = true;
  int libChanged = 0;
};

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

class UpdateDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NmTestV1::SV1Mtrl m;
    m.dilgs = {{1000, 2000, "Hello", "Hallo"}, {2500, 3333, "Bye", "Tschuss"}};
    // "good" is a valid previous-version material with its sound. "bad" has a sound, but its .mtf
    // holds text that is not a material.
    ASSERT_TRUE(NmTestV1::WriteFile(Old("good") + ".mtf", NmTestV1::MtfBytes(m)));
    ASSERT_TRUE(NmTestV1::WriteFile(Old("good") + ".ogg", "good sound"));
    ASSERT_TRUE(NmTestV1::WriteFile(Old("bad") + ".mtf", "not a material"));
    ASSERT_TRUE(NmTestV1::WriteFile(Old("bad") + ".ogg", "bad sound"));
  }
  QString Old(const QString& name) const { return mOld.path() + "/" + name; }
  QString Lib(const QString& name) const { return mLib.path() + "/" + name; }
  // Lists only the files directly in the library folder, hidden ones included. Files in subfolders
  // are not listed.
  QStringList LibFiles() const {
    QStringList all;
    for (const QString& f : QDir(mLib.path()).entryList(QDir::Files | QDir::Hidden)) all << f;
    return all;
  }
  // Ticks until the driver leaves the run (stopped or ended); false when it hangs.
  bool RunOut(CUpdateDriver& d) {
    // The run is capped at 100 ticks, so a driver that never leaves the run fails the test instead
    // of hanging it.
    for (int k = 0; k < 100 && d.IsRunning(); ++k) d.CtrlTick();
    return !d.IsRunning();
  }

  QTemporaryDir mOld, mLib;
  CHost mHost;
};

TEST_F(UpdateDriverTest, ARunGoesThroughEveryMaterialAndCountsTheFailed) {
  CUpdateDriver d(&mHost);
  // One job per case: a good material into folders not yet made, a bad material, and a source with
  // no files at all.
  d.Start({{Old("good"), Lib("sub/deep/one")}, {Old("bad"), Lib("two")}, {Old("missing"), Lib("three")}});
  ASSERT_TRUE(RunOut(d));
  EXPECT_TRUE(d.IsComplete());
  EXPECT_EQ(d.Failures(), 2);
  EXPECT_EQ(mHost.states, (std::vector<int>{kConvStatus_Converting, kConvStatus_Finished}));
  // One count per material, then one more at 100 % when the run ends.
  EXPECT_EQ(mHost.counts, (QStringList{"1 of 3 (33%)", "2 of 3 (66%)", "3 of 3 (100%)", "3 of 3 (100%)"}));
  EXPECT_EQ(mHost.libChanged, 1);
  // The target's folders are made; the sound goes with the material.
  EXPECT_EQ(Read(Lib("sub/deep/one.ogg")), "good sound");
  EXPECT_TRUE(QFile::exists(Lib("sub/deep/one.mf2")));
  // Neither a failed update nor a failed copy leaves a file behind.
  EXPECT_EQ(LibFiles(), QStringList());
  ASSERT_EQ(mHost.log.size(), 2);
  EXPECT_EQ(mHost.log[0], QString("\"%1\" is not a material of the previous version.").arg(Old("bad")));
  EXPECT_EQ(mHost.log[1], QString("Cannot copy the audio file \"%1.ogg\".").arg(Old("missing")));
  EXPECT_TRUE(mHost.asked.isEmpty());
}

TEST_F(UpdateDriverTest, ADeclinedOverwriteTouchesNothingAndAnAcceptedOneReplacesWhole) {
  // A lone sound file already at the target makes the name taken, so the host is asked.
  ASSERT_TRUE(NmTestV1::WriteFile(Lib("A.ogg"), "orphan"));
  CUpdateDriver d(&mHost);
  mHost.overwrite = false;
  d.Start({{Old("good"), Lib("A")}});
  ASSERT_TRUE(RunOut(d));
  // A declined overwrite is not counted as a failure, and the orphan sound stays as it was.
  EXPECT_EQ(mHost.asked, QStringList{Lib("A")}) << "a lone sound file is a taken name";
  EXPECT_EQ(d.Failures(), 0);
  EXPECT_EQ(LibFiles(), QStringList{"A.ogg"});
  EXPECT_EQ(Read(Lib("A.ogg")), "orphan");

  mHost.overwrite = true;
  d.Start({{Old("good"), Lib("A")}});
  ASSERT_TRUE(RunOut(d));
  EXPECT_EQ(Read(Lib("A.ogg")), "good sound");
  // After an accepted overwrite, the new sound and material replace the target.
  EXPECT_EQ(LibFiles(), (QStringList{"A.mf2", "A.ogg"}));
}

// Stopped after its sound was copied, a material that replaces another gives
// the old one back whole; updated in its own folder, it keeps its sound.
TEST_F(UpdateDriverTest, AStopAfterTheCopyRestoresTheReplacedMaterial) {
  ASSERT_TRUE(NmTestV1::WriteFile(Lib("A.ogg"), "old sound"));
  ASSERT_TRUE(NmTestV1::WriteFile(Lib("A.mf2"), "old dialogues"));
  ASSERT_TRUE(NmTestV1::WriteFile(Lib("A.mha"), "old history"));
  CUpdateDriver d(&mHost);
  d.Start({{Old("good"), Lib("A")}, {Old("good"), Lib("B")}});
  while (d.Step() != CUpdateDriver::kStep_Update) d.CtrlTick();
  EXPECT_EQ(Read(Lib("A.ogg")), "good sound");
  d.RequestStop();
  // One tick after RequestStop ends the run as stopped. A.ogg, A.mf2 and A.mha all come back with
  // their old contents.
  d.CtrlTick();
  EXPECT_FALSE(d.IsRunning());
  EXPECT_FALSE(d.IsComplete());
  EXPECT_EQ(mHost.states.back(), kConvStatus_Stopped);
  EXPECT_EQ(LibFiles(), (QStringList{"A.mf2", "A.mha", "A.ogg"}));
  EXPECT_EQ(Read(Lib("A.ogg")), "old sound");
  EXPECT_EQ(Read(Lib("A.mf2")), "old dialogues");

  // The source and target are the same path. The material's own sound does not make the name
  // taken, so no second question is asked, and the update still succeeds.
  d.Start({{Old("good"), Old("good")}});
  ASSERT_TRUE(RunOut(d));
  EXPECT_EQ(mHost.asked.size(), 1) << "its own sound file makes no taken name";
  EXPECT_EQ(Read(Old("good.ogg")), "good sound");
  EXPECT_TRUE(QFile::exists(Old("good.mf2")));
  EXPECT_EQ(d.Failures(), 0);
}

}  // namespace
