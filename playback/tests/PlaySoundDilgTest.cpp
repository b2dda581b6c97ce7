// The dialogue player: repetitions, the pause between them, and its states.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <memory>
#include <type_traits>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "playback/IPlayCtrlDilg.h"
#include "playback/TIPlaySoundDilg.h"
#include "playback/TIPlaySoundTime.h"
#include "playback/TPlaySoundDilg.h"
#include "playback/tests/PlaySoundTestEnv.h"
#include "playback/testsupport/FakeMtrl.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmPlaySoundTest {
namespace {

using namespace NmPlaySound;

constexpr int kBegin = 1200;
constexpr int kEnd = 1800;
constexpr int kRate = 22050;

class PlaySoundDilg : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSoundLibrary());
    ASSERT_FALSE(SpeechPath().isEmpty());
    m_Out = DiskOutput(m_Dir, "dilg");
    m_Player.SetPlayCtrl(&m_Ctrl);
    ASSERT_EQ(m_Player.Initialize(), 0);
    ASSERT_EQ(m_Player.OpenFile(SpeechPath()), 0);
    QObject::connect(&m_Player, &TPlaySoundBaseV2::sigPlayPosChanged, [this](int ms) { m_Log.Pos(ms); });
    QObject::connect(&m_Player, &TPlaySoundBaseV2::sigPlayEnded, [this] {
      m_Log.End();
      m_PosAtEnd = m_Player.GetPosMs();
    });
  }
  bool WaitState(int state) {
    return NmTest::WaitFor([&] { return m_Player.GetState() == state; });
  }

  QTemporaryDir m_Dir;
  QString m_Out;
  CPlayCtrlDilg m_Ctrl;
  TPlaySoundDilg m_Player;
  SSignalLog m_Log;
  int m_PosAtEnd = -1;
};

TEST_F(PlaySoundDilg, RepeatTwiceWithTwoSecondIntervalPausesAfterEveryPlaying) {
  m_Ctrl.repeatTimes = 2;
  m_Ctrl.interval = 2;
  ASSERT_EQ(m_Player.Play(kBegin, kEnd), 0);
  EXPECT_EQ(m_Player.GetState(), kPlayState_Playing);
  ASSERT_TRUE(WaitState(kPlayState_Waiting));
  const qint64 wait1 = m_Log.clock.elapsed();
  ASSERT_TRUE(WaitState(kPlayState_Playing));
  // The pause lasts the interval from the end heard, which the poll noticed up
  // to one poll (50 ms) later.
  EXPECT_GE(m_Log.clock.elapsed() - wait1, 1940);
  EXPECT_TRUE(m_Log.ended.empty());
  ASSERT_TRUE(WaitState(kPlayState_Waiting));
  const qint64 wait2 = m_Log.clock.elapsed();
  ASSERT_TRUE(NmTest::WaitFor([&] { return !m_Log.ended.empty(); }));
  EXPECT_GE(m_Log.ended[0] - wait2, 1940);
  EXPECT_EQ(m_Player.GetState(), kPlayState_Playing);  // the file plays on until the frame acts
  ASSERT_EQ(m_Player.Stop(), 0);
  ASSERT_EQ(m_Player.CloseFile(), 0);
  EXPECT_EQ(m_Log.ended.size(), 1u);

  // What was heard: the range (its last 3 ms fading out), at least 2 s of
  // silence, the range again.
  constexpr int kFadeFrames = kRate * 3 / 1000;
  constexpr int64_t kRangeFrames = (kEnd - kBegin) * kRate / 1000;
  const std::vector<int16_t> ref(SpeechPcm().begin() + kBegin * kRate / 1000,
                                 SpeechPcm().begin() + kEnd * kRate / 1000 - kFadeFrames);
  const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
  const int64_t first = Find(out, ref, 0);
  ASSERT_GE(first, 0);
  const int64_t second = Find(out, ref, first + static_cast<int64_t>(ref.size()));
  ASSERT_GE(second, 0);
  for (int64_t at : {first, second}) {
    ASSERT_LE(static_cast<size_t>(at) + ref.size(), out.size());
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), out.begin() + at));
  }
  // The sound library switches to the frame: exactly the interval's frames of
  // silence, from the end's frame on.
  EXPECT_EQ(second - first - kRangeFrames, 2 * kRate);
  const auto quietFrom = out.begin() + first + kRangeFrames;
  EXPECT_TRUE(std::all_of(quietFrom, out.begin() + second, [](int16_t s) { return s == 0; }));
}

