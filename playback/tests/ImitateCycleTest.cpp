// The imitation cycle in test time: a timer that only records what it is asked
// for, a host that records what it is told, and a provider of silence. The
// test fires the timer itself, so every interval is checked without waiting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/CImitateCycle.h"
#include "playback/testsupport/PlayCtrlDilgStub.h"
#include "playback/testsupport/TestImitateTimer.h"

namespace NmPlaySoundTest {
namespace {

using namespace NmPlaySound;

// A file of lengthMs in the given format (22050 Hz mono 16-bit unless set).
// Like the library's provider it seeks to the frame a time falls in and reads
// whole frames only: a request for less than one frame reads nothing.
class CFakeProvider : public NmDll::NmAudioDll::IAudioProvider {
 public:
  int lengthMs = 60000;
  int rate = 22050, channels = 1, bits = 16;
  int64_t pos = 0;  // bytes
  int FrameBytes() const { return bits / 8 * channels; }
  int Init() override { return 0; }
  void Uninit() override {}
  int OpenFile(const char*) override { return 0; }
  void CloseFile() override {}
  int SetPos(double seconds) override {
    pos = static_cast<int64_t>(std::floor(seconds * rate + 1e-6)) * FrameBytes();
    return 0;
  }
  double GetPos() override { return static_cast<double>(pos / FrameBytes()) / rate; }
  int Read(char* buffer, int maxBytes) override {
    const int64_t end = int64_t{lengthMs} * rate / 1000 * FrameBytes();
    const int64_t want = maxBytes / FrameBytes() * FrameBytes();
    const int n = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(want, end - pos)));
    std::fill(buffer, buffer + n, 0);
    pos += n;
    return n;
  }
  double GetDuration() override { return lengthMs / 1000.0; }
  int GetWaveFmt(int* r, int* c, int* b) override {
    *r = rate;
    *c = channels;
    *b = bits;
    return 0;
  }
  int Release(int) override { return 0; }
};

// Records each call with the test time it came at.
class CRecordingHost : public IImitateHost {
 public:
  explicit CRecordingHost(const int& now) : m_Now(now) {}
  std::vector<std::pair<int, std::string>> log;
  int64_t rawBytes = 0;
  int rawLength = -1, recLength = -1;
  bool playRecEnabled = true;

  void Note(const std::string& what) { log.emplace_back(m_Now, what); }
  // Times of one kind of call.
  std::vector<int> TimesOf(const std::string& what) const {
    std::vector<int> t;
    for (const auto& [at, w] : log)
      if (w == what) t.push_back(at);
    return t;
  }

  void SetStateText(const QString& text) override { Note("text " + text.toStdString()); }
  void RawReset(int lengthMs) override {
    rawLength = lengthMs;
    rawBytes = 0;
  }
  void RawAddData(const char*, int bytes) override { rawBytes += bytes; }
  void RawDrawAll() override { Note("raw draw"); }
  void RawPlay() override { Note("raw play"); }
  bool RawHeardTo(int ms) override {
    heardAsked = ms;
    if (rawUnheardPolls <= 0) return true;
    --rawUnheardPolls;
    return false;
  }
  void RawStop() override { Note("raw stop"); }
  void BarReset() override {}
  void BarStepUp() override { Note("up"); }
  void BarStepDown() override { Note("down"); }
  void RecClear() override {}
  void RecReset(int lengthMs) override { recLength = lengthMs; }
  int RecStart(int lengthMs) override {
    Note("rec start");
    recStartMs = lengthMs;
    return recStartRc;
  }
  void RecStop() override { Note("rec stop"); }
  int64_t RecBytes() override { return recBytes; }
  void RecPlay(int lengthMs) override {
    Note("rec play");
    recPlayMs = lengthMs;
  }
  bool RecHeardTo(int ms) override {
    heardAsked = ms;
    if (recUnheardPolls <= 0) return true;
    --recUnheardPolls;
    return false;
  }
  void RecStopPlay() override { Note("rec play stop"); }
  void EnablePlayRec(bool enable) override { playRecEnabled = enable; }
  void PlayEnded() override { Note("ended"); }
  void CtrlBttnClicked() override { Note("clicked"); }
  void PlayFailed() override { Note("failed"); }

