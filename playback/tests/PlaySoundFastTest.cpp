// The players' state machines against a fake file player in test time: ranges,
// repetitions and the pause between them, seeks, the end of a range and of the
// file, states and signals. No sound and no real waiting.

#include <gtest/gtest.h>

#include <future>
#include <optional>

#include "foundation/base/ErrorBox.h"
#include "playback/TPlaySoundAbsTime.h"
#include "playback/TPlaySoundDilg.h"
#include "playback/TPlaySoundModifyNew.h"
#include "playback/testsupport/FakeFilePlayer.h"
#include "playback/testsupport/PlayCtrlDilgStub.h"

namespace NmPlaySoundTest {
namespace {

using namespace NmPlaySound;
using NmDll::NmAudioDll::kAudioStatePaused;
using NmDll::NmAudioDll::kAudioStatePlaying;
using NmDll::NmAudioDll::kAudioStateStopped;

// A player whose play lock the test can look at.
template <class Player>
class TProbe : public Player {
 public:
  // Whether another thread could take the play lock now, as a call re-entered
  // from the error box's event loop would need to.
  bool PlayLockFree() {
    return std::async(std::launch::async,
                      [this] {
                        if (!this->m_PlayLock.try_lock()) return false;
                        this->m_PlayLock.unlock();
                        return true;
                      })
        .get();
  }
};

// Records the error boxes and, while each is "shown", whether the lock was free.
class CProbeBoxSink : public NmApp::IErrorBoxSink {
 public:
  explicit CProbeBoxSink(std::function<bool()> lockFree) : m_LockFree(std::move(lockFree)) {
    NmApp::SetErrorBoxSink(this);
  }
  ~CProbeBoxSink() override { NmApp::SetErrorBoxSink(nullptr); }
  void ShowWarning(const QString&, const QString& text) override {
    texts.push_back(text);
    lockFreeDuringBox.push_back(m_LockFree());
  }
  std::vector<QString> texts;
  std::vector<bool> lockFreeDuringBox;

 private:
  std::function<bool()> m_LockFree;
};

// A player on the fake file player, its timer driver and the record of its signals.
template <class Player>
class TFastPlayer {
 public:
  TFastPlayer() {
    player.SetFilePlayerFactory([this] { return &file; });
    if constexpr (std::is_base_of_v<TPlaySoundDilg, Player>) player.SetPlayCtrl(&ctrl);
    if constexpr (std::is_base_of_v<TPlaySoundBaseV2, Player>) {
      QObject::connect(&player, &TPlaySoundBaseV2::sigPlayPosChanged, [this](int ms) { Pos(ms); });
      QObject::connect(&player, &TPlaySoundBaseV2::sigPlayEnded, [this] { ended.push_back(now); });
    } else {
      QObject::connect(&player, &TPlaySoundModifyNew::sigPosChanged, [this](int ms) { Pos(ms); });
      QObject::connect(&player, &TPlaySoundModifyNew::sigPlayEnded, [this] { ended.push_back(now); });
    }
  }
  bool Open() { return player.Initialize() == 0 && player.OpenFile("material.ogg") == 0; }
  // Advances in 10 ms steps until the first end signal or the limit; answers its time.
  std::optional<int> RunToEnd(int limitMs = 20000) {
    const size_t before = ended.size();
    while (ended.size() == before && now < limitMs) driver.Advance(10);
    if (ended.size() == before) return std::nullopt;
    return ended.back();
  }
  void Pos(int ms) { positions.emplace_back(now, ms); }

