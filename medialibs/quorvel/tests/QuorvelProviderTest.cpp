// The entry table, the error codes and the provider's decoding and seeks.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <complex>
#include <functional>
#include <random>

#include "medialibs/quorvel/tests/QuorvelTestLib.h"
#include "medialibs/testsupport/DamagedFile.h"

namespace NmQuorvelTest {
namespace {

using namespace NmDll::NmAudioDll;

TEST(QuorvelLib, EntryTableHasVersionTwoAndItsFactories) {
  // The table reports version 2, has a null Reserved field, and creates one object of each
  // interface.
  const SAudioDllIntf* t = Lib();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetVersion(), 2);
  EXPECT_EQ(t->Reserved, nullptr);
  IAudioFilePlayer* player = t->CreateFilePlayer();
  IAudioProvider* provider = t->CreateAudioProvider();
  IAudioOut* out = t->CreateAudioOut();
  IAudioIn* in = t->CreateAudioIn();
  ASSERT_TRUE(player && provider && out && in);
  EXPECT_EQ(player->Init(), 0);
  // Straight after Init no file is open, and the volume is at its 255 default.
  EXPECT_EQ(player->GetState(), kAudioStateClosed);
  EXPECT_EQ(player->GetVolume(), 255);
  // A new object holds one reference. AddRef makes it 2, and each Release(1) answers the count
  // left, reaching 0 on the last one.
  EXPECT_EQ(player->AddRef(), 2);
  EXPECT_EQ(player->Release(1), 1);
  player->Uninit();
  EXPECT_EQ(player->Release(1), 0);
  provider->Release(1);
  out->Release(1);
  in->Release(1);
}

TEST(QuorvelLib, OpenErrorsAnswerTheirCodesAndAreLogged) {
  QTemporaryDir dir;
  // 5000 bytes of 'x' make a file that exists but is not audio, alongside a path that does not
  // exist. The player gives each case one code and the provider another.
  const QString garbage = dir.filePath("garbage.ogg");
  QFile f(garbage);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, 'x'));
  f.close();
  const QByteArray missing = QFile::encodeName(dir.filePath("missing.ogg"));
  const QByteArray bad = QFile::encodeName(garbage);

  IAudioFilePlayer* player = Lib()->CreateFilePlayer();
  player->Init();
  IAudioProvider* provider = Lib()->CreateAudioProvider();
  struct {
    const char* path;
    int playerCode;
    int providerCode;
  } cases[] = {{missing.constData(), 0x20000001, 0x20400001}, {bad.constData(), 0x20000005, 0x20400005}};
  for (const auto& c : cases) {
    EXPECT_EQ(player->OpenFile(c.path), c.playerCode) << c.path;
    EXPECT_EQ(provider->OpenFile(c.path), c.providerCode) << c.path;
  }
  // After the failed opens nothing is open: Play fails, Read answers -1, and GetWaveFmt answers a
  // negative value.
  EXPECT_EQ(player->Play(), 0x20000003);
  EXPECT_EQ(provider->Read(nullptr, 100), -1);
  int rate = 0, channels = 0, bits = 0;
  EXPECT_LT(provider->GetWaveFmt(&rate, &channels, &bits), 0);
  // The missing path is logged under NmQuorvel::OpenDecoder and reaches the test's log sink.
  EXPECT_NE(Sink().Text().find("NmQuorvel::OpenDecoder:: no such file: " + std::string(missing.constData())),
            std::string::npos)
      << Sink().Text();
  player->Uninit();
  player->Release(1);
  provider->Release(1);
}

