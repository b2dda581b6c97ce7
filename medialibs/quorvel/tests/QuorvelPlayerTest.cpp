// The file player on SDL's disk driver: what it plays is compared with a
// straight decode, and its positions with what it was told.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "medialibs/quorvel/tests/QuorvelTestLib.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmQuorvelTest {
namespace {

using namespace NmDll::NmAudioDll;

class QuorvelPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Lib(), nullptr);
    m_Out = m_Dir.filePath("played.raw");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_Out));
    m_Path = Speech("player", 22050, 1, "ogg");
    ASSERT_FALSE(m_Path.isEmpty());
    m_Player = Lib()->CreateFilePlayer();
    ASSERT_EQ(m_Player->Init(), 0);
    ASSERT_EQ(m_Player->OpenFile(QFile::encodeName(m_Path).constData()), 0);
  }
  void TearDown() override {
    if (!m_Player) return;
    m_Player->Uninit();
    m_Player->Release(1);
  }
  int PosMs() { return static_cast<int>(m_Player->GetPos() * 1000); }

  QTemporaryDir m_Dir;
  QString m_Out;
  QString m_Path;
  IAudioFilePlayer* m_Player = nullptr;
};

TEST_F(QuorvelPlayer, PlaysTheRangeAsDecodedAtEachVolume) {
  const std::vector<int16_t> all = StraightDecode(m_Path);
  const int b = 1200, e = 2400;  // within the first sentence's speech
  for (int volume : {255, 100}) {
    SCOPED_TRACE(volume);
    ASSERT_EQ(m_Player->OpenFile(QFile::encodeName(m_Path).constData()), 0);  // a fresh output file
    EXPECT_EQ(m_Player->SetVolume(volume), 0);
    EXPECT_EQ(m_Player->GetVolume(), volume);
    ASSERT_EQ(m_Player->SetPos(b / 1000.0), 0);
    ASSERT_EQ(m_Player->Play(), 0);
    EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
    ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= e; }));
    m_Player->Pause();
    m_Player->CloseFile();

    std::vector<int16_t> ref(all.begin() + b * 22050 / 1000, all.begin() + e * 22050 / 1000);
    for (int16_t& s : ref) s = static_cast<int16_t>(s * volume / 255);
    const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
    const int64_t at = Align(out, ref);
    ASSERT_GE(at, 0);
    ASSERT_LE(static_cast<size_t>(at) + ref.size(), out.size());
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), out.begin() + at));
  }
}

TEST_F(QuorvelPlayer, PositionIsExactAfterSetPosAndMonotonicWhilePlaying) {
  for (int ms : {0, 1, 1234, 3333}) {
    ASSERT_EQ(m_Player->SetPos(ms / 1000.0), 0);
    EXPECT_EQ(PosMs(), ms);
  }
  ASSERT_EQ(m_Player->Play(), 0);
  int last = PosMs();
  int moves = 0;
  ASSERT_TRUE(NmTest::WaitFor([&] {
    const int p = PosMs();
    EXPECT_GE(p, last);
    moves += p > last;
    last = p;
    return p >= 4000;
  }));
  EXPECT_GT(moves, 5);
  // Stop keeps the position; a seek while playing is exact at once.
  ASSERT_EQ(m_Player->Stop(), 0);
  const int stopped = PosMs();
  EXPECT_GE(stopped, 4000);
  EXPECT_LT(stopped, 4300);
  EXPECT_NE(m_Player->GetState(), kAudioStatePlaying);
  ASSERT_EQ(m_Player->Play(), 0);
  ASSERT_EQ(m_Player->SetPos(0.5), 0);
  EXPECT_EQ(PosMs(), 500);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() > 600; }));
}

TEST_F(QuorvelPlayer, StateLeavesPlayingWhenTheFileRunsOut) {
  const double duration = m_Player->GetDuration();
  ASSERT_GT(duration, 5.0);
  ASSERT_EQ(m_Player->SetPos(duration - 0.3), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
  ASSERT_TRUE(NmTest::WaitFor([&] { return m_Player->GetState() != kAudioStatePlaying; }));
  EXPECT_NEAR(m_Player->GetPos(), duration, 0.001);
}

TEST(QuorvelLib, NoSoundDeviceIsReportedByInitOpenAndPlay) {
  ASSERT_NE(Lib(), nullptr);
  const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
  const QString path = Speech("player", 22050, 1, "ogg");
  Lib()->Uninit();
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(Lib()->Init(), 0x20000006);
  IAudioFilePlayer* player = Lib()->CreateFilePlayer();
  EXPECT_EQ(player->Init(), 0x20000006);
  EXPECT_EQ(player->OpenFile(QFile::encodeName(path).constData()), 0x20000006);
  EXPECT_EQ(player->Play(), 0x20000003);
  IAudioOut* out = Lib()->CreateAudioOut();
  EXPECT_EQ(out->Open(22050, 1, 16, 100, 100), 0x20000006);
  IAudioIn* in = Lib()->CreateAudioIn();
  EXPECT_EQ(in->Open(-1, 1, 22050, 16, 4096, 3), 0x20000006);
  player->Release(1);
  out->Release(1);
  in->Release(1);
  qputenv("SDL_AUDIODRIVER", driver);
  Lib()->SetLogCallback(&Sink());
  EXPECT_EQ(Lib()->Init(), 0);
}

}  // namespace
}  // namespace NmQuorvelTest