  int now = 0;
  CFakeFilePlayer file{now};
  CPlayCtrlDilg ctrl;
  TProbe<Player> player;
  CTimerDriver driver{&player, now};
  std::vector<std::pair<int, int>> positions;  // (test time, position)
  std::vector<int> ended;                      // test times of sigPlayEnded
};

// --- TPlaySoundDilg -------------------------------------------------------

TEST(PlaySoundFast, DilgRepeatsPausesBetweenPlayingsAndEndsAtTheFirstPollAfterTheEnd) {
  struct {
    int begin, end, repeat, interval;
    int endedAt;
    std::vector<std::pair<int, int>> waits;  // [from, to) in test time
  } cases[] = {
      {1000, 1600, 1, 0, 600, {}},
      {1000, 1620, 1, 0, 650, {}},   // polls every 50 ms
      {1000, 1600, 3, 0, 1800, {}},  // the file player replays at the end; then looked for every 2 ms
      {1000, 1600, 1, 1, 1600, {{600, 1600}}},
      {1000, 1600, 2, 2, 5200, {{600, 2600}, {3200, 5200}}},  // the replay follows the pause to the ms
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.begin << "-" << c.end << " x" << c.repeat << " / " << c.interval);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    f.ctrl.repeatTimes = c.repeat;
    f.ctrl.interval = c.interval;
    ASSERT_EQ(f.driver.Do([&] { return f.player.Play(c.begin, c.end); }), 0);
    int wrongStates = 0;
    while (f.ended.empty() && f.now < 20000) {
      f.driver.Advance(10);
      bool waiting = false;
      for (const auto& [from, to] : c.waits) waiting = waiting || (f.now >= from && f.now < to);
      // Waiting, the file player's output is silent: its position holds at the end.
      const bool ok = f.file.State() == kAudioStatePlaying &&
                      (waiting ? f.player.GetState() == kPlayState_Waiting && f.file.PosMs() == c.end
                               : f.player.GetState() == kPlayState_Playing);
      if (!ok && ++wrongStates <= 3) ADD_FAILURE() << "state " << f.player.GetState() << " at " << f.now;
    }
    EXPECT_EQ(f.ended, std::vector<int>{c.endedAt});
    // The start check reports the first position once, at its first tick.
    EXPECT_EQ(f.positions, (std::vector<std::pair<int, int>>{{20, c.begin + 20}}));
    // The file player plays on until the frame acts.
    f.driver.Advance(500);
    EXPECT_EQ(f.ended.size(), 1u);
    EXPECT_EQ(f.player.GetState(), kPlayState_Playing);
    EXPECT_EQ(f.file.State(), kAudioStatePlaying);
  }
}

TEST(PlaySoundFast, DilgUnscheduledPollsPausesTheFilePlayerAndSeeksBackItself) {
  // The earlier way, kept for comparison: the pause and the replay start at the
  // poll that noticed the end.
  struct {
    int repeat, interval, endedAt;
  } cases[] = {{3, 0, 1840}, {2, 2, 5220}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x" << c.repeat << " / " << c.interval);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    f.player.SetScheduled(false);
    f.ctrl.repeatTimes = c.repeat;
    f.ctrl.interval = c.interval;
    f.driver.Do([&] { return f.player.Play(1000, 1600); });
    if (c.interval > 0) {
      f.driver.AdvanceTo(700);
      EXPECT_EQ(f.player.GetState(), kPlayState_Waiting);
      EXPECT_EQ(f.file.State(), kAudioStatePaused);
    }
    EXPECT_EQ(f.RunToEnd(), c.endedAt);
    EXPECT_TRUE(f.file.steps.empty());
  }
}

TEST(PlaySoundFast, DilgKeyPressesTakeEffectAtOnceAndDropTheStepHanded) {
  // Repeat 2, interval 2 s, the range 1000-1600: the end is heard at 600, the
  // step's silence runs to 2600.
  struct {
    const char* name;
    int at;                                          // test time of the key press
    std::function<int(TPlaySoundDilg&)> press;       // what the frame does
    std::vector<CFakeFilePlayer::SStep> stepsAfter;  // steps handed by the press
    int pos;                                         // the file player's position 3 s later
    std::optional<int> endedAt;                      // sigPlayEnded, if it comes
  } cases[] = {
      {"pause while playing, resume 3 s later",
       300,
       [](TPlaySoundDilg& p) { return p.Pause(); },
       {},
       1300,
       std::nullopt},
      {"stop in the pause", 1000, [](TPlaySoundDilg& p) { return p.Stop(); }, {}, 1600, std::nullopt},
      {"seek in the pause",
       1000,
       [](TPlaySoundDilg& p) { return p.Seek(3000, 3500); },
       {},
       3000,
       std::nullopt},
      {"next dialogue in the pause",
       1000,
       [](TPlaySoundDilg& p) { return p.Play(2000, 2500); },
       {{2000, 2000, 2500}},
       2500,
       1000 + 500 + 2000 + 500 + 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    f.ctrl.repeatTimes = 2;
    f.ctrl.interval = 2;
    f.driver.Do([&] { return f.player.Play(1000, 1600); });
    ASSERT_EQ(f.file.steps.size(), 1u);
    f.driver.AdvanceTo(c.at);
    const int cleared = f.file.cleared;
    EXPECT_EQ(f.driver.Do([&] { return c.press(f.player); }), 0);
    EXPECT_GT(f.file.cleared + (f.file.calls.back() == "Stop" || f.file.calls.back() == "SetPos"), cleared);
    EXPECT_FALSE(f.file.InStepSilence());
    EXPECT_EQ(std::vector<CFakeFilePlayer::SStep>(f.file.steps.begin() + 1, f.file.steps.end()),
              c.stepsAfter);
    EXPECT_EQ(f.file.HasNextStep(), !c.stepsAfter.empty());
    f.driver.Advance(3000);
    EXPECT_EQ(f.file.PosMs(), c.pos);
    EXPECT_EQ(f.file.GetStepsHeard(), c.endedAt ? 1 : 0);
    EXPECT_TRUE(f.ended.empty());
    if (c.endedAt) {
      EXPECT_EQ(f.RunToEnd(), c.endedAt);
    }
    if (f.player.GetState() == kPlayState_Paused) {
      // Resume hands the step again and goes on from where it paused.
      f.driver.Do([&] { return f.player.Resume(); });
      EXPECT_TRUE(f.file.HasNextStep());
      EXPECT_EQ(f.RunToEnd(), f.now + 300 + 2000 + 600 + 2000);
    }
  }
}

TEST(PlaySoundFast, DilgPauseDuringTheWaitKeepsWaitingAndResumeGoesOnAtOnce) {
  for (int repeat : {1, 2}) {
    SCOPED_TRACE(repeat);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    f.ctrl.repeatTimes = repeat;
    f.ctrl.interval = 2;
    f.driver.Do([&] { return f.player.Play(1000, 1600); });
    f.driver.AdvanceTo(700);
    ASSERT_EQ(f.player.GetState(), kPlayState_Waiting);
    EXPECT_EQ(f.driver.Do([&] { return f.player.Pause(); }), 0);
    EXPECT_EQ(f.player.GetState(), kPlayState_Waiting);
    f.driver.Advance(5000);
    EXPECT_EQ(f.player.GetState(), kPlayState_Waiting);
    EXPECT_TRUE(f.ended.empty());
    EXPECT_EQ(f.driver.Do([&] { return f.player.Resume(); }), 0);
    EXPECT_EQ(f.player.GetState(), kPlayState_Playing);
    if (repeat == 1) {
      EXPECT_EQ(f.ended, std::vector<int>{5700});
    } else {
      EXPECT_TRUE(f.ended.empty());
      EXPECT_EQ(f.file.PosMs(), 1000);  // the next playing, at once
      EXPECT_EQ(f.file.State(), kAudioStatePlaying);
      EXPECT_EQ(f.RunToEnd(), 5700 + 620 + 2000);
    }
  }
}

TEST(PlaySoundFast, DilgSeekAndSetPosInEachState) {
  struct {
    const char* name;
    std::function<void(TFastPlayer<TPlaySoundDilg>&)> before;  // brings the player into its state
    int state;                                                 // the player's state after SetPos(0, 2000)
    int fileState;
  } cases[] = {
      {"stopped", [](auto&) {}, kPlayState_Stopped, kAudioStateStopped},
      {"playing",
       [](auto& f) {
         f.driver.Do([&] { return f.player.Play(1000, 1600); });
         f.driver.AdvanceTo(200);
       },
       kPlayState_Playing, kAudioStatePlaying},
      {"paused",
       [](auto& f) {
         f.driver.Do([&] { return f.player.Play(1000, 1600); });
         f.driver.AdvanceTo(200);
         f.driver.Do([&] { return f.player.Pause(); });
       },
       kPlayState_Paused, kAudioStatePaused},
      {"waiting",
       [](auto& f) {
         f.ctrl.interval = 5;
         f.driver.Do([&] { return f.player.Play(1000, 1100); });
         f.driver.AdvanceTo(200);
       },
       kPlayState_Playing, kAudioStatePlaying},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    c.before(f);
    const int pos = f.file.PosMs();
    // SetPos changes the range of a running play, never the position.
    EXPECT_EQ(f.driver.Do([&] { return f.player.SetPos(0, 2000); }), 0);
    EXPECT_EQ(f.player.GetState(), c.state);
    EXPECT_EQ(f.file.State(), c.fileState);
    EXPECT_EQ(f.file.PosMs(), pos);
    if (c.state == kPlayState_Playing) {
      // It ends at the new end, at the first poll after it, and the pause after it.
      const int due = f.now + (2000 - pos);
      EXPECT_EQ(f.RunToEnd(), due + (50 - (due - f.now) % 50) % 50 + f.ctrl.interval * 1000);
    }
    // Seek leaves the player stopped at the begin, its timers stopped.
    EXPECT_EQ(f.driver.Do([&] { return f.player.Seek(3000, 4000); }), 0);
    EXPECT_EQ(f.player.GetState(), kPlayState_Stopped);
    EXPECT_EQ(f.file.State(), kAudioStateStopped);
    EXPECT_EQ(f.player.GetPosMs(), 3000);
    EXPECT_FALSE(f.driver.IsRunning("mTimerCtrl") || f.driver.IsRunning("mTimerCheckSentStart"));
  }
}

TEST(PlaySoundFast, DilgRangePastTheFileEndsWithItSaysSoOnceAndTheNextRangePlays) {
  CProbeBoxSink boxes([] { return true; });
  for (int interval : {0, 1}) {
    SCOPED_TRACE(interval);
    boxes.texts.clear();
    TFastPlayer<TPlaySoundDilg> f;
    f.file.lengthMs = 2000;
    ASSERT_TRUE(f.Open());
    f.ctrl.interval = interval;
    f.driver.Do([&] { return f.player.Play(1500, 2500); });
    // The file runs out at 500; the pause between playings follows.
    EXPECT_EQ(f.RunToEnd(), 500 + interval * 1000);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].contains("up to 2.0 s, before this dialogue ends at 2.5 s"))
        << boxes.texts[0].toStdString();
    // The frame plays the next range at once, without stopping.
    const int start = f.now;
    f.driver.Do([&] { return f.player.Play(100, 400); });
    EXPECT_EQ(f.file.State(), kAudioStatePlaying);
    EXPECT_EQ(f.RunToEnd(), start + 300 + interval * 1000);
    // A range that begins past the end ends at once; the learner was told already.
    f.driver.Do([&] { return f.player.Play(2600, 3000); });
    EXPECT_TRUE(f.RunToEnd(f.now + 5000).has_value());
    EXPECT_EQ(boxes.texts.size(), 1u);
  }
}

