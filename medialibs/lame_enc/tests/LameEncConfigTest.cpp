// Records and calls lame_enc refuses: a non-zero result and no stream, never a
// crash.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "medialibs/lame_enc/tests/LameEncTestLib.h"

namespace NmLameEncTest {
namespace {

using namespace NmDll::NmLameEnc;

// One refusal case: a name for the test, an edit to the export record, and the result init must
// give for it.
struct SRefusal {
  const char* name;
  std::function<void(SLameConfig&)> change;
  int expected;
};

// Each case starts from ExportConfig(22050) and changes one field, or two where a field alone
// would not reach the refused case. Sizes 330 and 332 are both refused, so the record size has no
// slack either way.
const SRefusal kRefusals[] = {
    {"ConfigWord", [](SLameConfig& c) { c.configId = 0; }, kBeErrInvalidConfig},
    {"RecordVersion", [](SLameConfig& c) { c.version = 2; }, kBeErrInvalidConfig},
    {"RecordSizeShort", [](SLameConfig& c) { c.size = 330; }, kBeErrInvalidConfig},
    {"RecordSizeLong", [](SLameConfig& c) { c.size = 332; }, kBeErrInvalidConfig},
    {"RateAboveTheInputRange", [](SLameConfig& c) { c.sampleRate = 192001; }, kBeErrUnsupportedFormat},
    {"RateBelowTheInputRange", [](SLameConfig& c) { c.sampleRate = 3999; }, kBeErrUnsupportedFormat},
    {"RateZero", [](SLameConfig& c) { c.sampleRate = 0; }, kBeErrUnsupportedFormat},
    {"ResampleToNonMp3Rate", [](SLameConfig& c) { c.reSampleRate = 30000; }, kBeErrUnsupportedFormat},
    {"ResampleFromTooLowRate",
     [](SLameConfig& c) {
       // Resampling cannot help: 1000 Hz is under the input range (3999 is already refused), even
       // though 8000 is a valid output rate.
       c.sampleRate = 1000;
       c.reSampleRate = 8000;
     },
     kBeErrUnsupportedFormat},
    {"BitrateNotInTable", [](SLameConfig& c) { c.bitrate = 129; }, kBeErrUnsupportedFormat},
    {"BitrateZero", [](SLameConfig& c) { c.bitrate = 0; }, kBeErrUnsupportedFormat},
    {"Mpeg1BitrateBelow32",
     [](SLameConfig& c) {
       // At 44100 the stream is MPEG-1, where 8 kbps has no table entry. The base rate 22050 is
       // MPEG-2, which is why 192 fails in the next case.
       c.sampleRate = 44100;
       c.bitrate = 8;
     },
     kBeErrUnsupportedFormat},
    {"Mpeg2BitrateAbove160", [](SLameConfig& c) { c.bitrate = 192; }, kBeErrUnsupportedFormat},
    {"DualChannelMode", [](SLameConfig& c) { c.mode = 2; }, kBeErrUnsupportedFormat},
    {"UnknownMode", [](SLameConfig& c) { c.mode = 4; }, kBeErrUnsupportedFormat},
    {"UnknownPreset", [](SLameConfig& c) { c.preset = 5; }, kBeErrUnsupportedFormat},
    {"MpegVersionWord2", [](SLameConfig& c) { c.mpegVersion = 2; }, kBeErrUnsupportedFormat},
    {"VariableBitrate", [](SLameConfig& c) { c.enableVbr = 1; }, kBeErrUnsupportedFormat},
    {"ReservedEmphasis", [](SLameConfig& c) { c.emphasis = 2; }, kBeErrUnsupportedFormat},
    {"QualityAbove10", [](SLameConfig& c) { c.quality = 11; }, kBeErrUnsupportedFormat},
};

class LameEncRefusal : public testing::TestWithParam<SRefusal> {};

TEST_P(LameEncRefusal, RecordIsRefusedWithoutAStream) {
  SLameConfig config = ExportConfig(22050);
  GetParam().change(config);
  uint32_t samples = 7, bufferSize = 7;
  // Any non-null value works as a sentinel; the test only checks that init overwrote it with null,
  // and it is never dereferenced.
  HBeStream stream = reinterpret_cast<HBeStream>(&config);  // must come back null
  EXPECT_EQ(Api().init(&config, &samples, &bufferSize, &stream), GetParam().expected);
  EXPECT_EQ(stream, nullptr);
}

// Each case's name becomes its test name, for example Cases/LameEncRefusal.ConfigWord/….
INSTANTIATE_TEST_SUITE_P(Cases, LameEncRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<SRefusal>& info) { return info.param.name; });

// The MPEG version word is advisory: the rate decides, as for any MP3 encoder.
TEST(LameEncConfig, VersionWordDoesNotOverruleTheRate) {
  // The chunk follows the rate alone. At 44100 (MPEG-1) it is 1152 frames × 2 channels = 2304
  // samples, and at 22050 (MPEG-2) it is 576 × 2 = 1152, whichever version word is set.
  for (uint32_t word : {kMpegVersion2, kMpegVersion1}) {
    for (uint32_t rate : {22050u, 44100u}) {
      SLameConfig config = ExportConfig(rate);
      config.mpegVersion = word;
      uint32_t samples = 0, bufferSize = 0;
      HBeStream stream = nullptr;
      ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0) << word << " " << rate;
      EXPECT_EQ(samples, rate == 44100 ? 2304u : 1152u);
      EXPECT_EQ(Api().close(stream), 0);
    }
  }
}