  // What the players and the recorder answer.
  int rawUnheardPolls = 0, recUnheardPolls = 0;  // polls before a player was heard to its end
  int recStartMs = -1, recPlayMs = -1;           // the lengths the recorder and its player were given
  int heardAsked = -1;                           // the end last asked about
  int recStartRc = 0;
  int64_t recBytes = 44100;

 private:
  const int& m_Now;
};

class ImitateCycle : public ::testing::Test {
 protected:
  ImitateCycle() : m_Host(m_Now), m_Cycle(m_Host, m_Timer) {
    m_Cycle.SetProvider(&m_Provider);
    m_Cycle.SetPlayCtrl(&m_Ctrl);
  }
  // Fires the timer once, after the interval it was last started with.
  bool FireOnce() {
    if (!m_Timer.active) return false;
    m_Now += m_Timer.intervals.back();
    m_Timer.active = false;
    m_Cycle.Tick();
    return true;
  }
  void RunUntilIdle() {
    for (int i = 0; i < 1000 && FireOnce();) ++i;
  }
  void RunToStep(int step) {
    while (m_Cycle.Step() != step && FireOnce()) {
    }
  }

  int m_Now = 0;
  CTestTimer m_Timer;
  CFakeProvider m_Provider;
  CPlayCtrlDilg m_Ctrl;
  CRecordingHost m_Host;
  CImitateCycle m_Cycle;
};

