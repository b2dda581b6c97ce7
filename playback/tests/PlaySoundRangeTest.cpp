// The time-range player and the modification player.

#include <gtest/gtest.h>

#include "playback/TPlaySoundAbsTime.h"
#include "playback/TPlaySoundModifyNew.h"
#include "playback/tests/PlaySoundTestEnv.h"
#include "tests/support/TestSupport.h"

namespace NmPlaySoundTest {
namespace {

using namespace NmPlaySound;

// Turns the PCM entry count into whole ms at 22050 per second, truncating: 33075 entries give
// 1500.
int SpeechLengthMs() { return static_cast<int>(SpeechPcm().size() * 1000 / 22050); }

TEST(PlaySoundAbsTime, EndsAtTheRangeEndOrWhenTheFileStopsAndThinsOutPositions) {
  ASSERT_TRUE(LoadSoundLibrary());
  QTemporaryDir dir;
  DiskOutput(dir, "abstime");
  TPlaySoundAbsTime player;
  ASSERT_EQ(player.Initialize(), 0);
  ASSERT_EQ(player.OpenFile(SpeechPath()), 0);
  SSignalLog log;
  int posAtEnd = -1;
  QObject::connect(&player, &TPlaySoundBaseV2::sigPlayPosChanged, [&](int ms) { log.Pos(ms); });
  QObject::connect(&player, &TPlaySoundBaseV2::sigPlayEnded, [&] {
    log.End();
    posAtEnd = player.GetPosMs();
  });
  const int length = SpeechLengthMs();
  struct {
    int begin, end, heardEnd, state;
  } cases[] = {{1000, 2000, 2000, kPlayState_Paused}, {length - 1200, -1, length, kPlayState_Stopped}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    // One player serves both cases, so the log is emptied before each Play and each case checks
    // only its own signals.
    log.ended.clear();
    log.positions.clear();
    ASSERT_EQ(player.Play(c.begin, c.end), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return !log.ended.empty(); }));
    EXPECT_EQ(player.GetState(), c.state);
    // The position read in the end slot may fall 1 ms short of the heard end or run up to 200 ms
    // past it, as real playback reaches the slot late.
    EXPECT_GE(posAtEnd, c.heardEnd - 1);
    EXPECT_LT(posAtEnd, c.heardEnd + 200);
    // Positions are reported only when they moved more than 200 ms.
    ASSERT_GE(log.positions.size(), 3u);
    for (size_t i = 1; i < log.positions.size(); ++i)
      EXPECT_GT(log.positions[i].second - log.positions[i - 1].second, 200);
    EXPECT_EQ(log.ended.size(), 1u);
  }
}

TEST(PlaySoundModifyNew, ReportsPositionsAndEndsAtTheRangeEnd) {
  ASSERT_TRUE(LoadSoundLibrary());
  QTemporaryDir dir;
  DiskOutput(dir, "modify");
  TPlaySoundModifyNew player;
  // Play before Initialize fails with -1, with no file player yet.
  EXPECT_EQ(player.Play(0, 100), -1);
  ASSERT_EQ(player.Initialize(), 0);
  ASSERT_EQ(player.OpenFile(SpeechPath()), 0);
  SSignalLog log;
  int posAtEnd = -1;
  QObject::connect(&player, &TPlaySoundModifyNew::sigPosChanged, [&](int ms) { log.Pos(ms); });
  QObject::connect(&player, &TPlaySoundModifyNew::sigPlayEnded, [&] {
    log.End();
    posAtEnd = player.GetPosMs();
  });
  const int length = SpeechLengthMs();
  struct {
    int begin, end, heardEnd, state;
  } cases[] = {{-200, 800, 800, kPlayState_Paused},
               {1000, 1500, 1500, kPlayState_Paused},
               {length - 400, -1, length, kPlayState_Stopped},
               {length - 400, length + 3000, length, kPlayState_Stopped}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.begin);
    log.ended.clear();
    log.positions.clear();
    ASSERT_EQ(player.Play(c.begin, c.end), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return !log.ended.empty(); }));
    EXPECT_EQ(player.GetState(), c.state);
    EXPECT_GE(posAtEnd, c.heardEnd - 1);
    EXPECT_LT(posAtEnd, c.heardEnd + 150);
    ASSERT_GE(log.positions.size(), 5u);
    EXPECT_GE(log.positions.front().second, std::max(c.begin, 0));
    for (size_t i = 1; i < log.positions.size(); ++i)
      EXPECT_GE(log.positions[i].second, log.positions[i - 1].second);
  }
  // Pause and resume in the middle of a range.
  log.ended.clear();
  ASSERT_EQ(player.Play(1000, 2000), 0);
  // Pausing only after 1200 ms has been reached makes sure the pause falls inside the range rather
  // than before it starts.
  ASSERT_TRUE(NmTest::WaitFor([&] { return player.GetPosMs() > 1200; }));
  ASSERT_EQ(player.Pause(), 0);
  EXPECT_EQ(player.GetState(), kPlayState_Paused);
  ASSERT_EQ(player.Resume(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return !log.ended.empty(); }));
  // After Resume the range still ends at 2000 or later; the pause does not shorten it.
  EXPECT_GE(posAtEnd, 2000);
  ASSERT_EQ(player.Stop(), 0);
  EXPECT_EQ(player.GetState(), kPlayState_Stopped);
  EXPECT_EQ(player.Terminate(), 0);
}

}  // namespace
}  // namespace NmPlaySoundTest
