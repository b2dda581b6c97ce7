// The provider: stream counts, the same PCM as the ffmpeg command on the film's
// timeline, seeks, output formats, errors and damaged files.

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "medialibs/testsupport/DamagedFile.h"
#include "medialibs/zendrof/tests/ZendrofTestLib.h"
#include "tests/support/SpeechFixture.h"

namespace NmZendrofTest {
namespace {

using namespace NmDll::NmFFmpeg;

// Largest sample difference of a against b moved on by offset frames (b's frame
// f is a's frame f + offset); frames before the offset must be silent in a.
int MaxDiff(const SPcm& a, const SPcm& b, int64_t offset) {
  int worst = 0;
  const int64_t frames = std::min(a.Frames(), b.Frames() + offset);
  for (int64_t f = 0; f < frames; ++f)
    for (int ch = 0; ch < a.channels; ++ch) {
      const int64_t bf = f - offset;
      const int ref = bf >= 0 ? b.samples[static_cast<size_t>(bf * b.channels + ch)] : 0;
      worst = std::max(worst, std::abs(a.samples[static_cast<size_t>(f * a.channels + ch)] - ref));
    }
  return worst;
}

// The energy of a - b against that of b.
double RelativeError(const SPcm& a, const SPcm& b) {
  double diff = 0, sig = 0;
  const size_t n = std::min(a.samples.size(), b.samples.size());
  for (size_t i = 0; i < n; ++i) {
    const double d = a.samples[i] - b.samples[i];
    diff += d * d;
    sig += static_cast<double>(b.samples[i]) * b.samples[i];
  }
  return sig > 0 ? std::sqrt(diff / sig) : 1.0;
}

TEST(ZendrofProvider, ReadsWhatFfmpegDecodesMovedOntoTheFilmsTimeline) {
  struct {
    const char* fixture;
    int stream;
    bool exactSeeks;  // Matroska stores milliseconds: a seek lands within half of one
  } cases[] = {{"mpg", 0, true}, {"mp4", 0, true}, {"two", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const QString path = Fixture(c.fixture);
    IFFmpegAudioProvider* p = Lib()->CreateAudioProvider();
    ASSERT_EQ(p->OpenFile(QFile::encodeName(path).constData()), 0);
    ASSERT_EQ(p->SelectStream(c.stream), 0);
    const SPcm ours = ProviderRead(p);
    const SPcm ref = FfmpegDecode(path, c.stream);
    ASSERT_EQ(ours.rate, ref.rate);
    ASSERT_EQ(ours.channels, ref.channels);
    // The ffmpeg command starts at the stream's first sample; the film's timeline
    // starts at the picture.
    const int64_t offset = ours.Frames() - ref.Frames();
    const double lead = StartTime(path, QString("a:%1").arg(c.stream)) - StartTime(path, "v:0");
    EXPECT_NEAR(static_cast<double>(offset) / ours.rate, lead, 0.001);
    EXPECT_LE(MaxDiff(ours, ref, offset), 1);
    EXPECT_NEAR(p->GetDuration(), static_cast<double>(ours.Frames()) / ours.rate, 0.1);

    // A seek reads on from the same samples.
    for (double at : {0.3, 2.5, 5.0}) {
      if (!c.exactSeeks) break;
      ASSERT_EQ(p->Seek(at), 0);
      const SPcm part = ProviderRead(p);
      const int64_t from = static_cast<int64_t>(at * ours.rate + 0.5);
      EXPECT_EQ(part.Frames(), ours.Frames() - from) << at;
      SPcm tail = ours;
      tail.samples.erase(tail.samples.begin(), tail.samples.begin() + from * ours.channels);
      // AAC's noise substitution draws other noise after a seek: compare by energy.
      EXPECT_LT(RelativeError(part, tail), 0.05) << at;
    }
    p->Destroy();
  }
}

TEST(ZendrofProvider, CountsStreamsAndChangesTheOutputFormat) {
  IFFmpegAudioProvider* p = Lib()->CreateAudioProvider();
  int rate = 0, channels = 0, bits = 0;
  EXPECT_EQ(p->GetOutputFormat(&rate, &channels, &bits), -1);
  EXPECT_EQ(p->OpenFile(QFile::encodeName(Fixture("two")).constData()), 0);
  EXPECT_EQ(p->GetAudioStreamCount(), 2);
  EXPECT_EQ(p->GetDecodableTrackCount(), 2);
  EXPECT_EQ(p->SelectStream(2), kFFmpegErrNoStream);
  ASSERT_EQ(p->SetOutputFormat(22050, 2), 0);
  ASSERT_EQ(p->GetOutputFormat(&rate, &channels, &bits), 0);
  EXPECT_EQ(rate, 22050);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(bits, 16);
  const SPcm pcm = ProviderRead(p);
  EXPECT_NEAR(static_cast<double>(pcm.Frames()) / 22050, p->GetDuration(), 0.1);
  EXPECT_EQ(p->Seek(1000.0), 0);
  char buf[400];
  EXPECT_EQ(p->Read(buf, sizeof(buf)), 0);
  p->CloseFile();
  EXPECT_EQ(p->GetAudioStreamCount(), 0);
  EXPECT_EQ(p->Read(buf, sizeof(buf)), -1);

  EXPECT_EQ(p->OpenFile(QFile::encodeName(Fixture("video")).constData()), kFFmpegErrNoAudioTrack);
  EXPECT_EQ(p->OpenFile(QFile::encodeName(Fixture("garbage")).constData()), kFFmpegErrFileFormat);
  EXPECT_EQ(p->OpenFile(QFile::encodeName(TempPath("missing.mkv")).constData()), kFFmpegErrOpenInput);
  EXPECT_EQ(p->GetDuration(), 0.0);
  p->Destroy();
}

TEST(ZendrofProvider, DamagedPacketsAreSkippedAndLoggedAndTheRestIsRead) {
  const struct {
    int rate, channels;
    const char* ext;
  } formats[] = {{22050, 1, "mp3"}, {44100, 2, "flac"}};
  for (const auto& f : formats) {
    const QString good =
        NmTest::MakeSpeech(TempPath(""), QString("damaged_%1_%2").arg(f.rate).arg(f.channels),
                           NmTest::DefaultSpeechText(), {f.rate, f.channels, f.ext});
    SCOPED_TRACE(good.toStdString());
    ASSERT_FALSE(good.isEmpty());
    const QString bad = TempPath(QString("damaged_copy.") + f.ext);
    ASSERT_TRUE(NmLibTest::WriteDamagedCopy(good, bad, 0.45, 700));
    SPcm ref, out;
    CRecordingCallback cb;
    for (auto [path, pcm] : {std::pair{&good, &ref}, std::pair{&bad, &out}}) {
      IFFmpegAudioProvider* p = Lib()->CreateAudioProvider();
      p->SetCallback(&cb);
      ASSERT_EQ(p->OpenFile(QFile::encodeName(*path).constData()), 0);
      *pcm = ProviderRead(p);
      p->Destroy();
    }
    ASSERT_GT(ref.samples.size(), 0u);
    // Only the damaged stretch is missing or wrong: the last third of the
    // sound comes out exactly, and the sound goes on to the file's end.
    const auto tail = std::find_if(ref.samples.end() - static_cast<std::ptrdiff_t>(ref.samples.size() / 3),
                                   ref.samples.end(), [](int16_t s) { return s != 0; });
    ASSERT_GT(ref.samples.end() - tail, 400);
    EXPECT_NE(std::search(out.samples.begin() + static_cast<std::ptrdiff_t>(out.samples.size() / 3),
                          out.samples.end(), tail, tail + 400),
              out.samples.end());
    EXPECT_GT(out.samples.size(), ref.samples.size() * 9 / 10);
    EXPECT_NE(cb.LogText().find("damaged packet"), std::string::npos) << cb.LogText();
  }
}

}  // namespace
}  // namespace NmZendrofTest
