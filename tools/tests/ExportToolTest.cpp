// vantrelo-tool export: the file it writes, its name rule and its failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

#include "export/engine/testsupport/ExportMtrlFixture.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
#include "tests/support/SpeechFixture.h"
#include "tools/tests/ToolRun.h"

namespace {

// out holds the trimmed standard output, which is the path of the written file. err is kept
// untrimmed so that messages can be searched with contains.
struct SRun {
  int status = -1;
  QString out;
  QString err;
};

// Every call runs the tool's export subcommand in a separate process.
SRun Export(const QStringList& args) {
  const NmToolTest::SToolRun run = NmToolTest::RunTool(QStringList{"export"} + args);
  return {run.status, QString::fromUtf8(run.out).trimmed(), QString::fromUtf8(run.err)};
}

TEST(ExportTool, WritesTheDialoguesInScopeAndReportsFailures) {
  QTemporaryDir dir;
  NmTest::SSpeechFormat stereo;
  stereo.rate = 44100;
  stereo.channels = 2;
  const QString ogg = NmTest::MakeSpeech(dir.path(), "Talk", NmTest::DefaultSpeechText(), stereo);
  const QString mtrl = NmExportTest::MakeSpokenMtrl(ogg, NmExportTest::DefaultDilgs());
  ASSERT_FALSE(mtrl.isEmpty());
  const QString outDir = dir.filePath("out");

  // Marks <= 2 (dialogues 0, 1, 3, 4), twice each with 1 s after each playing.
  SRun r =
      Export({mtrl, "--scope", "<=", "--level", "2", "--repeat", "2", "--interval", "1", "--out", outDir});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // When --out is a folder, the tool builds the file name from the material name.
  EXPECT_EQ(r.out, QDir(outDir).filePath("Talk_SE2.mp3"));
  EXPECT_TRUE(r.err.contains("exported 4 of 4 dialogues"));
  long long frames = 0;
  for (int i : {0, 1, 3, 4}) {
    const NmExportTest::SDilgSpec d = NmExportTest::DefaultDilgs()[static_cast<size_t>(i)];
    // Each chosen dialogue plays twice, and each playing is followed by 1 s of silence, which is
    // 44100 frames at 44.1 kHz. So one dialogue adds 2 * (its frames + 44100).
    frames += 2 * (NmExportTest::PlayingFrames(d.beginMs, d.endMs, 44100) + 44100);
  }
  EXPECT_EQ(NmExportTest::DecodedFrames(r.out), frames);

  // The same again picks the next name; imitation marks (mark + 1) = 3: dialogues 1, 3.
  r = Export({mtrl, "--scope", "<=", "--level", "2", "--out", outDir});
  EXPECT_EQ(r.out, QDir(outDir).filePath("Talk_SE2_0.mp3"));
  r = Export({mtrl, "--scope", "=", "--level", "3", "--marks", "imitate", "--out", dir.filePath("x.mp3")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, dir.filePath("x.mp3"));
  // Without --repeat or --interval, each dialogue plays once with no pause, so only the two
  // playings count.
  EXPECT_EQ(NmExportTest::DecodedFrames(r.out),
            NmExportTest::PlayingFrames(1800, 2900, 44100) + NmExportTest::PlayingFrames(5000, 5700, 44100));

  // No dialogue has a mark above 4, so the tool fails with status 1.
  r = Export({mtrl, "--scope", ">", "--level", "4", "--out", outDir});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.trimmed(), "No dialogue");
  // The folder part of this path is the mp3 file written above, so the output cannot be created.
  r = Export({mtrl, "--scope", ">=", "--level", "0", "--out", QDir(outDir).filePath("Talk_SE2.mp3/x.mp3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith("Canot create mp3 file:\n  ")) << r.err.toStdString();
  // An unknown scope sign or level 6 is refused as usage, with status 2.
  EXPECT_EQ(Export({mtrl, "--scope", "~", "--level", "0"}).status, 2);
  EXPECT_EQ(Export({mtrl, "--scope", "<", "--level", "6"}).status, 2);
}

// A material kept at 96 kHz exports (at 48000 Hz); a full disk and a folder
// that cannot be written fail with the error and leave no file behind.
TEST(ExportTool, ExportsEveryRateAndFailsWithoutLeavingAFile) {
  QTemporaryDir dir;
  NmTest::SSpeechFormat high;
  high.rate = 96000;
  high.channels = 2;
  const QString ogg = NmTest::MakeSpeech(dir.path(), "High", NmTest::DefaultSpeechText(), high);
  const QString mtrl = NmExportTest::MakeSpokenMtrl(ogg, NmExportTest::DefaultDilgs());
  ASSERT_FALSE(mtrl.isEmpty());
  // The marks of dialogues 1, 2 and 3 are the ones at or above 2.
  SRun r = Export({mtrl, "--scope", ">=", "--level", "2", "--out", dir.filePath("high.mp3")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("exported 3 of 3 dialogues")) << r.err.toStdString();
  EXPECT_EQ(NmExportTest::DecodedRate(r.out), 48000);
  long long frames = 0;
  for (int i : {1, 2, 3}) {
    const NmExportTest::SDilgSpec d = NmExportTest::DefaultDilgs()[static_cast<size_t>(i)];
    frames += NmExportTest::PlayingFrames(d.beginMs, d.endMs, 96000);
  }
  // Frames counted at 96000 Hz are halved for the 48000 Hz output, with one frame allowed for
  // rounding. For example, 96001 source frames may give 48000 or 48001.
  EXPECT_LE(std::abs(NmExportTest::DecodedFrames(r.out) - frames / 2), 1);

  // One case fills the small disk and the other cannot create the file; both must fail the same
  // way.
  const struct {
    const char* name;
    bool readOnly;
    const char* error;
  } kCases[] = {
      {"full", false, "Cannot write the mp3 file:\n  "},
      {"readonly", true, "Canot create mp3 file:\n  "},
  };
  for (const auto& c : kCases) {
    NmTestDisk::CSmallDisk disk(dir.filePath(c.name), 64, c.readOnly);
    // GTEST_SKIP returns from the whole test when the small disk cannot be set up.
    if (disk.Folder().isEmpty()) GTEST_SKIP() << "no small disk: " << disk.Why().toStdString();
    const QString out = QDir(disk.Folder()).filePath("x.mp3");
    // Five repeats of every dialogue make an output too large for the small disk.
    r = Export({mtrl, "--scope", ">=", "--level", "0", "--repeat", "5", "--out", out});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_TRUE(r.err.contains(c.error + out)) << c.name << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << c.name;
    // An empty folder shows that the failed run removed any partial file.
    EXPECT_TRUE(QDir(disk.Folder()).isEmpty()) << c.name;
  }
}

}  // namespace