TEST(PlaySoundFast, DilgHandsEachPlayingsEndToTheFilePlayer) {
  using SStep = CFakeFilePlayer::SStep;
  struct {
    int repeat, interval, joinEnd;  // joinEnd: what the join-end source answers (no source when 0)
    std::vector<int> ends;          // the ends handed up to sigPlayEnded
    std::vector<SStep> steps;       // the steps handed, each while the playing before it runs
    int heldAt;                     // where the file player's position holds after it
  } cases[] = {
      {1, 0, 0, {1600}, {}, 1600},
      {3, 0, 0, {1600}, {{0, 1000, 1600}, {0, 1000, 1600}}, 1600},  // each replay a step
      {1, 0, -1, {1600}, {}, 1600},                                 // nothing to join
      {2, 0, 2400, {1600}, {{0, 1000, 2400}}, 2400},  // only the last playing runs on to the joined end
      // A pause follows the last playing: the joined range follows the pause.
      {2, 1, 2400, {1600}, {{1000, 1000, 1600}, {1000, 1600, 2400}}, 2400},
      {1, 1, -1, {1600}, {}, 1600},  // nothing to join after the pause
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x" << c.repeat << " / " << c.interval << " join " << c.joinEnd);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    f.ctrl.repeatTimes = c.repeat;
    f.ctrl.interval = c.interval;
    if (c.joinEnd != 0) f.player.SetJoinEndSource([&] { return c.joinEnd; });
    f.driver.Do([&] { return f.player.Play(1000, 1600); });
    ASSERT_TRUE(f.RunToEnd());
    EXPECT_EQ(f.file.ends, c.ends);
    EXPECT_EQ(f.file.steps, c.steps);
    f.driver.Advance(2000);
    EXPECT_EQ(f.file.PosMs(), c.heldAt);
    EXPECT_EQ(f.file.State(), kAudioStatePlaying);
    // A join moves the end on while playing; Stop clears it, and so does Seek.
    f.driver.Do([&] { return f.player.SetPos(1000, 3000); });
    EXPECT_EQ(f.file.EndMs(), c.joinEnd > 0 && c.repeat == 1 && c.interval == 0 ? c.joinEnd : 3000);
    f.driver.Do([&] { return f.player.Stop(); });
    EXPECT_EQ(f.file.EndMs(), -1);
    f.driver.Do([&] { return f.player.Play(1000, 1600); });
    f.driver.Do([&] { return f.player.Seek(2000, 2500); });
    EXPECT_EQ(f.file.EndMs(), -1);
  }
}

