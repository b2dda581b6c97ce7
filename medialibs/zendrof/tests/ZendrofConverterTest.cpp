// The converter: Ogg output in the asked format on the film's timeline, quality,
// progress, stop and the error codes.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "medialibs/zendrof/tests/ZendrofTestLib.h"
#include "tests/support/TestSupport.h"

namespace NmZendrofTest {
namespace {

using namespace NmDll::NmFFmpeg;

// Each container holds the same speech. The Ogg must last the container's lead-in plus the source,
// within 60 ms, and line up with the source within 3 ms.
TEST(ZendrofConverter, EachContainerGivesAnOggOnTheFilmsTimeline) {
  const SPcm source = FfmpegDecode(Fixture("speech"), 0);
  ASSERT_EQ(source.rate, 48000);
  for (const char* name : {"mkv", "mp4", "avi", "mpg"}) {
    SCOPED_TRACE(name);
    const QString out = TempPath(QString("timeline_%1.ogg").arg(name));
    CRecordingCallback cb;
    ASSERT_EQ(Convert(Fixture(name), out, 48000, 2, 0.3, &cb), 0) << cb.LogText();
    const SPcm ogg = ReadOgg(out);
    ASSERT_EQ(ogg.rate, 48000);
    ASSERT_EQ(ogg.channels, 2);
    // The lead-in is the number of seconds the audio starts late on the film's timeline in this
    // container.
    const double lead = LeadIn(name);
    const double expected = lead + static_cast<double>(source.Frames()) / source.rate;
    EXPECT_NEAR(static_cast<double>(ogg.Frames()) / ogg.rate, expected, 0.06);
    // The source's second t is the Ogg's second lead + t: compare past the late start.
    SPcm shifted = source;
    // The shift is in interleaved samples: a lead-in of 0.5 s gives 24000 frames, which is 48000
    // zeros.
    shifted.samples.insert(shifted.samples.begin(), static_cast<size_t>(lead * 48000) * 2, 0);
    const int lag = BestLag(ogg, shifted, 48000 * 2, 12000, 2400);
    EXPECT_LE(std::abs(lag), 144) << "lag " << lag << " samples";  // 3 ms

    const std::vector<double> progress = cb.Progresses();
    ASSERT_FALSE(progress.empty());
    EXPECT_NEAR(progress.back(), 1.0, 0.05);
    // Progress must never go backwards, and the finish must be reported exactly once, with code 0.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(cb.FinishedCodes(), std::vector<int>{0});
  }
}

TEST(ZendrofConverter, RateChannelsAndQualityFollowTheSettings) {
  struct {
    int rate, channels;
    double quality;
  } levels[] = {{0, 2, 1.0}, {0, 2, 0.3}, {22050, 2, -0.1}, {22050, 1, -0.1}, {8000, 1, -0.1}};
  qint64 lastSize = -1;
  for (const auto& l : levels) {
    SCOPED_TRACE(std::to_string(l.rate) + "/" + std::to_string(l.channels) + " q" +
                 std::to_string(l.quality));
    const QString out = TempPath(QString("level_%1_%2_%3.ogg").arg(l.rate).arg(l.channels).arg(l.quality));
    ASSERT_EQ(Convert(Fixture("mkv"), out, l.rate, l.channels, l.quality), 0);
    const SPcm ogg = ReadOgg(out);
    EXPECT_EQ(ogg.rate, l.rate ? l.rate : 48000);
    EXPECT_EQ(ogg.channels, l.channels);
    const qint64 size = QFileInfo(out).size();
    if (lastSize >= 0) {
      EXPECT_LT(size, lastSize);  // each level is smaller than the one before
    }
    lastSize = size;
  }
}

TEST(ZendrofConverter, SecondAudioStreamIsConvertedWhenSelected) {
  const QString out = TempPath("second.ogg");
  // A rate of 0 keeps the second stream's own 44100 Hz, and the last argument selects that stream.
  ASSERT_EQ(Convert(Fixture("two"), out, 0, 1, 0.3, nullptr, 1), 0);
  const SPcm ogg = ReadOgg(out);
  ASSERT_EQ(ogg.rate, 44100);
  // The 1 kHz tone: two zero crossings a millisecond over the middle second.
  int crossings = 0;
  // A 1 kHz tone crosses zero twice per cycle, so one second at 44100 Hz should give about 2000
  // crossings.
  for (int64_t i = 44100 * 3; i < 44100 * 4; ++i)
    if ((ogg.samples[static_cast<size_t>(i)] < 0) != (ogg.samples[static_cast<size_t>(i + 1)] < 0))
      ++crossings;
  EXPECT_NEAR(crossings, 2000, 20);
}

TEST(ZendrofConverter, StopEndsTheConversionAndReportsIt) {
  CRecordingCallback cb;
  IFFmpegConverter* c = Lib()->CreateConverter();
  c->SetCallback(&cb);
  c->SetQuality(-0.1);
  const QString out = TempPath("stopped.ogg");
  ASSERT_EQ(c->SetInputFile(QFile::encodeName(Fixture("long")).constData()), 0);
  ASSERT_EQ(c->SetOutputFile(QFile::encodeName(out).constData()), 0);
  ASSERT_EQ(c->Start(), 0);
  // While a conversion is running, both Start and SetInputFile are refused with -1.
  EXPECT_EQ(c->Start(), -1);
  EXPECT_EQ(c->SetInputFile("/nonexistent"), -1);
  // The test waits for some progress, so the stop lands partway through the file.
  ASSERT_TRUE(NmTest::WaitFor([&] { return c->GetProgress() > 0.01; }));
  c->Stop();
  // Once Stop returns, the conversion has already ended.
  EXPECT_TRUE(c->IsFinished());
  EXPECT_EQ(cb.FinishedCodes(), std::vector<int>{kFFmpegStopped});
  const double progress = c->GetProgress();
  EXPECT_LT(progress, 0.9);
  // What was converted is a valid Ogg file.
  const SPcm ogg = ReadOgg(out);
  // No rate was set, so this checks the converter's default rate.
  EXPECT_EQ(ogg.rate, 22050);
  // The "long" fixture lasts 600 s, so a progress of 0.3 should have written about 180 s, which is
  // 3,969,000 frames.
  EXPECT_NEAR(static_cast<double>(ogg.Frames()) / 22050 / 600, progress, 0.01);
  // A new start converts the whole file again.
  c->SetSampleRate(8000);
  ASSERT_EQ(c->Start(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return c->IsFinished(); }, 120000));
  EXPECT_EQ(cb.FinishedCodes().back(), 0);
  EXPECT_NEAR(static_cast<double>(ReadOgg(out).Frames()) / 8000, 600.0, 0.05);
  c->Destroy();
}

TEST(ZendrofConverter, BadInputsAnswerTheirCodes) {
  const QByteArray out = QFile::encodeName(TempPath("bad.ogg"));
  struct {
    const char* fixture;
    int code;
  } inputs[] = {
      {"garbage", kFFmpegErrFileFormat}, {"video", kFFmpegErrNoAudioTrack}, {"head", kFFmpegErrFileFormat}};
  IFFmpegConverter* c = Lib()->CreateConverter();
  // Start before any input exists fails with NoInputStream.
  EXPECT_EQ(c->Start(), kFFmpegErrNoInputStream);
  EXPECT_EQ(c->SetInputFile(QFile::encodeName(TempPath("missing.mkv")).constData()), kFFmpegErrOpenInput);
  for (const auto& in : inputs)
    EXPECT_EQ(c->SetInputFile(QFile::encodeName(Fixture(in.fixture)).constData()), in.code) << in.fixture;
  // A failed SetInputFile leaves no input open, so stream selection still reports that no input
  // exists.
  EXPECT_EQ(c->SelectAudioStream(0), kFFmpegErrNoInputStream);
  ASSERT_EQ(c->SetInputFile(QFile::encodeName(Fixture("two")).constData()), 0);
  // The "two" fixture has two audio streams, so indices 2 and -1 are out of range.
  EXPECT_EQ(c->SelectAudioStream(2), kFFmpegErrNoStream);
  EXPECT_EQ(c->SelectAudioStream(-1), kFFmpegErrNoStream);
  // With an input but no output set, Start fails with CreateFile.
  EXPECT_EQ(c->Start(), kFFmpegErrCreateFile);
  // An unreachable folder already fails at SetOutputFile, so the output is created there and not
  // at Start.
  EXPECT_EQ(c->SetOutputFile(QFile::encodeName(TempPath("no/such/folder/x.ogg")).constData()),
            kFFmpegErrCreateFile);
  EXPECT_EQ(c->SetOutputFile(out.constData()), 0);
  c->Destroy();

  // A film cut in half converts what is there.
  CRecordingCallback cb;
  // The truncated film converts without error, and more than a second of its audio must come out.
  ASSERT_EQ(Convert(Fixture("cut"), TempPath("cut.ogg"), 22050, 1, 0.3, &cb), 0) << cb.LogText();
  const SPcm ogg = ReadOgg(TempPath("cut.ogg"));
  EXPECT_GT(ogg.Frames(), 22050);
}

}  // namespace
}  // namespace NmZendrofTest
