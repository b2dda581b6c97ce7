// Exports of spoken materials through the real sound library and lame_enc; the
// files are decoded by the ffmpeg command and their tags read by mutagen.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "export/engine/CExptMp3SnglMtrlV2.h"
#include "export/engine/testsupport/ExportMtrlFixture.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmSoundExportMp3 {
namespace {

using NmExportTest::SDilgSpec;

class ExportMp3 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NmExportTest::LoadLibraries(NmTest::AppDir()));
    ASSERT_TRUE(mDir.isValid());
  }
  // A material of the default dialogues with speech at rate and channels.
  QString Mtrl(const QString& name, int rate, int channels, bool bitmap = false) {
    NmTest::SSpeechFormat format;
    format.rate = rate;
    format.channels = channels;
    const QString ogg = NmTest::MakeSpeech(mDir.path(), name, NmTest::DefaultSpeechText(), format);
    return ogg.isEmpty() ? QString()
                         : NmExportTest::MakeSpokenMtrl(ogg, NmExportTest::DefaultDilgs(), bitmap);
  }
  // Exports and waits for the end; the exporter's final state.
  int Export(const QString& mtrlPath, const SExportChoices& choices, const QString& out,
             int* selected = nullptr) {
    auto mtrl = NmExportTest::OpenMtrl(mtrlPath);
    if (!mtrl) return -1;
    CExptMp3SnglMtrlV2 exporter;
    if (exporter.Initialize(choices) != 0) return -1;
    const int count = exporter.SetMtrl(mtrl.get());
    if (selected) *selected = count;
    if (exporter.Start(out) != 0) return -1;
    NmTest::WaitFor([&] { return !exporter.IsExporting(); }, 60000);
    mExported = exporter.GetExportedCount();
    return exporter.GetState();
  }
  QTemporaryDir mDir;
  int mExported = 0;
};

SExportChoices Choices(int rltn, int num, int repeatIndx = 0, int intervalIndx = 0, int markKey = 2) {
  SExportChoices c;
  c.markKey = markKey;
  c.cmpRltn = rltn;
  c.cmpNum = num;
  c.repeatIndx = repeatIndx;
  c.intervalIndx = intervalIndx;
  return c;
}

// Expected frames: each selected dialogue's playings, each followed by the interval.
long long Expected(const std::vector<int>& dilgs, int rate, int playings, int intervalS) {
  long long frames = 0;
  for (int i : dilgs) {
    const SDilgSpec d = NmExportTest::DefaultDilgs()[static_cast<size_t>(i)];
    frames += playings * (NmExportTest::PlayingFrames(d.beginMs, d.endMs, rate) + 1LL * intervalS * rate);
  }
  return frames;
}

TEST_F(ExportMp3, FileHoldsTheSelectedDialoguesRoundedToChunks) {
  struct SCase {
    int rate, channels;
    SExportChoices choices;
    std::vector<int> dilgs;
    int playings, intervalS;
  };
  const SCase cases[] = {
      {22050, 1, Choices(3, 2), {0, 1, 3, 4}, 1, 0},           // mono 22050 Hz, marks <= 2
      {44100, 2, Choices(0, 2), {1, 2, 3}, 1, 0},              // stereo 44100 Hz, marks >= 2
      {22050, 1, Choices(2, 2, 2, 1), {1, 3}, 3, 1},           // "3" times, "1 Sec"
      {44100, 2, Choices(1, 1, 0, 2, 3), {0, 1, 2, 3}, 1, 2},  // imitation marks (mark + 1) > 1, "2 Sec"
  };
  int n = 0;
  for (const SCase& c : cases) {
    const QString mtrl = Mtrl(QStringLiteral("m%1").arg(n), c.rate, c.channels);
    ASSERT_FALSE(mtrl.isEmpty());
    const QString out = mDir.filePath(QStringLiteral("out%1.mp3").arg(n++));
    int selected = 0;
    ASSERT_EQ(Export(mtrl, c.choices, out, &selected), kExport_Finished);
    EXPECT_EQ(selected, static_cast<int>(c.dilgs.size()));
    EXPECT_EQ(mExported, selected);
    EXPECT_EQ(NmExportTest::DecodedFrames(out), Expected(c.dilgs, c.rate, c.playings, c.intervalS))
        << c.rate << " Hz, case " << n;
  }
}