TEST_F(PlaySoundDilg, TheJoinedRangeFollowsThePauseAfterTheLastPlayingToTheFrame) {
  // Awkward times: the ends fall between frames.
  const int b = 1203, e = 1701, joined = 2147;
  m_Ctrl.repeatTimes = 1;
  m_Ctrl.interval = 1;
  m_Player.SetJoinEndSource([&] { return joined; });
  ASSERT_EQ(m_Player.Play(b, e), 0);
  ASSERT_TRUE(WaitState(kPlayState_Waiting));
  // The pause ends with the joined range already sounding.
  ASSERT_TRUE(NmTest::WaitFor([&] { return !m_Log.ended.empty(); }));
  EXPECT_EQ(m_Player.GetState(), kPlayState_Playing);
  EXPECT_GE(m_Player.GetPosMs(), e);
  // As the frame does for a join: only the range changes.
  ASSERT_EQ(m_Player.SetPos(e, joined), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return m_Log.ended.size() == 2; }));
  ASSERT_TRUE(NmTest::WaitFor([&] { return m_Player.GetPosMs() >= joined; }));
  ASSERT_EQ(m_Player.Stop(), 0);
  ASSERT_EQ(m_Player.CloseFile(), 0);

  const auto beginFrame = [](int ms) { return int64_t{ms} * kRate / 1000; };
  const auto endFrame = [](int ms) { return (int64_t{ms} * kRate + 999) / 1000; };
  constexpr int kFadeFrames = kRate * 3 / 1000;
  const std::vector<int16_t>& pcm = SpeechPcm();
  const std::vector<int16_t> ref1(pcm.begin() + beginFrame(b), pcm.begin() + endFrame(e) - kFadeFrames);
  const std::vector<int16_t> ref2(pcm.begin() + endFrame(e), pcm.begin() + endFrame(joined) - kFadeFrames);
  const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
  const int64_t first = Find(out, ref1, 0);
  ASSERT_GE(first, 0);
  const int64_t endAt = first + endFrame(e) - beginFrame(b);
  const int64_t second = Find(out, ref2, endAt);
  ASSERT_GE(second, 0);
  ASSERT_LE(static_cast<size_t>(second) + ref2.size(), out.size());
  EXPECT_TRUE(std::equal(ref1.begin(), ref1.end(), out.begin() + first));
  EXPECT_TRUE(std::equal(ref2.begin(), ref2.end(), out.begin() + second));
  EXPECT_EQ(second - endAt, kRate);  // one second of silence, to the frame
  EXPECT_TRUE(std::all_of(out.begin() + endAt, out.begin() + second, [](int16_t v) { return v == 0; }));
}

