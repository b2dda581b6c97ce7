// Exports of spoken materials through the real sound library and lame_enc; the
// files are decoded by the ffmpeg command and their tags read by mutagen.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "export/engine/CExptMp3SnglMtrlV2.h"
#include "export/engine/LameEncLib.h"
#include "export/engine/testsupport/ExportMtrlFixture.h"
#include "foundation/fileio/testsupport/SmallDisk.h"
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
             int* selected = nullptr, const SLameEncFns* encoder = nullptr) {
    auto mtrl = NmExportTest::OpenMtrl(mtrlPath);
    if (!mtrl) return -1;
    CExptMp3SnglMtrlV2 exporter;
    if (encoder) exporter.UseEncoder(encoder);
    if (exporter.Initialize(choices) != 0) return -1;
    const int count = exporter.SetMtrl(mtrl.get());
    if (selected) *selected = count;
    if (exporter.Start(out) != 0) return -1;
    NmTest::WaitFor([&] { return !exporter.IsExporting(); }, 60000);
    mExported = exporter.GetExportedCount();
    mError = exporter.GetError();
    mErrorText = exporter.GetErrorText();
    return exporter.GetState();
  }
  QTemporaryDir mDir;
  int mExported = 0;
  int mError = 0;
  QString mErrorText;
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

// Every rate a material may have exports: the MP3 rates at their own, any
// other at the next MP3 rate above it (at most 48000 Hz). The sound lasts as
// long as the source's and the lyrics keep their times.
TEST_F(ExportMp3, EveryMaterialRateExportsWithExactLyrics) {
  const struct {
    int rate, channels, outRate;
  } kCases[] = {
      {8000, 1, 8000},   {9000, 1, 11025},  {11025, 2, 11025}, {12000, 1, 12000},
      {37800, 2, 44100}, {37800, 1, 44100}, {96000, 1, 48000}, {96000, 2, 48000},
  };
  const std::vector<int> dilgs = {0, 1, 3, 4};  // marks <= 2, twice each, 1 s after each playing
  for (const auto& c : kCases) {
    const QString name = QStringLiteral("r%1c%2").arg(c.rate).arg(c.channels);
    const QString mtrl = Mtrl(name, c.rate, c.channels);
    ASSERT_FALSE(mtrl.isEmpty()) << name.toStdString();
    const QString out = mDir.filePath(name + ".mp3");
    ASSERT_EQ(Export(mtrl, Choices(3, 2, 1, 1), out), kExport_Finished) << name.toStdString();
    EXPECT_EQ(mError, kExportErr_None) << name.toStdString() << " " << mErrorText.toStdString();
    EXPECT_EQ(mExported, 4);
    EXPECT_EQ(NmExportTest::DecodedRate(out), c.outRate) << name.toStdString();
    const double exact = static_cast<double>(Expected(dilgs, c.rate, 2, 1)) * c.outRate / c.rate;
    EXPECT_LT(std::abs(static_cast<double>(NmExportTest::DecodedFrames(out)) - exact), 1.0)
        << name.toStdString() << " " << exact;
    const NmExportTest::STagInfo tag = NmExportTest::ReadTag(out);
    ASSERT_TRUE(tag.ok) << name.toStdString();
    ASSERT_EQ(tag.sylt.size(), dilgs.size());
    long long frames = 0;
    for (size_t k = 0; k < dilgs.size(); ++k) {
      EXPECT_EQ(tag.sylt[k].first, frames * 1000 / c.rate) << name.toStdString() << " " << k;
      frames += Expected({dilgs[k]}, c.rate, 2, 1);
    }
  }
}

// The files of materials at MP3 rates are what they always were.
TEST_F(ExportMp3, FilesOfMp3RatesKeepTheirBytes) {
  const struct {
    int rate, channels;
    const char* sha256;
  } kPinned[] = {
      {22050, 1, "188665f9c284554236267a3d2ce1637251e2c84342fed4df8aad918b17a79623"},
      {44100, 2, "f7d63388de693a888092c6c2f4b63af7b22f426a2ae6f6ce86bd4c4c06952e1b"},
  };
  for (const auto& p : kPinned) {
    const QString name = QStringLiteral("Pin%1").arg(p.rate);
    const QString mtrl = Mtrl(name, p.rate, p.channels);
    ASSERT_FALSE(mtrl.isEmpty());
    const QString out = mDir.filePath(name + ".mp3");
    ASSERT_EQ(Export(mtrl, Choices(3, 2, 1, 1), out), kExport_Finished);
    EXPECT_EQ(NmExportTest::FileSha256(out).toStdString(), p.sha256) << p.rate;
  }
}

// Stand-ins for one export of lame_enc each, the others the real library's.
const SLameEncFns& RealLame() {
  static CLameEncLib lib;
  static bool loaded = false;
  if (!loaded) {
    QString error;
    loaded = lib.Load(NmTest::AppDir() + "/lame_enc.so", &error) == 0;
  }
  return lib.Fns();
}