TEST(PlaySoundFast, DilgGoesOnIntoTheNextRangeAfterThePauseAndTheFramesPlayTakesItOver) {
  struct {
    int interval;
    int framePlaysBegin;  // the range the frame plays at sigPlayEnded: the one foretold (2000) or another
    int endedAt;          // the first sigPlayEnded
    bool sought;          // the frame's Play seeks the file player
  } cases[] = {
      {1, 2000, 1600, false},
      {0, 2000, 600, false},  // no pause: the next range follows the end's frame
      {1, 3000, 1600, true},  // the frame decided otherwise: its range plays at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " s, then " << c.framePlaysBegin);
    TFastPlayer<TPlaySoundDilg> f;
    ASSERT_TRUE(f.Open());
    f.ctrl.interval = c.interval;
    f.player.SetNextRangeSource([](int* b, int* e) {
      *b = 2000;
      *e = 2500;
      return true;
    });
    f.driver.Do([&] { return f.player.Play(1000, 1600); });
    EXPECT_EQ(f.file.steps, (std::vector<CFakeFilePlayer::SStep>{{c.interval * 1000, 2000, 2500}}));
    EXPECT_EQ(f.RunToEnd(), c.endedAt);
    EXPECT_EQ(f.file.PosMs(), 2000);  // already sounding
    const size_t calls = f.file.calls.size();
    f.driver.Do([&] { return f.player.Play(c.framePlaysBegin, c.framePlaysBegin + 500); });
    EXPECT_EQ(f.file.calls.size() > calls, c.sought);
    EXPECT_EQ(f.file.PosMs(), c.framePlaysBegin);
    EXPECT_EQ(f.player.GetState(), kPlayState_Playing);
    // The range played on ends as any other, with its own pause.
    EXPECT_EQ(f.RunToEnd(), f.now + 500 + c.interval * 1000);
  }
}

