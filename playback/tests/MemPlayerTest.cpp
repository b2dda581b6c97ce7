// The memory player on the sound library: what SDL's disk driver heard is the
// store's PCM, sample for sample, once per Start.

#include <gtest/gtest.h>

#include "playback/CMemPlayer.h"
#include "playback/tests/PlaySoundTestEnv.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmPlaySoundTest {
namespace {

using NmPlaySound::CMemPlayer;

TEST(MemPlayer, PlaysTheStoreAndStartPlaysItAgainFromTheFirstByte) {
  ASSERT_TRUE(LoadSoundLibrary());
  ASSERT_GT(SpeechPcm().size(), 22050u * 3);
  QTemporaryDir dir;
  const QString out = DiskOutput(dir, "mem");
  // 1.5 s of speech from 1 s in.
  const std::vector<int16_t> ref(SpeechPcm().begin() + 22050, SpeechPcm().begin() + 22050 * 5 / 2);

  CMemPlayer player;
  EXPECT_FALSE(player.IsBusy());
  ASSERT_EQ(player.Open(22050, 1, 16), 0);
  EXPECT_EQ(player.GetState(), CMemPlayer::kState_Open);
  // Appended in pieces that are not multiples of the feeder's chunk.
  for (size_t at = 0; at < ref.size(); at += 1000) {
    const size_t n = std::min<size_t>(1000, ref.size() - at);
    player.Data()->Write(ref.data() + at, static_cast<int64_t>(n * 2));
  }
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(player.Start(), 0);
    EXPECT_TRUE(player.IsBusy());
    ASSERT_TRUE(NmTest::WaitFor([&] { return player.GetPosMs() >= 500; }));
    ASSERT_TRUE(NmTest::WaitFor([&] { return !player.IsBusy(); }));
    EXPECT_GE(player.GetPosMs(), 1450);
  }
  // A Start while playing starts over.
  ASSERT_EQ(player.Start(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return player.GetPosMs() >= 300; }));
  ASSERT_EQ(player.Start(), 0);
  EXPECT_LT(player.GetPosMs(), 300);
  ASSERT_TRUE(NmTest::WaitFor([&] { return !player.IsBusy(); }));
  player.Close();
  EXPECT_EQ(player.GetState(), CMemPlayer::kState_Closed);
  EXPECT_EQ(player.Data(), nullptr);

  const std::vector<int16_t> heard = NmTest::ReadRawS16(out);
  int64_t at = -1;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    at = Find(heard, ref, at + 1);
    ASSERT_GE(at, 0);
    ASSERT_LE(static_cast<size_t>(at) + ref.size(), heard.size());
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), heard.begin() + at));
    at += static_cast<int64_t>(ref.size()) - 1;
  }
}

TEST(MemPlayer, OperationsOfAClosedPlayerDoNothing) {
  CMemPlayer player([] { return static_cast<NmDll::NmAudioDll::IAudioOut*>(nullptr); });
  EXPECT_EQ(player.Open(22050, 1, 16), -1);
  EXPECT_EQ(player.Start(), -1);
  EXPECT_EQ(player.Stop(), 0);
  EXPECT_FALSE(player.IsBusy());
  EXPECT_EQ(player.GetPosMs(), 0);
  player.ClearData();
  player.Close();
}

}  // namespace
}  // namespace NmPlaySoundTest
