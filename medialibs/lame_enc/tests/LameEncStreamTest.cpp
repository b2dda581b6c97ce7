// Files made through lame_enc as the exporter makes them, read back by frame
// headers and by the ffmpeg command.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "medialibs/lame_enc/tests/LameEncTestLib.h"

namespace NmLameEncTest {
namespace {

using namespace NmDll::NmLameEnc;

constexpr int kChunkFrames = 576;  // the exporter's chunk

struct SStreamCase {
  const char* name;
  uint32_t rate;
  uint32_t mode;
  uint32_t reSampleRate;
  uint32_t kbps;
  int pcmChannels;
  bool sameChannels;  // a mono source given as stereo, each sample twice
  int frames;
  // Expected.
  uint32_t chunkSamples;
  int version;
  int outRate;
  int outChannels;
  int headerMode;
};

const SStreamCase kStreamCases[] = {
    {"MonoSource22050AsStereo", 22050, kModeJointStereo, 0, 128, 2, true, 576 * 60, 1152, 20, 22050, 2, 1},
    {"Stereo44100", 44100, kModeJointStereo, 0, 128, 2, false, 576 * 120, 2304, 10, 44100, 2, 1},
    {"Stereo48000PartialLastChunk", 48000, kModeStereo, 0, 128, 2, false, 576 * 100 + 77, 2304, 10, 48000, 2,
     0},
    {"MonoMode22050", 22050, kModeMono, 0, 128, 1, false, 576 * 60, 576, 20, 22050, 1, 3},
    {"Mpeg25At11025", 11025, kModeJointStereo, 0, 64, 2, false, 576 * 30, 1152, 25, 11025, 2, 1},
    {"Resampled48000To24000", 48000, kModeJointStereo, 24000, 128, 2, false, 576 * 100, 2304, 20, 24000, 2,
     1},
};

class LameEncStream : public testing::TestWithParam<SStreamCase> {
 protected:
  QTemporaryDir m_Dir;
};

// The stream's format is what the record asks, every frame carries its own
// data (no bit reservoir), the first frame holds the tag, and the decoded
// sound is the PCM given, sample for sample in length.
TEST_P(LameEncStream, EncodesTheRecordAndDecodesToTheInputLength) {
  const SStreamCase& c = GetParam();
  SLameConfig config = ExportConfig(c.rate);
  config.mode = c.mode;
  config.reSampleRate = c.reSampleRate;
  config.bitrate = c.kbps;

  uint32_t samples = 0, bufferSize = 0;
  HBeStream stream = nullptr;
  ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0);
  EXPECT_EQ(samples, c.chunkSamples);
  EXPECT_GE(bufferSize, 7200u);
  EXPECT_LE(bufferSize, 88200u);
  EXPECT_EQ(Api().close(stream), 0);

  const std::vector<int16_t> pcm = Tone(static_cast<int>(c.rate), c.pcmChannels, c.frames, c.sameChannels);
  const QString path = m_Dir.filePath("out.mp3");
  ASSERT_EQ(EncodeFile(config, pcm, c.pcmChannels, kChunkFrames, path, EEnd::kInfoTag).toStdString(), "");

  const std::vector<SFrame> frames = Frames(path);
  ASSERT_GT(frames.size(), 2u);
  EXPECT_TRUE(frames[0].infoTag);
  for (const SFrame& f : frames) {
    ASSERT_EQ(f.version, c.version);
    ASSERT_EQ(f.layer, 3);
    ASSERT_EQ(f.kbps, static_cast<int>(c.kbps));
    ASSERT_EQ(f.rate, c.outRate);
    ASSERT_EQ(f.mode, c.headerMode);
    ASSERT_EQ(f.mainDataBegin, 0);
    ASSERT_TRUE(f.privateBit && f.copyright && f.original);
    ASSERT_FALSE(f.crc);
    ASSERT_EQ(f.emphasis, 0);
  }