TEST(QuorvelLib, ProviderSeeksMatchTheStraightDecode) {
  struct {
    int rate, channels;
    const char* ext;
  } formats[] = {{22050, 1, "ogg"}, {44100, 2, "ogg"}, {44100, 2, "wav"}, {22050, 1, "flac"}};
  // A fixed seed makes the random positions repeat on every run.
  std::mt19937 rng(7);
  for (const auto& fmt : formats) {
    SCOPED_TRACE(std::string(fmt.ext) + " " + std::to_string(fmt.rate) + "/" + std::to_string(fmt.channels));
    const QString path = Speech("seek", fmt.rate, fmt.channels, fmt.ext);
    ASSERT_FALSE(path.isEmpty());
    int rate = 0, channels = 0;
    const std::vector<int16_t> all = StraightDecode(path, &rate, &channels);
    ASSERT_EQ(rate, fmt.rate);
    ASSERT_EQ(channels, fmt.channels);
    ASSERT_GT(all.size(), static_cast<size_t>(rate * channels * 5));

    IAudioProvider* p = Lib()->CreateAudioProvider();
    ASSERT_EQ(p->OpenFile(QFile::encodeName(path).constData()), 0);
    // Duration times rate times channels, rounded, must equal the sample count of the whole
    // decode.
    EXPECT_EQ(static_cast<size_t>(p->GetDuration() * rate * channels + 0.5), all.size());
    const int lengthMs = static_cast<int>(all.size() / channels * 1000 / rate);
    // Both ends are tried: frame 0, 1 ms, 20 ms before the end, and the end itself.
    std::vector<int> positions{0, 1, lengthMs - 20, lengthMs};
    for (int i = 0; i < 24; ++i) positions.push_back(static_cast<int>(rng() % lengthMs));
    for (int ms : positions) {
      ASSERT_EQ(p->SetPos(ms / 1000.0), 0) << ms;
      // The frame is the floor of ms × rate / 1000, so 1 ms at 22050 Hz is frame 22.
      const size_t frame = static_cast<size_t>(int64_t{ms} * rate / 1000);
      EXPECT_EQ(static_cast<size_t>(p->GetPos() * rate + 0.5), frame);
      std::vector<int16_t> buf(4096);
      // Read counts in bytes: 8192 bytes are the 4096 samples of buf. It answers in bytes too,
      // hence expect × 2 below.
      const int n = p->Read(reinterpret_cast<char*>(buf.data()), 8192);
      // Near the end fewer than 4096 samples remain, or none; with none left, Read must answer 0
      // or an error.
      const size_t expect = std::min<size_t>(4096, all.size() - frame * channels);
      if (expect == 0) {
        EXPECT_LE(n, 0) << ms;
        continue;
      }
      ASSERT_EQ(n, static_cast<int>(expect * 2)) << ms;
      EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + expect, all.begin() + frame * channels))
          << "at " << ms << " ms";
    }
    p->Release(1);
  }
}

TEST(QuorvelLib, EveryObjectCountsItsReferences) {
  // Release(0) answers the count; the object goes with its last reference.
  struct SObject {
    const char* name;
    std::function<int()> addRef;  // null where the interface has no AddRef
    std::function<int(int)> release;
  };
  IAudioFilePlayer* player = Lib()->CreateFilePlayer();
  IAudioOut* out = Lib()->CreateAudioOut();
  IAudioProvider* provider = Lib()->CreateAudioProvider();
  IAudioIn* in = Lib()->CreateAudioIn();
  const SObject objects[] = {
      {"player", [&] { return player->AddRef(); }, [&](int r) { return player->Release(r); }},
      {"out", [&] { return out->AddRef(); }, [&](int r) { return out->Release(r); }},
      {"provider", nullptr, [&](int r) { return provider->Release(r); }},
      {"in", nullptr, [&](int r) { return in->Release(r); }},
  };
  for (const SObject& o : objects) {
    SCOPED_TRACE(o.name);
    // Release(0) leaves the count unchanged, so after AddRef it reads 2, and Release(1) then drops
    // it to 1.
    EXPECT_EQ(o.release(0), 1);
    if (o.addRef) {
      EXPECT_EQ(o.addRef(), 2);
      EXPECT_EQ(o.release(0), 2);
      EXPECT_EQ(o.release(1), 1);
    }
    // The last Release(1) answers 0 and the object goes; it is not touched after this.
    EXPECT_EQ(o.release(1), 0);
  }
}

// Strength of a tone in a channel of interleaved stereo, as its amplitude.
double ToneAmplitude(const std::vector<int16_t>& pcm, int channel, double freq, int rate) {
  // This computes a single DFT bin at freq over the whole buffer, times 2/N, so a pure sine of
  // amplitude A gives A. Over one second, whole-hertz tones fit whole cycles, so the other tones
  // cancel out: 300 Hz over 44100 frames is exactly 300 cycles.
  std::complex<double> sum;
  const size_t frames = pcm.size() / 2;
  const double pi = std::acos(-1.0);
  for (size_t i = 0; i < frames; ++i)
    sum += static_cast<double>(pcm[2 * i + channel]) * std::polar(1.0, -2 * pi * freq * i / rate);
  return 2 * std::abs(sum) / frames;
}