TEST_F(PlaySoundDilg, IntensiveListeningOfAMaterialSoundsExactlyAsScheduled) {
  // The frame's part, as intensive listening drives it: repeat 2, pause 1 s;
  // dialogue 1 begins 300 ms after dialogue 0 ends and is joined to it.
  NmPlayCtrlTest::CFakeMtrl mtrl;
  mtrl.dilgs = {{1000, 1401}, {1701, 2150}, {2903, 3333}, {4001, 4417}};
  mtrl.durMs = static_cast<int>(SpeechPcm().size() * 1000 / kRate);
  mtrl.prgps.push_back({0, mtrl.durMs, 0, 3});
  m_Ctrl.repeatTimes = 2;
  m_Ctrl.interval = 1;
  std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> machine(NmPlayCtrl::CreatePlayCtrlDilg(NmMtrlInfo::kHist_Ls));
  machine->iSetSetting(&m_Ctrl);
  machine->iAttachMtrl(&mtrl);
  machine->iInit();
  m_Player.SetJoinEndSource([&] { return machine->iPeekJoinEndMs(); });
  m_Player.SetNextRangeSource([&](int* b, int* e) {
    NmPlayCtrl::SNxtOperDilg d;
    machine->iPeekNextAfterPlayEnded(&d);
    *b = d.BeginMs;
    *e = d.EndMs;
    return d.Oper == NmPlayCtrl::IPlayCtrlDilg::kNxtOper_Seek;
  });
  bool done = false;
  QObject::connect(&m_Player, &TPlaySoundBaseV2::sigPlayEnded, [&] {
    NmPlayCtrl::SNxtOperDilg d;
    machine->iNextAfterPlayEnded(&d);
    if (d.Oper == NmPlayCtrl::IPlayCtrlDilg::kNxtOper_Seek)
      m_Player.Play(d.BeginMs, d.EndMs);
    else if (d.Oper == NmPlayCtrl::IPlayCtrlDilg::kNxtOper_SetRange)
      m_Player.SetPos(d.BeginMs, d.EndMs);
    else
      done = true;
  });
  NmPlayCtrl::SNxtOperDilg first;
  machine->iSeekToMtrlBegin(&first);
  ASSERT_EQ(m_Player.Play(first.BeginMs, first.EndMs), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return done; }, 30000));
  // The last pause is over; let the output hold a little of what follows.
  const qint64 size = QFileInfo(m_Out).size();
  ASSERT_TRUE(NmTest::WaitFor([&] { return QFileInfo(m_Out).size() > size + 4 * 4096; }));
  ASSERT_EQ(m_Player.Stop(), 0);
  ASSERT_EQ(m_Player.CloseFile(), 0);

  // Expected: each range faded before its end, exactly 1 s of silence after each.
  const auto beginFrame = [](int ms) { return int64_t{ms} * kRate / 1000; };
  const auto endFrame = [](int ms) { return (int64_t{ms} * kRate + 999) / 1000; };
  const std::vector<int16_t>& pcm = SpeechPcm();
  const int64_t fade = kRate * 3 / 1000;
  std::vector<int16_t> expected;
  auto range = [&](int64_t b, int64_t e) {
    for (int64_t f = b; f < e; ++f)
      expected.push_back(f >= e - fade ? static_cast<int16_t>(pcm[f] * (e - f) / (fade + 1)) : pcm[f]);
    expected.insert(expected.end(), kRate, 0);
  };
  const auto& d = mtrl.dilgs;
  range(beginFrame(d[0].beginMs), endFrame(d[0].endMs));
  range(beginFrame(d[0].beginMs), endFrame(d[0].endMs));
  range(endFrame(d[0].endMs), endFrame(d[1].endMs));  // the join: on from the end, after the pause
  range(beginFrame(d[1].beginMs), endFrame(d[1].endMs));
  for (int i : {2, 3})
    for (int k = 0; k < 2; ++k) range(beginFrame(d[i].beginMs), endFrame(d[i].endMs));
  const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
  const int64_t at = Find(out, expected, 0);
  ASSERT_GE(at, 0);
  ASSERT_LE(static_cast<size_t>(at) + expected.size(), out.size());
  size_t wrong = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (out[at + i] != expected[i] && ++wrong <= 3) {
      ADD_FAILURE() << "frame " << i << ": " << out[at + i] << ", expected " << expected[i];
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(PlaySoundDilg, PauseDuringTheWaitKeepsWaitingAndResumeGoesOnAtOnce) {
  m_Ctrl.interval = 2;
  for (int repeat : {2, 1}) {
    SCOPED_TRACE(repeat);
    m_Ctrl.repeatTimes = repeat;
    m_Log.ended.clear();
    ASSERT_EQ(m_Player.Play(kBegin, kEnd), 0);
    ASSERT_TRUE(WaitState(kPlayState_Waiting));
    ASSERT_EQ(m_Player.Pause(), 0);
    EXPECT_EQ(m_Player.GetState(), kPlayState_Waiting);
    ASSERT_EQ(m_Player.Resume(), 0);
    EXPECT_EQ(m_Player.GetState(), kPlayState_Playing);
    if (repeat == 1) {
      EXPECT_EQ(m_Log.ended.size(), 1u);  // the end, at once
    } else {
      EXPECT_TRUE(m_Log.ended.empty());
      EXPECT_LT(m_Player.GetPosMs(), kBegin + 100);  // the next playing, at once
      ASSERT_TRUE(NmTest::WaitFor([&] { return !m_Log.ended.empty(); }));
    }
    ASSERT_EQ(m_Player.Stop(), 0);
  }
}

TEST_F(PlaySoundDilg, EndsAtTheFirstPollAtOrAfterTheEnd) {
  const int length = static_cast<int>(SpeechPcm().size() * 1000 / kRate);
  struct {
    int begin, end, endHeard;
  } cases[] = {{kBegin, kEnd, kEnd}, {length - 300, length + 5000, length}, {kBegin, kEnd, kEnd}};
  // As the frame does, each range is played right after the last one ended,
  // also after the file ran out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    m_Log.ended.clear();
    m_Log.positions.clear();
    ASSERT_EQ(m_Player.Play(c.begin, c.end), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return !m_Log.ended.empty(); }));
    EXPECT_GE(m_PosAtEnd, c.endHeard - 1);
    EXPECT_LT(m_PosAtEnd, c.endHeard + 200);  // one 50 ms poll, with room for a busy machine
    ASSERT_EQ(m_Log.positions.size(), 1u);    // the start check, once the seek was heard
    EXPECT_GE(m_Log.positions[0].second, c.begin);
    EXPECT_LT(m_Log.positions[0].second, c.begin + 400);
  }
  ASSERT_EQ(m_Player.Stop(), 0);
}