TEST_F(ImitateCycle, OneSecondDialogueRunsEveryStepWithItsIntervals) {
  ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
  EXPECT_EQ(m_Host.rawLength, 1000);
  EXPECT_EQ(m_Host.rawBytes, 44100);
  RunUntilIdle();

  const std::vector<int> intervals = {10,  1000, 10,  500, 200, 200, 200, 200, 200,  10,  600, 200,
                                      200, 200,  200, 200, 200, 92,  10,  500, 1200, 100, 200};
  EXPECT_EQ(m_Timer.intervals, intervals);
  EXPECT_EQ(m_Host.recLength, 1200);
  const int recStart = m_Host.TimesOf("rec start").at(0);
  // The cells light 200 ms apart before recording and go out 600 to 1400 ms into it, a
  // sixth tick at 1600 ms; the recorder stops 92 ms after the tick at 1800 ms.
  EXPECT_EQ(m_Host.TimesOf("up"), (std::vector<int>{1520, 1720, 1920, 2120, 2320}));
  std::vector<int> down = m_Host.TimesOf("down");
  for (int& t : down) t -= recStart;
  EXPECT_EQ(down, (std::vector<int>{600, 800, 1000, 1200, 1400, 1600}));
  EXPECT_EQ(m_Host.TimesOf("rec stop").at(0) - recStart, 1892);
  EXPECT_TRUE(m_Host.playRecEnabled);

  std::vector<std::string> order;
  for (const auto& [at, what] : m_Host.log)
    if (what != "up" && what != "down") order.push_back(what);
  const std::vector<std::string> expected = {"raw draw",       "text Playing",   "raw play",
                                             "raw stop",       "text Preparing", "rec start",
                                             "text Recording", "rec stop",       "text Play Recording",
                                             "rec play",       "rec play stop",  "text Stopped",
                                             "ended"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(m_Cycle.Step(), 0);
}

TEST_F(ImitateCycle, RecordingRunsRPlus692AndPlaysBackRPlus100) {
  for (int range : {1000, 400, 250, 83, 5000}) {
    SCOPED_TRACE(range);
    m_Host.log.clear();
    ASSERT_EQ(m_Cycle.Play(0, range), 0);
    RunUntilIdle();
    const int r = CImitateCycle::RecordLengthFor(range);
    EXPECT_EQ(r, static_cast<int>(1.2 * range));
    EXPECT_EQ(m_Host.TimesOf("rec stop").at(0) - m_Host.TimesOf("rec start").at(0), r + 692);
    EXPECT_EQ(m_Host.TimesOf("rec play stop").at(0) - m_Host.TimesOf("rec play").at(0), r + 100);
    EXPECT_EQ(m_Host.TimesOf("ended").size(), 1u);
    // The lengths go to the devices, which count them in frames.
    EXPECT_EQ(m_Host.recStartMs, r + 692);
    EXPECT_EQ(m_Host.recPlayMs, r + 100);
  }
}

TEST_F(ImitateCycle, RepeatTimesTwoRunsTheWholeCycleTwiceBeforeTheEnd) {
  m_Ctrl.repeatTimes = 2;
  ASSERT_EQ(m_Cycle.Play(1000, 1500), 0);
  RunUntilIdle();
  EXPECT_EQ(m_Host.TimesOf("raw play").size(), 2u);
  EXPECT_EQ(m_Host.TimesOf("rec play").size(), 2u);
  EXPECT_EQ(m_Host.TimesOf("ended").size(), 1u);
  EXPECT_EQ(m_Cycle.RepeatCount(), 2);
  EXPECT_GT(m_Host.TimesOf("ended")[0], m_Host.TimesOf("rec play stop")[1]);
}

TEST_F(ImitateCycle, RecordPressedWhileTheRawSoundPlaysGoesToTheCountDownAndStopsAfterRecording) {
  ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
  RunToStep(2);  // the raw sound plays
  m_Host.log.clear();
  m_Cycle.PressRecord();
  m_Cycle.PressRecord();  // a second press only restarts the phase
  EXPECT_EQ(m_Host.TimesOf("clicked").size(), 1u);
  ASSERT_FALSE(m_Host.TimesOf("raw stop").empty());
  EXPECT_TRUE(m_Cycle.IsUserDriven());
  EXPECT_EQ(m_Timer.intervals.back(), 1);
  RunUntilIdle();
  EXPECT_EQ(m_Host.TimesOf("up").size(), 5u);
  EXPECT_EQ(m_Host.TimesOf("rec stop").size(), 1u);
  EXPECT_TRUE(m_Host.TimesOf("rec play").empty());
  EXPECT_TRUE(m_Host.TimesOf("ended").empty());
  EXPECT_EQ(m_Cycle.Step(), 7);

  // "Play Rec" plays the recording and stops after it; "Play Raw" the dialogue.
  m_Host.log.clear();
  m_Cycle.PressPlayRec();
  RunUntilIdle();
  EXPECT_EQ(m_Host.TimesOf("rec play").size(), 1u);
  EXPECT_EQ(m_Host.TimesOf("rec play stop").size(), 1u);
  EXPECT_TRUE(m_Host.TimesOf("raw play").empty());
  m_Cycle.PressPlayRaw();
  RunUntilIdle();
  EXPECT_EQ(m_Host.TimesOf("raw play").size(), 1u);
  EXPECT_TRUE(m_Host.TimesOf("up").empty());
  EXPECT_TRUE(m_Host.TimesOf("clicked").empty());
  EXPECT_TRUE(m_Host.TimesOf("ended").empty());
}

TEST_F(ImitateCycle, EveryRangeLoadsWholeFramesInEveryFormat) {
  struct {
    int rate, channels, bits;
  } formats[] = {{22050, 1, 16}, {22050, 2, 16}, {44100, 1, 8}, {44100, 2, 16},
                 {48000, 2, 8},  {48000, 1, 16}, {22050, 2, 8}, {44100, 1, 16}};
  for (const auto& f : formats) {
    m_Provider.rate = f.rate;
    m_Provider.channels = f.channels;
    m_Provider.bits = f.bits;
    const int frameBytes = f.bits / 8 * f.channels;
    for (int length = 1; length <= 3000; length += 37) {
      SCOPED_TRACE(testing::Message()
                   << f.rate << " Hz " << f.channels << " ch " << f.bits << " bits, " << length << " ms");
      const int begin = 500 + length % 7;
      ASSERT_EQ(m_Cycle.Seek(begin, begin + length), 0);
      const int64_t frames = int64_t{begin + length} * f.rate / 1000 - int64_t{begin} * f.rate / 1000;
      EXPECT_EQ(m_Host.rawBytes, frames * frameBytes);
      EXPECT_EQ(m_Cycle.LoadedMs(), (frames * 1000 + f.rate - 1) / f.rate);
      EXPECT_TRUE(m_Cycle.IsRangeLoaded());
    }
  }
  // The issue's own range: 2775 ms of 22050 Hz stereo is not a whole number of frames in bytes.
  m_Provider.rate = 22050;
  m_Provider.channels = 2;
  ASSERT_EQ(m_Cycle.Play(500, 3275), 0);
  EXPECT_EQ(m_Host.rawBytes, (3275 * 22050 / 1000 - 500 * 22050 / 1000) * 4);
  RunUntilIdle();
  EXPECT_EQ(m_Host.TimesOf("ended").size(), 1u);
}

TEST_F(ImitateCycle, ARangeTheAudioEndsInPlaysWhatExistsAndSaysSo) {
  m_Provider.lengthMs = 1500;
  ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
  EXPECT_EQ(m_Host.rawBytes, (1500 - 1000) * 22050 / 1000 * 2);
  EXPECT_EQ(m_Cycle.LoadedMs(), 500);
  RunUntilIdle();
  ASSERT_FALSE(m_Host.TimesOf("raw play").empty());
  const auto playing = std::find_if(m_Host.log.begin(), m_Host.log.end(),
                                    [](const auto& e) { return e.second.rfind("text Playing", 0) == 0; });
  ASSERT_NE(playing, m_Host.log.end());
  EXPECT_EQ(
      playing->second,
      "text Playing the first 500 ms: the rest of this dialogue's sound cannot be read from the audio file.");
  // The recording still follows the dialogue's own length.
  EXPECT_EQ(m_Host.recLength, 1200);
  EXPECT_EQ(m_Host.TimesOf("ended").size(), 1u);
}

TEST_F(ImitateCycle, ARangeWithNothingToReadMakesPlayFailSaysSoAndNothingPlays) {
  m_Provider.lengthMs = 1500;
  EXPECT_EQ(m_Cycle.Play(2000, 2500), -1);
  EXPECT_EQ(m_Host.log.back().second, "text The sound of this dialogue cannot be read from the audio file.");
  EXPECT_FALSE(m_Timer.active);
  EXPECT_FALSE(m_Cycle.IsRangeLoaded());
  m_Cycle.PressPlayRaw();
  EXPECT_EQ(m_Cycle.Resume(), -1);
  RunUntilIdle();
  EXPECT_TRUE(m_Host.TimesOf("raw play").empty());
  // An empty range loads empty, as it always did.
  EXPECT_EQ(m_Cycle.Seek(700, 700), 0);
  EXPECT_EQ(m_Host.rawBytes, 0);
  // Without a file nothing loads either.
  m_Cycle.SetProvider(nullptr);
  EXPECT_EQ(m_Cycle.Seek(0, 500), -1);
}

TEST_F(ImitateCycle, PauseStopsThePhaseAndResumeGoesOnWithIt) {
  struct {
    int pauseAt;        // the step running when paused
    const char* stops;  // what the pause stops
    int resumesAt;
    const char* first;  // what the resumed cycle does first
  } cases[] = {{2, "raw stop", 1, "raw play"}, {6, "rec stop", 4, "up"}, {9, "rec play stop", 8, "rec play"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pauseAt);
    ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
    RunToStep(c.pauseAt);
    m_Host.log.clear();
    m_Cycle.Pause();
    EXPECT_FALSE(m_Timer.active);
    EXPECT_EQ(m_Host.TimesOf(c.stops).size(), 1u);
    ASSERT_EQ(m_Cycle.Resume(), 0);
    EXPECT_EQ(m_Cycle.Step(), c.resumesAt);
    EXPECT_EQ(m_Timer.intervals.back(), 1);
    FireOnce();
    ASSERT_FALSE(m_Host.log.empty());
    EXPECT_EQ(m_Host.log.back().second, c.first);
    m_Cycle.Stop();
    EXPECT_EQ(m_Host.log.back().second, "text Stopped");
    EXPECT_EQ(m_Cycle.Step(), 0);
  }
}

TEST_F(ImitateCycle, SeekLoadsTheRangeWithoutPlayingAndStopsTheRunningPhase) {
  ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
  RunToStep(9);  // the recording plays
  ASSERT_EQ(m_Cycle.Seek(3000, 3500), 0);
  EXPECT_EQ(m_Host.TimesOf("rec play stop").size(), 1u);
  EXPECT_FALSE(m_Timer.active);
  EXPECT_FALSE(m_Host.playRecEnabled);
  EXPECT_EQ(m_Host.rawLength, 500);
  EXPECT_EQ(m_Provider.pos, 3500 * 22050 / 1000 * 2);
  EXPECT_EQ(m_Cycle.BeginMs(), 3000);
  m_Cycle.PressPlayRec();  // no recording of this range yet
  EXPECT_FALSE(m_Timer.active);
}

TEST_F(ImitateCycle, APlayingEndsWhenItWasHeardToItsEndOrAfterTheLongestWait) {
  // The raw sound still sounds for three polls after its time, the recording for two.
  m_Host.rawUnheardPolls = 3;
  m_Host.recUnheardPolls = 2;
  ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
  RunUntilIdle();
  const std::vector<int> intervals = {10,  1000, 10,  20,  20,  20,  500, 200, 200, 200,  200, 200, 10, 600,
                                      200, 200,  200, 200, 200, 200, 92,  10,  500, 1200, 100, 20,  20, 200};
  EXPECT_EQ(m_Timer.intervals, intervals);
  EXPECT_EQ(m_Host.TimesOf("raw stop").at(0) - m_Host.TimesOf("raw play").at(0), 1000 + 10 + 60);
  EXPECT_EQ(m_Host.TimesOf("rec play stop").at(0) - m_Host.TimesOf("rec play").at(0), 1200 + 100 + 40);
  EXPECT_EQ(m_Host.heardAsked, 1300);  // the recording is heard to R + 100 ms
  EXPECT_EQ(m_Host.TimesOf("ended").size(), 1u);

  // A device that never drains holds the step no longer than the longest wait.
  m_Host.log.clear();
  m_Host.rawUnheardPolls = 1000000;
  ASSERT_EQ(m_Cycle.Play(1000, 1500), 0);
  RunToStep(4);
  EXPECT_EQ(m_Host.TimesOf("raw stop").at(0) - m_Host.TimesOf("raw play").at(0),
            500 + 10 + CImitateCycle::kMaxEndWaitMs);
  m_Cycle.Stop();
}

TEST_F(ImitateCycle, ARecorderThatCannotStartOrRecordsNothingHaltsTheCycleAndSaysWhy) {
  struct {
    int rc;
    int64_t bytes;
    const char* text;
  } cases[] = {
      {-1, 44100,
       "text The recorder cannot start: check that a microphone is connected and that recording is "
       "allowed."},
      {0, 0, "text Nothing was recorded: check the microphone and the recording device (Rec Setting)."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_Host.recStartRc = c.rc;
    m_Host.recBytes = c.bytes;
    m_Host.log.clear();
    ASSERT_EQ(m_Cycle.Play(1000, 2000), 0);
    RunUntilIdle();
    EXPECT_EQ(m_Host.TimesOf("failed").size(), 1u);
    EXPECT_EQ(m_Host.log.back().second, c.text);
    EXPECT_TRUE(m_Host.TimesOf("rec play").empty());
    EXPECT_TRUE(m_Host.TimesOf("ended").empty());
    EXPECT_FALSE(m_Host.playRecEnabled);
    EXPECT_FALSE(m_Cycle.HasRecording());
    EXPECT_EQ(m_Cycle.Step(), 0);
    // Pressed by the learner: the frame already stands; only the text tells.
    m_Host.log.clear();
    m_Cycle.PressRecord();
    RunUntilIdle();
    EXPECT_EQ(m_Host.TimesOf("failed").size(), 0u);
    EXPECT_EQ(m_Host.log.back().second, c.text);
    EXPECT_FALSE(m_Host.playRecEnabled);
    m_Cycle.PressPlayRec();
    EXPECT_FALSE(m_Timer.active);
    m_Cycle.Stop();
  }
}

}  // namespace
}  // namespace NmPlaySoundTest
