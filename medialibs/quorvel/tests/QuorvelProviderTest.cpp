// The entry table, the error codes and the provider's decoding and seeks.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "medialibs/quorvel/tests/QuorvelTestLib.h"

namespace NmQuorvelTest {
namespace {

using namespace NmDll::NmAudioDll;

TEST(QuorvelLib, EntryTableHasVersionTwoAndItsFactories) {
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
  EXPECT_EQ(player->GetState(), kAudioStateClosed);
  EXPECT_EQ(player->GetVolume(), 255);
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
  EXPECT_EQ(player->Play(), 0x20000003);
  EXPECT_EQ(provider->Read(nullptr, 100), -1);
  int rate = 0, channels = 0, bits = 0;
  EXPECT_LT(provider->GetWaveFmt(&rate, &channels, &bits), 0);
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
    EXPECT_EQ(static_cast<size_t>(p->GetDuration() * rate * channels + 0.5), all.size());
    const int lengthMs = static_cast<int>(all.size() / channels * 1000 / rate);
    std::vector<int> positions{0, 1, lengthMs - 20, lengthMs};
    for (int i = 0; i < 24; ++i) positions.push_back(static_cast<int>(rng() % lengthMs));
    for (int ms : positions) {
      ASSERT_EQ(p->SetPos(ms / 1000.0), 0) << ms;
      const size_t frame = static_cast<size_t>(int64_t{ms} * rate / 1000);
      EXPECT_EQ(static_cast<size_t>(p->GetPos() * rate + 0.5), frame);
      std::vector<int16_t> buf(4096);
      const int n = p->Read(reinterpret_cast<char*>(buf.data()), 8192);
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

}  // namespace
}  // namespace NmQuorvelTest