TEST_F(PlaySoundDilg, SeekSetPosAndOperationsWithoutAFile) {
  // SetPos on a stopped player does nothing.
  EXPECT_EQ(m_Player.SetPos(3000, 4000), 0);
  EXPECT_EQ(m_Player.GetState(), kPlayState_Stopped);
  // Seek leaves the player stopped at the begin.
  ASSERT_EQ(m_Player.Play(kBegin, kEnd), 0);
  ASSERT_EQ(m_Player.Seek(3000, 4000), 0);
  EXPECT_EQ(m_Player.GetState(), kPlayState_Stopped);
  EXPECT_EQ(m_Player.GetPosMs(), 3000);
  // SetPos while playing changes the range, not the position.
  ASSERT_EQ(m_Player.Play(kBegin, kEnd), 0);
  const int before = m_Player.GetPosMs();
  ASSERT_EQ(m_Player.SetPos(0, kEnd + 400), 0);
  EXPECT_GE(m_Player.GetPosMs(), before);
  ASSERT_TRUE(NmTest::WaitFor([&] { return !m_Log.ended.empty(); }));
  EXPECT_GE(m_PosAtEnd, kEnd + 400);
  ASSERT_EQ(m_Player.CloseFile(), 0);

  NmTest::CRecordingErrorSink boxes;
  const QString missing = m_Dir.filePath("missing.ogg");
  EXPECT_EQ(m_Player.OpenFile(missing), -1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot find the audio file:\n  \"" + missing + "\"!");
  for (int rc : {m_Player.Play(0, 100), m_Player.Seek(0, 100), m_Player.SetPos(0, 100), m_Player.Stop(),
                 m_Player.Pause(), m_Player.Resume(), m_Player.CloseFile()})
    EXPECT_EQ(rc, -1);
  EXPECT_EQ(m_Player.SetVolume(100), 0);
  EXPECT_EQ(m_Player.GetVolume(), 100);
  EXPECT_EQ(m_Player.Terminate(), 0);
  EXPECT_EQ(m_Player.GetVolume(), -1);
  EXPECT_EQ(m_Player.OpenFile(SpeechPath()), -1);
}

TEST(PlaySoundAdapter, ForwardsAndReEmits) {
  ASSERT_TRUE(LoadSoundLibrary());
  QTemporaryDir dir;
  DiskOutput(dir, "adapter");
  TIPlaySoundDilg adapter;
  CPlayCtrlDilg ctrl;
  IPlaySoundDilg& player = adapter;
  EXPECT_EQ(player.iSetPlayCtrl(&ctrl), 0);
  ASSERT_EQ(player.iInitialize(), 0);
  ASSERT_EQ(player.iOpenFile(SpeechPath()), 0);
  int ended = 0, positions = 0;
  QObject::connect(&adapter, &TIPlaySoundDilg::sigPlayEnded, [&] { ++ended; });
  QObject::connect(&adapter, &TIPlaySoundDilg::sigPlayPosChanged, [&] { ++positions; });
  ASSERT_EQ(player.iPlay(kBegin, kBegin + 300), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return ended == 1; }));
  EXPECT_EQ(positions, 1);
  EXPECT_EQ(player.iTerminate(), 0);
}

// Each kind of learning player takes its own kind of play-control settings;
// the other kind cannot be handed to it, so none has to check what it got.
TEST(PlaySoundAdapter, EachKindOfPlayerTakesItsOwnPlayControlSettings) {
  using NmSettingPlayCtrl::ISettingPlayCtrlDilg;
  using NmSettingPlayCtrl::ISettingPlayCtrlTime;
  static_assert(std::is_same_v<decltype(&IPlaySoundDilg::iSetPlayCtrl),
                               int (IPlaySoundDilg::*)(ISettingPlayCtrlDilg*)>);
  static_assert(std::is_same_v<decltype(&IPlaySoundTime::iSetPlayCtrl),
                               int (IPlaySoundTime::*)(ISettingPlayCtrlTime*)>);
  TIPlaySoundTime time;
  IPlaySoundTime& player = time;
  EXPECT_EQ(player.iSetPlayCtrl(nullptr), 0);
}

}  // namespace
}  // namespace NmPlaySoundTest