TEST_F(ExportMp3, LyricsAreTimedToWhereEachDialogueStarts) {
  const QString mtrl = Mtrl("Lyrics", 22050, 1);
  ASSERT_FALSE(mtrl.isEmpty());
  const QString out = mDir.filePath("lyrics.mp3");
  ASSERT_EQ(Export(mtrl, Choices(3, 2, 1, 1), out), kExport_Finished);  // dialogues 0, 1, 3, 4; twice, 1 s
  const NmExportTest::STagInfo tag = NmExportTest::ReadTag(out);
  ASSERT_TRUE(tag.ok);
  EXPECT_EQ(tag.title, "Lyrics");
  ASSERT_EQ(tag.sylt.size(), 4u);
  long long frames = 0;
  const std::vector<int> dilgs = {0, 1, 3, 4};
  for (size_t k = 0; k < dilgs.size(); ++k) {
    EXPECT_EQ(tag.sylt[k].first, frames * 1000 / 22050) << k;
    EXPECT_EQ(tag.sylt[k].second, QStringLiteral("Orig %1\nTran %1").arg(dilgs[k]));
    frames += Expected({dilgs[k]}, 22050, 2, 1);
  }
  EXPECT_EQ(tag.uslt, "Orig 0\nTran 0\n\nOrig 1\nTran 1\n\nOrig 3\nTran 3\n\nOrig 4\nTran 4");
  EXPECT_EQ(NmExportTest::DecodedFrames(out), frames);
}

TEST_F(ExportMp3, BitmapMaterialsCarryOnlyTheTitle) {
  const QString mtrl = Mtrl("Pictures", 22050, 1, true);
  ASSERT_FALSE(mtrl.isEmpty());
  const QString out = mDir.filePath("pictures.mp3");
  ASSERT_EQ(Export(mtrl, Choices(0, 0), out), kExport_Finished);
  const NmExportTest::STagInfo tag = NmExportTest::ReadTag(out);
  ASSERT_TRUE(tag.ok);
  EXPECT_EQ(tag.title, "Pictures");
  EXPECT_TRUE(tag.sylt.empty());
  EXPECT_TRUE(tag.uslt.isEmpty());
  EXPECT_EQ(NmExportTest::DecodedFrames(out), Expected({0, 1, 2, 3, 4}, 22050, 1, 0));
}

TEST_F(ExportMp3, NothingStartsWithoutDialogueOrFile) {
  const QString mtrl = Mtrl("Scope", 22050, 1);
  ASSERT_FALSE(mtrl.isEmpty());
  auto info = NmExportTest::OpenMtrl(mtrl);
  ASSERT_TRUE(info);
  CExptMp3SnglMtrlV2 exporter;
  ASSERT_EQ(exporter.Initialize(Choices(1, 3)), 0);  // no mark above 3
  EXPECT_EQ(exporter.SetMtrl(info.get()), 0);
  const QString none = mDir.filePath("none.mp3");
  EXPECT_EQ(exporter.Start(none), -1);
  EXPECT_FALSE(QFile::exists(none));
  // An output folder below a plain file cannot be made.
  QFile plain(mDir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  ASSERT_EQ(exporter.Initialize(Choices(0, 0)), 0);
  EXPECT_EQ(exporter.SetMtrl(info.get()), 5);
  EXPECT_EQ(exporter.Start(mDir.filePath("plain/output/x.mp3")), -1);
  EXPECT_FALSE(exporter.IsExporting());
  // A missing output folder is made.
  const QString made = mDir.filePath("new/output/x.mp3");
  EXPECT_EQ(exporter.Start(made), 0);
  EXPECT_TRUE(NmTest::WaitFor([&] { return exporter.GetState() == kExport_Finished; }, 60000));
  EXPECT_GT(QFileInfo(made).size(), 0);
}

TEST_F(ExportMp3, StopEndsAPlayableFileEarly) {
  // One long dialogue played five times with 4 s after each: about 35 s of sound.
  NmTest::SSpeechFormat format;
  const QString ogg = NmTest::MakeSpeech(mDir.path(), "Long", NmTest::DefaultSpeechText(), format);
  const QString mtrl = NmExportTest::MakeSpokenMtrl(ogg, {{0, 7000, 0}, {7000, 7500, 0}});
  ASSERT_FALSE(mtrl.isEmpty());
  auto info = NmExportTest::OpenMtrl(mtrl);
  CExptMp3SnglMtrlV2 exporter;
  ASSERT_EQ(exporter.Initialize(Choices(0, 0, 4, 4)), 0);
  ASSERT_EQ(exporter.SetMtrl(info.get()), 2);
  const QString out = mDir.filePath("stopped.mp3");
  ASSERT_EQ(exporter.Start(out), 0);
  exporter.Stop();
  EXPECT_EQ(exporter.GetState(), kExport_Finished);
  EXPECT_FALSE(exporter.IsExporting());
  EXPECT_LT(exporter.GetExportedCount(), 2);
  const long long frames = NmExportTest::DecodedFrames(out);
  EXPECT_GE(frames, 0);
  EXPECT_LT(frames, Expected({0}, 22050, 5, 4) + 1);
}

}  // namespace
}  // namespace NmSoundExportMp3