int RefusingInit(const NmDll::NmLameEnc::SLameConfig*, uint32_t*, uint32_t*,
                 NmDll::NmLameEnc::HBeStream* stream) {
  *stream = nullptr;
  return NmDll::NmLameEnc::kBeErrUnsupportedFormat;
}
int FailingEncode(NmDll::NmLameEnc::HBeStream, uint32_t, const int16_t*, uint8_t*, uint32_t* bytes) {
  *bytes = 0;
  return NmDll::NmLameEnc::kBeErrEncoder;
}
int FailingTag(NmDll::NmLameEnc::HBeStream stream, const char*) {
  RealLame().beCloseStream(stream);
  return NmDll::NmLameEnc::kBeErrFile;
}

// A failure anywhere ends the export with its error, never as a success.
TEST_F(ExportMp3, FailuresEndWithTheirError) {
  const QString mtrl = Mtrl("Fail", 44100, 2);
  ASSERT_FALSE(mtrl.isEmpty());
  ASSERT_NE(RealLame().beInitStream, nullptr);
  SLameEncFns refusing = RealLame(), failing = RealLame(), untagged = RealLame();
  refusing.beInitStream = &RefusingInit;
  failing.beEncodeChunk = &FailingEncode;
  untagged.beWriteInfoTag = &FailingTag;
  const struct {
    const char* name;
    const SLameEncFns* encoder;
    int error;
  } kCases[] = {
      {"refused", &refusing, kExportErr_Encoder},
      {"encoding", &failing, kExportErr_Encoder},
      {"tag", &untagged, kExportErr_Tag},
  };
  for (const auto& c : kCases) {
    const QString out = mDir.filePath(QString::fromLatin1(c.name) + ".mp3");
    EXPECT_EQ(Export(mtrl, Choices(0, 0), out, nullptr, c.encoder), kExport_Finished) << c.name;
    EXPECT_EQ(mError, c.error) << c.name;
    EXPECT_FALSE(mErrorText.isEmpty()) << c.name;
  }

  // A full disk.
  NmTestDisk::CSmallDisk disk(mDir.filePath("small"), 64);
  if (disk.Folder().isEmpty()) GTEST_SKIP() << "no full-disk case: " << disk.Why().toStdString();
  EXPECT_EQ(Export(mtrl, Choices(0, 0, 4, 4), disk.Folder() + "/full.mp3"), kExport_Finished);
  EXPECT_EQ(mError, kExportErr_Write);
  EXPECT_TRUE(mErrorText.contains(disk.Folder() + "/full.mp3")) << mErrorText.toStdString();
  EXPECT_TRUE(mErrorText.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << mErrorText.toStdString();
}

// The output folder taken away while the export runs: the file cannot be
// finished (its information tag is written by path), and that is an error.
TEST_F(ExportMp3, RemovedFolderIsAnError) {
  NmTest::SSpeechFormat format;
  const QString ogg = NmTest::MakeSpeech(mDir.path(), "Gone", NmTest::DefaultSpeechText(), format);
  const QString mtrl = NmExportTest::MakeSpokenMtrl(ogg, {{0, 7000, 0}});
  auto info = NmExportTest::OpenMtrl(mtrl);
  ASSERT_TRUE(info);
  CExptMp3SnglMtrlV2 exporter;
  ASSERT_EQ(exporter.Initialize(Choices(0, 0, 4, 4)), 0);
  ASSERT_EQ(exporter.SetMtrl(info.get()), 1);
  const QString folder = mDir.filePath("gone");
  ASSERT_EQ(exporter.Start(folder + "/x.mp3"), 0);
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(NmTest::WaitFor([&] { return exporter.GetState() == kExport_Finished; }, 60000));
  EXPECT_NE(exporter.GetError(), kExportErr_None);
  EXPECT_FALSE(exporter.GetErrorText().isEmpty());
}

// The state reads finished only once the worker has ended: an export started
// the moment the last one is seen finished always starts.
TEST_F(ExportMp3, NextExportStartsTheMomentTheLastIsFinished) {
  NmTest::SSpeechFormat format;
  const QString ogg = NmTest::MakeSpeech(mDir.path(), "Again", NmTest::DefaultSpeechText(), format);
  const QString mtrl = NmExportTest::MakeSpokenMtrl(ogg, {{300, 400, 0}});
  auto info = NmExportTest::OpenMtrl(mtrl);
  ASSERT_TRUE(info);
  CExptMp3SnglMtrlV2 exporter;
  ASSERT_EQ(exporter.Initialize(Choices(0, 0)), 0);
  ASSERT_EQ(exporter.SetMtrl(info.get()), 1);
  for (int k = 0; k < 30; ++k) {
    ASSERT_EQ(exporter.Start(mDir.filePath(QStringLiteral("again%1.mp3").arg(k))), 0) << k;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (exporter.GetState() != kExport_Finished && std::chrono::steady_clock::now() < until) {
    }
    ASSERT_EQ(exporter.GetState(), kExport_Finished);
    EXPECT_EQ(exporter.GetError(), kExportErr_None);
  }
}

TEST_F(ExportMp3, LyricsAreTimedToWhereEachDialogueStarts) {
  const QString mtrl = Mtrl("Lyrics", 22050, 1);
  ASSERT_FALSE(mtrl.isEmpty());
  // A name beyond ASCII: the information tag and the lyrics find the file as it was created.
  const QString out = mDir.filePath(QStringLiteral("lyrics \u00fc\u65e5\u672c.mp3"));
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