// --- every player ---------------------------------------------------------

template <class Player>
void ExpectPlayErrorShownWithoutLock(int (*play)(Player&)) {
  TFastPlayer<Player> f;
  ASSERT_TRUE(f.Open());
  CProbeBoxSink boxes([&] { return f.player.PlayLockFree(); });
  f.file.playError = 0x20000004;
  EXPECT_EQ(f.driver.Do([&] { return play(f.player); }), -1);
  EXPECT_EQ(boxes.texts, std::vector<QString>{"Cannot play!"});
  EXPECT_EQ(boxes.lockFreeDuringBox, std::vector<bool>{true});
  EXPECT_EQ(f.player.GetState(), kPlayState_Stopped);
  // Other codes show nothing; the player works once the library does.
  f.file.playError = 0;
  EXPECT_EQ(f.driver.Do([&] { return play(f.player); }), 0);
  EXPECT_EQ(f.player.GetState(), kPlayState_Playing);
}

TEST(PlaySoundFast, PlayErrorsAreShownWithNoLockHeldAndLeaveTheStateUnchanged) {
  ExpectPlayErrorShownWithoutLock<TPlaySoundDilg>([](TPlaySoundDilg& p) { return p.Play(0, 500); });
  ExpectPlayErrorShownWithoutLock<TPlaySoundAbsTime>([](TPlaySoundAbsTime& p) { return p.Play(0, 500); });
  ExpectPlayErrorShownWithoutLock<TPlaySoundModifyNew>([](TPlaySoundModifyNew& p) { return p.Play(0, 500); });
}

