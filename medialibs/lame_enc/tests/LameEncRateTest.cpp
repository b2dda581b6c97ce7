// Every source rate the exporter may give, with the record it builds (no
// output rate set): the MP3 rates keep their own, any other is resampled to
// the next MP3 rate above it (at most 48000 Hz). Files of the MP3 rates are
// pinned byte for byte.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "medialibs/lame_enc/tests/LameEncTestLib.h"

namespace NmLameEncTest {
namespace {

using namespace NmDll::NmLameEnc;

constexpr int kChunkFrames = 576;  // the exporter's chunk

struct SRateCase {
  uint32_t rate;
  int channels;  // of the source; mono is given as the exporter does (each sample twice)
  int frames;
  uint32_t outRate;
  int version;  // 10 MPEG-1, 20 MPEG-2, 25 MPEG-2.5
  int kbps;
};

const SRateCase kRateCases[] = {
    {8000, 1, 8000 * 2 + 333, 8000, 25, 64},      {11025, 2, 11025 * 2 + 17, 11025, 25, 64},
    {12000, 1, 12000 + 4001, 12000, 25, 64},      {16000, 2, 16000 * 2 + 5, 16000, 20, 128},
    {22050, 1, 22050 * 2 + 1001, 22050, 20, 128}, {24000, 2, 24000 + 7, 24000, 20, 128},
    {32000, 1, 32000 + 999, 32000, 10, 128},      {44100, 2, 44100 + 3, 44100, 10, 128},
    {48000, 2, 48000 * 2 + 1, 48000, 10, 128},    {9000, 1, 9000 * 2 + 11, 11025, 25, 64},
    {20000, 2, 20000 + 123, 22050, 20, 128},      {37800, 2, 37800 + 4567, 44100, 10, 128},
    {37800, 1, 37800 * 2 + 1, 44100, 10, 128},    {64000, 2, 64000 + 77, 48000, 10, 128},
    {88200, 1, 88200 + 12345, 48000, 10, 128},    {96000, 2, 96000 * 2 + 1, 48000, 10, 128},
    {96000, 1, 96000 + 4321, 48000, 10, 128},
};

class LameEncRate : public testing::TestWithParam<SRateCase> {
 protected:
  QTemporaryDir m_Dir;
};

// The stream takes the exporter's chunk, the frames carry the output rate and
// version, and the decoded sound lasts as long as the source (to a frame of
// the output rate) and is the source's tone.
TEST_P(LameEncRate, EncodesAtTheSourceRateOrTheNextMp3RateAbove) {
  const SRateCase& c = GetParam();
  const SLameConfig config = ExportConfig(c.rate);
  uint32_t samples = 0, bufferSize = 0;
  HBeStream stream = nullptr;
  ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0) << c.rate;
  EXPECT_LE(bufferSize, 88200u);
  EXPECT_EQ(Api().close(stream), 0);

  const std::vector<int16_t> pcm = Tone(static_cast<int>(c.rate), 2, c.frames, c.channels == 1);
  const QString path = m_Dir.filePath("rate.mp3");
  const int chunk = std::min<int>(kChunkFrames, static_cast<int>(samples / 2));
  ASSERT_EQ(EncodeFile(config, pcm, 2, chunk, path, EEnd::kInfoTag).toStdString(), "");

  const std::vector<SFrame> frames = Frames(path);
  ASSERT_GT(frames.size(), 2u);
  EXPECT_TRUE(frames[0].infoTag);
  for (const SFrame& f : frames) {
    ASSERT_EQ(f.version, c.version);
    ASSERT_EQ(f.rate, static_cast<int>(c.outRate));
    ASSERT_EQ(f.kbps, c.kbps);
  }
  int rate = 0, channels = 0;
  const std::vector<int16_t> decoded = Decode(path, &rate, &channels);
  EXPECT_EQ(rate, static_cast<int>(c.outRate));
  EXPECT_EQ(channels, 2);
  // The resampler ends on a whole output frame: the length is the source's, rounded either way.
  const double exact = static_cast<double>(c.frames) * c.outRate / c.rate;
  EXPECT_LT(std::abs(static_cast<double>(decoded.size() / 2) - exact), 1.0) << exact;
  const std::vector<int16_t> tone =
      Tone(static_cast<int>(c.outRate), 2, static_cast<int>(decoded.size() / 2), c.channels == 1);
  EXPECT_LT(RelativeError(decoded, tone), 0.15);
}

INSTANTIATE_TEST_SUITE_P(Cases, LameEncRate, testing::ValuesIn(kRateCases),
                         [](const testing::TestParamInfo<SRateCase>& info) {
                           return std::to_string(info.param.rate) +
                                  (info.param.channels == 1 ? "Mono" : "Stereo");
                         });

// Files of the rates that were always taken as they are stay what they were
// (made by the encoder of Debian 12, LAME 3.100).
TEST(LameEncRateFiles, MpegRatesGiveTheSameBytesAsBefore) {
  const struct {
    uint32_t rate;
    bool same;
    const char* sha256;
  } kPinned[] = {
      {16000, false, "af24794a73cc9a11cb44ab2d01d72f7b763149b6dd56d80e447e0a25e55a7eb0"},
      {22050, true, "909e8160d4af9221e8c25c1111b57ae0fbef64bd1db328d565b5b154c4c11b70"},
      {24000, false, "833b31dbbe54ac4e4cc2aab51d4cd214742db2c4e57ec3c8d446864f473f1cf4"},
      {32000, true, "b352494a135fcbd540949e3418114791456f4d3469d0e8bff137e3667e6c190a"},
      {44100, false, "5f0faba953c3650019861dda0a5f491a2f9e95e3afa7e68b578ab8d53c104c07"},
      {48000, true, "e29b104b7cdf5c79c6481b050a8327029e44180b0a3fa9842dc0bf2b4ddf2a6c"},
  };
  QTemporaryDir dir;
  for (const auto& p : kPinned) {
    const QString path = dir.filePath(QString::number(p.rate) + ".mp3");
    const std::vector<int16_t> pcm =
        Tone(static_cast<int>(p.rate), 2, static_cast<int>(p.rate) * 3 / 2 + 19, p.same);
    ASSERT_EQ(EncodeFile(ExportConfig(p.rate), pcm, 2, kChunkFrames, path, EEnd::kInfoTag).toStdString(), "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toStdString(),
              p.sha256)
        << p.rate;
  }
}

}  // namespace
}  // namespace NmLameEncTest