TEST(QuorvelLib, OggWithSixChannelsIsMixedDownWithItsCentre) {
  // One tone per channel of a 5.1 layout (FL FR FC LFE BL BR).
  QTemporaryDir dir;
  const QString path = dir.filePath("surround.ogg");
  // The tones by input are FL 300, FR 500, FC 700, LFE 90, BL 1100 and BR 1300 Hz.
  const int tones[] = {300, 500, 700, 90, 1100, 1300};
  QStringList args{"-v", "error", "-y"};
  QString inputs;
  for (int i = 0; i < 6; ++i) {
    args << "-f"
         << "lavfi"
         << "-i" << QString("sine=frequency=%1:sample_rate=44100:duration=2").arg(tones[i]);
    inputs += QString("[%1]").arg(i);
  }
  args << "-filter_complex"
       << inputs + "join=inputs=6:channel_layout=5.1:map=0.0-FL|1.0-FR|2.0-FC|3.0-LFE|4.0-BL|5.0-BR[a]"
       << "-map"
       << "[a]"
       << "-c:a"
       << "libvorbis" << path;
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", args);
  ASSERT_TRUE(ffmpeg.waitForFinished(60000));
  ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().constData();

  int rate = 0, channels = 0;
  std::vector<int16_t> pcm = StraightDecode(path, &rate, &channels);
  // The library's decode must already be stereo.
  ASSERT_EQ(channels, 2);
  ASSERT_EQ(rate, 44100);
  // The decode must hold about two seconds of stereo, less a margin of 4096 samples.
  ASSERT_GT(pcm.size(), 44100u * 2 * 2 - 4096);
  pcm.resize(44100 * 2);  // the first second
  // A full-scale tone of the sine source is 1/8 of full scale (4096): the
  // front channels come through at 1 / (1 + 2 × 0.707), the others at 0.707 of that.
  const double front = 4096 / (1 + 2 * std::sqrt(0.5));
  const double other = front * std::sqrt(0.5);
  // That makes about 1697 for front and 1200 for other, each within 60. The 90 Hz LFE tone must be
  // gone from both sides.
  struct {
    int tone;
    double left, right;
  } expected[] = {{300, front, 0}, {500, 0, front},  {700, other, other},
                  {90, 0, 0},      {1100, other, 0}, {1300, 0, other}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.tone);
    EXPECT_NEAR(ToneAmplitude(pcm, 0, e.tone, rate), e.left, 60);
    EXPECT_NEAR(ToneAmplitude(pcm, 1, e.tone, rate), e.right, 60);
  }
}

TEST(QuorvelLib, DamagedPacketsAreSkippedAndLoggedAndTheRestIsDecoded) {
  QTemporaryDir dir;
  const struct {
    int rate, channels;
    const char* ext;
  } formats[] = {{22050, 1, "mp3"}, {44100, 2, "mp3"}, {44100, 2, "flac"}};
  for (const auto& f : formats) {
    const QString good = Speech("damaged", f.rate, f.channels, f.ext);
    SCOPED_TRACE(good.toStdString());
    const QString bad = dir.filePath(QFileInfo(good).fileName());
    ASSERT_TRUE(NmLibTest::WriteDamagedCopy(good, bad, 0.45, 700));
    const std::vector<int16_t> ref = StraightDecode(good);
    ASSERT_GT(ref.size(), 0u);
    // Only log text written after this offset is searched, so messages from earlier formats do not
    // count.
    const size_t logged = Sink().Text().size();
    const std::vector<int16_t> out = StraightDecode(bad);
    // Only the damaged stretch is missing or wrong: the last third of the
    // sound comes out exactly, and the sound goes on to the file's end.
    const std::vector<int16_t> tail(ref.end() - static_cast<std::ptrdiff_t>(ref.size() / 3), ref.end());
    // The tail is searched for from a third of the way into the output.
    EXPECT_GE(Find(out, tail, static_cast<int64_t>(out.size() / 3)), 0);
    // More than 90% of the reference's sample count must come out.
    EXPECT_GT(out.size(), ref.size() * 9 / 10);
    EXPECT_NE(Sink().Text().find("damaged packet", logged), std::string::npos)
        << Sink().Text().substr(logged);
  }
}

}  // namespace
}  // namespace NmQuorvelTest