template <class Player>
void ExpectOpenCloseVolumeAndNoFile() {
  TFastPlayer<Player> f;
  CProbeBoxSink boxes([] { return true; });
  EXPECT_EQ(f.player.OpenFile("material.ogg"), -1);  // not initialized
  EXPECT_EQ(f.player.GetVolume(), -1);
  ASSERT_EQ(f.player.Initialize(), 0);
  EXPECT_EQ(f.player.SetVolume(100), 0);
  EXPECT_EQ(f.file.GetVolume(), 100);
  EXPECT_EQ(f.player.GetVolume(), 100);
  f.file.openError = 0x20000001;
  EXPECT_EQ(f.player.OpenFile("C:\\m\\missing.ogg"), -1);
  EXPECT_EQ(boxes.texts, std::vector<QString>{"Cannot find the audio file:\n  \"C:\\m\\missing.ogg\"!"});
  EXPECT_FALSE(f.player.IsOpened());
  EXPECT_EQ(f.player.Play(0, 100), -1);
  EXPECT_EQ(f.player.Stop(), -1);
  EXPECT_EQ(f.player.Pause(), -1);
  EXPECT_EQ(f.player.Resume(), -1);
  EXPECT_EQ(f.player.CloseFile(), -1);
  f.file.openError = 0;
  ASSERT_EQ(f.player.OpenFile("material.ogg"), 0);
  f.driver.Do([&] { return f.player.Play(0, 5000); });
  f.driver.Advance(300);
  // Closing a playing file stops it first; Terminate releases the file player once.
  EXPECT_EQ(f.player.CloseFile(), 0);
  EXPECT_EQ(f.player.GetState(), kPlayState_Stopped);
  EXPECT_EQ(f.file.calls.back(), "Stop");
  EXPECT_EQ(f.player.Terminate(), 0);
  EXPECT_EQ(f.file.released, 1);
  EXPECT_EQ(f.player.GetVolume(), -1);
  EXPECT_EQ(f.player.Terminate(), -1);
}

TEST(PlaySoundFast, OpenCloseVolumeAndOperationsWithoutAFile) {
  ExpectOpenCloseVolumeAndNoFile<TPlaySoundDilg>();
  ExpectOpenCloseVolumeAndNoFile<TPlaySoundAbsTime>();
  ExpectOpenCloseVolumeAndNoFile<TPlaySoundModifyNew>();
}

// --- TPlaySoundAbsTime and TPlaySoundModifyNew ----------------------------