  int rate = 0, channels = 0;
  const std::vector<int16_t> decoded = Decode(path, &rate, &channels);
  EXPECT_EQ(rate, c.outRate);
  EXPECT_EQ(channels, c.outChannels);
  if (c.reSampleRate == 0) {
    EXPECT_EQ(decoded.size(), pcm.size());
    EXPECT_LT(RelativeError(decoded, pcm), 0.1);
  } else {
    EXPECT_EQ(decoded.size(), pcm.size() * c.reSampleRate / c.rate);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LameEncStream, testing::ValuesIn(kStreamCases),
                         [](const testing::TestParamInfo<SStreamCase>& info) { return info.param.name; });

struct SEndCase {
  const char* name;
  EEnd end;
  bool tagged;
};

const SEndCase kEndCases[] = {
    {"InfoTag", EEnd::kInfoTag, true},
    {"VbrHeaderThenClose", EEnd::kVbrHeaderThenClose, true},
    {"CloseOnly", EEnd::kCloseOnly, false},
};

class LameEncEnd : public testing::TestWithParam<SEndCase> {
 protected:
  QTemporaryDir m_Dir;
};

// With the tag the decoder trims the encoder's delay and padding; without it
// the file still plays, with the reserved frame and the delay as silence first
// and the padding after.
TEST_P(LameEncEnd, TagTrimsTheDecodedSoundToTheInput) {
  const SEndCase& c = GetParam();
  const int frames = 576 * 61;
  const std::vector<int16_t> pcm = Tone(44100, 2, frames);
  const QString path = m_Dir.filePath("end.mp3");
  ASSERT_EQ(EncodeFile(ExportConfig(44100), pcm, 2, kChunkFrames, path, c.end).toStdString(), "");

  const std::vector<SFrame> headers = Frames(path);
  ASSERT_FALSE(headers.empty());
  EXPECT_EQ(headers[0].infoTag, c.tagged);
  int rate = 0, channels = 0;
  const std::vector<int16_t> decoded = Decode(path, &rate, &channels);
  if (c.tagged) {
    EXPECT_EQ(decoded.size(), pcm.size());
  } else {
    EXPECT_GT(decoded.size(), pcm.size() + 2 * 1152);  // the reserved frame and the delay
    EXPECT_LT(decoded.size(), pcm.size() + 2 * 4 * 1152);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LameEncEnd, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<SEndCase>& info) { return info.param.name; });

// A tag written into the file (as the exporter's titles are) before the sound
// is stepped over: the information tag lands on the reserved frame.
TEST(LameEncTag, GoesAfterAnId3v2Tag) {
  QTemporaryDir dir;
  QByteArray id3("ID3\x03\x00\x00\x00\x00\x01\x00", 10);  // 128 bytes follow
  id3.append(128, '\0');
  const std::vector<int16_t> pcm = Tone(22050, 2, 576 * 40, true);
  const QString path = dir.filePath("titled.mp3");
  ASSERT_EQ(EncodeFile(ExportConfig(22050), pcm, 2, kChunkFrames, path, EEnd::kInfoTag, id3).toStdString(),
            "");
  const std::vector<SFrame> headers = Frames(path);
  ASSERT_FALSE(headers.empty());
  EXPECT_TRUE(headers[0].infoTag);
  int rate = 0, channels = 0;
  EXPECT_EQ(Decode(path, &rate, &channels).size(), pcm.size());
}

// A file that does not start with this stream's reserved frame is left as it
// was; the stream is released all the same.
TEST(LameEncTag, RefusedWhereTheReservedFrameIsNotFound) {
  QTemporaryDir dir;
  const QString other = dir.filePath("other.mp3");
  ASSERT_EQ(EncodeFile(ExportConfig(44100), Tone(44100, 2, 576 * 10), 2, kChunkFrames, other, EEnd::kInfoTag)
                .toStdString(),
            "");
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  const SLameConfig config = ExportConfig(22050);
  uint32_t samples = 0, bufferSize = 0;
  std::vector<uint8_t> mp3(88200);
  uint32_t bytes = 0;
  const std::vector<int16_t> pcm = Tone(22050, 2, 576);
  const struct {
    QString path;
    int expected;
  } kTargets[] = {{other, kBeErrFile}, {dir.filePath("missing.mp3"), kBeErrFile}};
  for (const auto& t : kTargets) {
    HBeStream stream = nullptr;
    ASSERT_EQ(Api().init(&config, &samples, &bufferSize, &stream), 0);
    ASSERT_EQ(Api().encode(stream, 1152, pcm.data(), mp3.data(), &bytes), 0);
    ASSERT_EQ(Api().deinit(stream, mp3.data(), &bytes), 0);
    EXPECT_EQ(Api().writeInfoTag(stream, QFile::encodeName(t.path).constData()), t.expected)
        << qPrintable(t.path);
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

struct SFlagCase {
  const char* name;
  uint32_t crc, emphasis, flagBits, noBitReservoir;
};

const SFlagCase kFlagCases[] = {
    {"ExportRecord", 0, 0, 1, 1},
    {"CrcEmphasisReservoirNoFlags", 1, 1, 0, 0},
};

class LameEncFlags : public testing::TestWithParam<SFlagCase> {};

// The header bits follow the record, and the bit reservoir is used only when
// the record allows it.
TEST_P(LameEncFlags, HeaderBitsAndReservoirFollowTheRecord) {
  const SFlagCase& c = GetParam();
  SLameConfig config = ExportConfig(44100);
  config.crc = c.crc;
  config.emphasis = c.emphasis;
  config.privateBit = config.copyright = config.original = c.flagBits;
  config.noBitReservoir = c.noBitReservoir;
  QTemporaryDir dir;
  const QString path = dir.filePath("flags.mp3");
  ASSERT_EQ(EncodeFile(config, Tone(44100, 2, 576 * 60), 2, kChunkFrames, path, EEnd::kInfoTag).toStdString(),
            "");
  const std::vector<SFrame> frames = Frames(path);
  ASSERT_GT(frames.size(), 10u);
  int usingReservoir = 0;
  for (const SFrame& f : frames) {
    EXPECT_EQ(f.crc, c.crc != 0);
    EXPECT_EQ(f.emphasis, static_cast<int>(c.emphasis));
    EXPECT_EQ(f.privateBit, c.flagBits != 0);
    EXPECT_EQ(f.copyright, c.flagBits != 0);
    EXPECT_EQ(f.original, c.flagBits != 0);
    usingReservoir += f.mainDataBegin > 0;
  }
  if (c.noBitReservoir)
    EXPECT_EQ(usingReservoir, 0);
  else
    EXPECT_GT(usingReservoir, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LameEncFlags, testing::ValuesIn(kFlagCases),
                         [](const testing::TestParamInfo<SFlagCase>& info) { return info.param.name; });

// Streams on different threads do not disturb each other: each file is the
// same as when made alone.
TEST(LameEncThreads, StreamsOnTwoThreadsMatchStreamsMadeAlone) {
  QTemporaryDir dir;
  const uint32_t rates[2] = {22050, 44100};
  auto make = [&](int i, const QString& tag, QString* failure) {
    *failure = EncodeFile(ExportConfig(rates[i]), Tone(static_cast<int>(rates[i]), 2, 576 * 80), 2,
                          kChunkFrames, dir.filePath(tag + QString::number(i)), EEnd::kInfoTag);
  };
  QString failures[4];
  make(0, "alone", &failures[0]);
  make(1, "alone", &failures[1]);
  std::thread a(make, 0, "together", &failures[2]);
  std::thread b(make, 1, "together", &failures[3]);
  a.join();
  b.join();
  for (const QString& f : failures) EXPECT_EQ(f.toStdString(), "");
  auto read = [&](const QString& name) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(read("alone" + QString::number(i)).isEmpty());
    EXPECT_EQ(read("alone" + QString::number(i)), read("together" + QString::number(i)));
  }
}

}  // namespace
}  // namespace NmLameEncTest
