// vantrelo-tool export: the file it writes, its name rule and its failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "export/engine/testsupport/ExportMtrlFixture.h"
#include "tests/support/SpeechFixture.h"
#include "tools/tests/ToolRun.h"

namespace {

struct SRun {
  int status = -1;
  QString out;
  QString err;
};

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
  EXPECT_EQ(r.out, QDir(outDir).filePath("Talk_SE2.mp3"));
  EXPECT_TRUE(r.err.contains("exported 4 of 4 dialogues"));
  long long frames = 0;
  for (int i : {0, 1, 3, 4}) {
    const NmExportTest::SDilgSpec d = NmExportTest::DefaultDilgs()[static_cast<size_t>(i)];
    frames += 2 * (NmExportTest::PlayingFrames(d.beginMs, d.endMs, 44100) + 44100);
  }
  EXPECT_EQ(NmExportTest::DecodedFrames(r.out), frames);

  // The same again picks the next name; imitation marks (mark + 1) = 3: dialogues 1, 3.
  r = Export({mtrl, "--scope", "<=", "--level", "2", "--out", outDir});
  EXPECT_EQ(r.out, QDir(outDir).filePath("Talk_SE2_0.mp3"));
  r = Export({mtrl, "--scope", "=", "--level", "3", "--marks", "imitate", "--out", dir.filePath("x.mp3")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, dir.filePath("x.mp3"));
  EXPECT_EQ(NmExportTest::DecodedFrames(r.out),
            NmExportTest::PlayingFrames(1800, 2900, 44100) + NmExportTest::PlayingFrames(5000, 5700, 44100));

  r = Export({mtrl, "--scope", ">", "--level", "4", "--out", outDir});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.trimmed(), "No dialogue");
  r = Export({mtrl, "--scope", ">=", "--level", "0", "--out", QDir(outDir).filePath("Talk_SE2.mp3/x.mp3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith("Canot create mp3 file:\n  ")) << r.err.toStdString();
  EXPECT_EQ(Export({mtrl, "--scope", "~", "--level", "0"}).status, 2);
  EXPECT_EQ(Export({mtrl, "--scope", "<", "--level", "6"}).status, 2);
}

}  // namespace