TEST(PlaySoundFast, TimeAndModifyPlayersEndAtTheRangeEndOrWithTheFile) {
  struct {
    bool modify;
    int begin, end;
    int endedAt, state, fileState;
  } cases[] = {
      // The time player polls every 50 ms.
      {false, 1000, 2000, 1000, kPlayState_Paused, kAudioStatePaused},
      {false, 1000, 2030, 1050, kPlayState_Paused, kAudioStatePaused},
      {false, 1500, -1, 1500, kPlayState_Stopped, kAudioStateStopped},
      {false, 2500, 4000, 500, kPlayState_Stopped, kAudioStateStopped},
      // The modification player first after 100 ms, then every 20 ms.
      {true, 1000, 1500, 500, kPlayState_Paused, kAudioStatePaused},
      {true, 1000, 1050, 100, kPlayState_Paused, kAudioStatePaused},
      {true, 1000, 1510, 520, kPlayState_Paused, kAudioStatePaused},
      {true, 2600, -1, 400, kPlayState_Stopped, kAudioStateStopped},
      {true, 2600, 5000, 400, kPlayState_Stopped, kAudioStateStopped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.modify ? "modify " : "time ") << c.begin << "-" << c.end);
    auto run = [&](auto& f) {
      f.file.lengthMs = 3000;
      ASSERT_TRUE(f.Open());
      f.driver.Do([&] { return f.player.Play(c.begin, c.end); });
      EXPECT_EQ(f.RunToEnd(), c.endedAt);
      EXPECT_EQ(f.player.GetState(), c.state);
      EXPECT_EQ(f.file.State(), c.fileState);
      f.driver.Advance(1000);
      EXPECT_EQ(f.ended.size(), 1u);
      ASSERT_FALSE(f.positions.empty());
      for (size_t i = 1; i < f.positions.size(); ++i) {
        const int step = f.positions[i].second - f.positions[i - 1].second;
        // The time player reports a position only when it moved more than 200 ms;
        // the modification player at every check.
        if (c.modify) {
          EXPECT_EQ(f.positions[i].first - f.positions[i - 1].first, 20);
        } else {
          EXPECT_GT(step, 200);
        }
      }
      if (c.modify) {
        // The position holds at the end the file player was given.
        const int first = c.end >= 0 ? std::min(c.begin + 100, c.end) : c.begin + 100;
        EXPECT_EQ(f.positions.front(), std::make_pair(100, first));
      }
    };
    if (c.modify) {
      TFastPlayer<TPlaySoundModifyNew> f;
      run(f);
    } else {
      TFastPlayer<TPlaySoundAbsTime> f;
      run(f);
    }
  }
}

TEST(PlaySoundFast, TimeAndModifyPlayersPauseAndResume) {
  auto run = [](auto& f) {
    ASSERT_TRUE(f.Open());
    f.driver.Do([&] { return f.player.Play(1000, 2000); });
    f.driver.AdvanceTo(300);
    EXPECT_EQ(f.driver.Do([&] { return f.player.Pause(); }), 0);
    EXPECT_EQ(f.player.GetState(), kPlayState_Paused);
    EXPECT_EQ(f.file.State(), kAudioStatePaused);
    const size_t reported = f.positions.size();
    f.driver.Advance(5000);
    EXPECT_EQ(f.positions.size(), reported);
    EXPECT_TRUE(f.ended.empty());
    EXPECT_EQ(f.driver.Do([&] { return f.player.Resume(); }), 0);
    EXPECT_EQ(f.player.GetState(), kPlayState_Playing);
    const std::optional<int> end = f.RunToEnd();
    ASSERT_TRUE(end);
    EXPECT_GE(*end, 5300 + 700);
    EXPECT_LT(*end, 5300 + 700 + 50);
    EXPECT_EQ(f.driver.Do([&] { return f.player.Stop(); }), 0);
    EXPECT_EQ(f.player.GetState(), kPlayState_Stopped);
  };
  TFastPlayer<TPlaySoundAbsTime> time;
  run(time);
  TFastPlayer<TPlaySoundModifyNew> modify;
  run(modify);
}

}  // namespace
}  // namespace NmPlaySoundTest