TEST(LameEncConfig, MissingPointersAreRefused) {
  const SLameConfig config = ExportConfig(44100);
  uint32_t samples = 0, bufferSize = 0;
  HBeStream stream = nullptr;
  // A null config reports kBeErrInvalidConfig even though the other pointers are fine; each later
  // line leaves out one different pointer.
  EXPECT_EQ(Api().init(nullptr, &samples, &bufferSize, &stream), kBeErrInvalidConfig);
  EXPECT_EQ(Api().init(&config, nullptr, &bufferSize, &stream), kBeErrBadCall);
  EXPECT_EQ(Api().init(&config, &samples, nullptr, &stream), kBeErrBadCall);
  EXPECT_EQ(Api().init(&config, &samples, &bufferSize, nullptr), kBeErrBadCall);
  EXPECT_EQ(stream, nullptr);

  std::vector<uint8_t> mp3(88200);
  const std::vector<int16_t> pcm(1152);
  uint32_t bytes = 0;
  // With a null handle every export stops at kBeErrInvalidHandle before looking at its other
  // arguments.
  EXPECT_EQ(Api().encode(nullptr, 1152, pcm.data(), mp3.data(), &bytes), kBeErrInvalidHandle);
  EXPECT_EQ(Api().deinit(nullptr, mp3.data(), &bytes), kBeErrInvalidHandle);
  EXPECT_EQ(Api().close(nullptr), kBeErrInvalidHandle);
  EXPECT_EQ(Api().writeVbrHeader(nullptr, "x.mp3"), kBeErrInvalidHandle);
  EXPECT_EQ(Api().writeInfoTag(nullptr, "x.mp3"), kBeErrInvalidHandle);

  ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0);
  // A live stream still refuses null buffers, counts and paths. The close afterwards shows none of
  // these refusals ended it.
  EXPECT_EQ(Api().encode(stream, 1152, nullptr, mp3.data(), &bytes), kBeErrBadCall);
  EXPECT_EQ(Api().encode(stream, 1152, pcm.data(), nullptr, &bytes), kBeErrBadCall);
  EXPECT_EQ(Api().encode(stream, 1152, pcm.data(), mp3.data(), nullptr), kBeErrBadCall);
  EXPECT_EQ(Api().deinit(stream, mp3.data(), nullptr), kBeErrBadCall);
  EXPECT_EQ(Api().writeVbrHeader(stream, nullptr), kBeErrBadCall);
  EXPECT_EQ(Api().close(stream), 0);
}

// Chunks longer than the stream takes or cut inside a stereo frame, and calls
// out of order, are refused; the stream stays usable.
TEST(LameEncConfig, CallsOutOfShapeOrOrderAreRefused) {
  const SLameConfig config = ExportConfig(44100);
  uint32_t samples = 0, bufferSize = 0;
  HBeStream stream = nullptr;
  ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0);
  std::vector<uint8_t> mp3(88200);
  // The vector holds samples + 2 values, so passing the over-long count reads no further than the
  // data given.
  const std::vector<int16_t> pcm(samples + 2);
  uint32_t bytes = 0;
  EXPECT_EQ(Api().encode(stream, samples + 2, pcm.data(), mp3.data(), &bytes), kBeErrBadCall);
  // 1151 is odd, so the chunk would end halfway through a stereo frame.
  EXPECT_EQ(Api().encode(stream, 1151, pcm.data(), mp3.data(), &bytes), kBeErrBadCall);
  EXPECT_EQ(Api().writeVbrHeader(stream, "x.mp3"), kBeErrBadCall);  // not flushed yet
  EXPECT_EQ(Api().encode(stream, samples, pcm.data(), mp3.data(), &bytes), 0);
  // An empty chunk with null PCM is accepted and reports zero bytes.
  EXPECT_EQ(Api().encode(stream, 0, nullptr, mp3.data(), &bytes), 0);
  EXPECT_EQ(bytes, 0u);
  EXPECT_EQ(Api().deinit(stream, mp3.data(), &bytes), 0);
  EXPECT_GT(bytes, 0u);
  // Once flushed, a second flush and any further encode are refused, but close still succeeds.
  EXPECT_EQ(Api().deinit(stream, mp3.data(), &bytes), kBeErrBadCall);
  EXPECT_EQ(Api().encode(stream, 1152, pcm.data(), mp3.data(), &bytes), kBeErrBadCall);
  EXPECT_EQ(Api().close(stream), 0);

  // Before the flush the tag cannot be made; the stream is released anyway.
  ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0);
  // No close follows: writeInfoTag has already released the stream even though it refused to write
  // the tag.
  EXPECT_EQ(Api().writeInfoTag(stream, "x.mp3"), kBeErrBadCall);
}

TEST(LameEncConfig, VersionNamesTheEncoder) {
  SLameVersion v;
  // Filling with 0x7f makes any field beVersion leaves unwritten show up as a wrong value.
  std::memset(&v, 0x7f, sizeof v);
  Api().version(&v);
  EXPECT_EQ(v.libMajor, 1u);
  EXPECT_EQ(v.engineMajor, 3u);
  // The engine text must read exactly "major.minor", built from the two numbers the call reported.
  EXPECT_STREQ(v.engineText, (std::to_string(v.engineMajor) + "." + std::to_string(v.engineMinor)).c_str());
  // rfind with position 0 only matches at the start, so this checks that the url begins with
  // "http".
  EXPECT_EQ(std::string(v.url).rfind("http", 0), 0u);
}

}  // namespace
}  // namespace NmLameEncTest
