// The file player on SDL's disk driver: what it plays is compared with a
// straight decode, and its positions with what it was told.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "medialibs/quorvel/tests/QuorvelTestLib.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmQuorvelTest {
namespace {

using namespace NmDll::NmAudioDll;

// Each test starts with the player initialised and the 22050 Hz mono speech file open. The disk
// driver writes everything the device plays to played.raw in a temporary directory.
class QuorvelPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Lib(), nullptr);
    m_Out = m_Dir.filePath("played.raw");
    // This is set before the player opens its device, because the disk driver takes its output
    // file name from this variable when the device opens.
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_Out));
    m_Path = Speech("player", 22050, 1, "ogg");
    ASSERT_FALSE(m_Path.isEmpty());
    m_Player = Lib()->CreateFilePlayer();
    ASSERT_EQ(m_Player->Init(), 0);
    ASSERT_EQ(m_Player->OpenFile(QFile::encodeName(m_Path).constData()), 0);
  }
  void TearDown() override {
    // SetUp may have stopped before the player was created.
    if (!m_Player) return;
    m_Player->Uninit();
    m_Player->Release(1);
  }
  // GetPos is in seconds; this truncates it to whole milliseconds.
  int PosMs() { return static_cast<int>(m_Player->GetPos() * 1000); }

  QTemporaryDir m_Dir;
  QString m_Out;
  QString m_Path;
  IAudioFilePlayer* m_Player = nullptr;
};

TEST_F(QuorvelPlayer, PlaysTheRangeAsDecodedAtTheVolumeSetThroughAnyOutput) {
  const std::vector<int16_t> all = StraightDecode(m_Path);
  // At 22050 Hz these are frames 26460 to 52920.
  const int b = 1200, e = 2400;  // within the first sentence's speech
  // The playback volume is the library's: set through a separate audio out (as
  // the imitation player sets it) it is read and heard on the file player.
  IAudioOut* volumeOut = Lib()->CreateAudioOut();
  ASSERT_EQ(volumeOut->Init(), 0);
  struct {
    int volume;
    bool throughOut;
  } cases[] = {{255, false}, {100, true}, {180, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    ASSERT_EQ(m_Player->OpenFile(QFile::encodeName(m_Path).constData()), 0);  // a fresh output file
    EXPECT_EQ((c.throughOut ? volumeOut->SetVolume(c.volume) : m_Player->SetVolume(c.volume)), 0);
    EXPECT_EQ(m_Player->GetVolume(), c.volume);
    EXPECT_EQ(volumeOut->GetVolume(), c.volume);
    ASSERT_EQ(m_Player->SetPos(b / 1000.0), 0);
    ASSERT_EQ(m_Player->Play(), 0);
    EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
    ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= e; }));
    m_Player->Pause();
    m_Player->CloseFile();

    std::vector<int16_t> ref(all.begin() + b * 22050 / 1000, all.begin() + e * 22050 / 1000);
    // This is integer scaling that truncates: a sample of 1000 at volume 100 becomes 100000 / 255
    // = 392. The comparison below is exact, so the output must scale the same way.
    for (int16_t& s : ref) s = static_cast<int16_t>(s * c.volume / 255);
    const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
    // Align gives where ref starts in the output, and a negative value when it is not found.
    const int64_t at = Align(out, ref);
    ASSERT_GE(at, 0);
    ASSERT_LE(static_cast<size_t>(at) + ref.size(), out.size());
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), out.begin() + at));
  }
  // The volume belongs to the whole library, so it is set back to 255 for the tests that follow.
  volumeOut->SetVolume(255);
  volumeOut->Uninit();
  volumeOut->Release(1);
}

TEST_F(QuorvelPlayer, PositionIsExactAfterSetPosAndMonotonicWhilePlaying) {
  // Every millisecond of the first five seconds, and some of the rest.
  const int lengthMs = static_cast<int>(m_Player->GetDuration() * 1000);
  std::vector<int> positions;
  // There are 5001 exact positions plus 500 random ones from a fixed seed, so a failure repeats on
  // every run.
  for (int ms = 0; ms <= 5000; ++ms) positions.push_back(ms);
  std::mt19937 rng(11);
  for (int i = 0; i < 500; ++i) positions.push_back(static_cast<int>(rng() % lengthMs));
  int wrong = 0;
  for (int ms : positions) {
    ASSERT_EQ(m_Player->SetPos(ms / 1000.0), 0);
    // Every mismatch is counted, but only the first five are reported.
    if (PosMs() != ms && ++wrong <= 5) ADD_FAILURE() << "SetPos(" << ms << " ms) reads back " << PosMs();
  }
  EXPECT_EQ(wrong, 0);
  ASSERT_EQ(m_Player->SetPos(3.333), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  int last = PosMs();
  int moves = 0;
  // The position is sampled while playing. It must never go back, and it must step forward more
  // than five times between 3333 and 4000 ms rather than jump.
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
  // Stop comes just after 4000 ms is seen, so the kept position may be up to 300 ms beyond it.
  EXPECT_GE(stopped, 4000);
  EXPECT_LT(stopped, 4300);
  EXPECT_NE(m_Player->GetState(), kAudioStatePlaying);
  ASSERT_EQ(m_Player->Play(), 0);
  ASSERT_EQ(m_Player->SetPos(0.5), 0);
  // The position is read back at once, before the device can have played anything from there.
  EXPECT_EQ(PosMs(), 500);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() > 600; }));
}

TEST_F(QuorvelPlayer, OutputStopsAtTheEndAndGoesOnWhenTheEndMoves) {
  const std::vector<int16_t> all = StraightDecode(m_Path);
  const int b = 1200, e = 1900, e2 = 2500;  // within the first sentence's speech
  // These are frames 26460, 41895 and 55125; the fade is 66 frames, or 3 ms.
  const int64_t bf = b * 22050 / 1000, ef = e * 22050 / 1000, e2f = e2 * 22050 / 1000;
  const int64_t fade = 22050 * 3 / 1000;
  ASSERT_EQ(m_Player->SetPos(b / 1000.0), 0);
  ASSERT_EQ(m_Player->SetEndPos(e / 1000.0), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= e; }));
  QThread::msleep(300);  // the output goes on silent, the position holds
  // The position holds at the end itself, not beyond it, while the state stays playing.
  EXPECT_EQ(PosMs(), e);
  EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
  // Moved while playing: the output goes on from the end reached.
  ASSERT_EQ(m_Player->SetEndPos(e2 / 1000.0), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= e2; }));
  QThread::msleep(200);
  EXPECT_EQ(PosMs(), e2);
  m_Player->Pause();
  m_Player->CloseFile();

  const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
  // The last 66 frames before the first end are faded, so only the part before them is compared
  // exactly.
  const std::vector<int16_t> first(all.begin() + bf, all.begin() + ef - fade);
  const int64_t at = Align(out, first);
  ASSERT_GE(at, 0);
  ASSERT_LE(static_cast<size_t>(at + ef - bf), out.size());
  EXPECT_TRUE(std::equal(first.begin(), first.end(), out.begin() + at));
  // The fade only lowers the sound, and silence follows the end's frame.
  for (int64_t i = ef - fade; i < ef; ++i)
    ASSERT_LE(std::abs(out[at + i - bf]), std::abs(all[i])) << "frame " << i;
  const auto silentFrom = [&](int64_t from) {
    return std::find_if(out.begin() + from, out.end(), [](int16_t v) { return v != 0; }) - out.begin();
  };
  // silentFrom gives the index of the first non-zero sample at or after from. Here that is where
  // the second part starts to sound, which must be at least 4410 frames (200 ms) after the first
  // end, given the 300 ms wait.
  const int64_t resumed = silentFrom(at + ef - bf);
  EXPECT_GE(resumed - (at + ef - bf), 22050 / 5) << "silence after the first end";
  // The second part continues from the first end, up to the second end.
  const std::vector<int16_t> second(all.begin() + ef, all.begin() + e2f - fade);
  // The search starts at the first end, since the second part begins with frame ef, right after
  // the first part's last frame.
  const int64_t at2 = Find(out, second, at + ef - bf);
  ASSERT_GE(at2, 0);
  ASSERT_LE(static_cast<size_t>(at2 + e2f - ef), out.size());
  EXPECT_TRUE(std::equal(second.begin(), second.end(), out.begin() + at2));
  // No non-zero sample may follow the second end, up to the end of the file.
  EXPECT_EQ(silentFrom(at2 + e2f - ef), static_cast<int64_t>(out.size())) << "sound after the second end";
}

// The sound a schedule should give, frame by frame: each range as decoded,
// faded before its end unless the next step continues it, and each step's
// silence; begins and ends counted as the library counts them.
struct SSchedRange {
  int silenceFrames;  // before the range (ignored for the first)
  int beginMs, endMs;
};

// Begins round down to a frame and ends round up. At 22050 Hz, 1203 ms begins at frame 26526, and
// 1807 ms ends before frame 39845.
std::vector<int16_t> ExpectedSchedule(const std::vector<int16_t>& all, int rate, int channels,
                                      const std::vector<SSchedRange>& ranges) {
  const auto beginFrame = [&](int ms) { return int64_t{ms} * rate / 1000; };
  const auto endFrame = [&](int ms) { return (int64_t{ms} * rate + 999) / 1000; };
  // A 3 ms fade is 66 frames at 22050 Hz and 132 at 44100 Hz, and never less than one frame.
  const int64_t fade = std::max(1, rate * 3 / 1000);
  std::vector<int16_t> out;
  int64_t prevEnd = -1;
  for (size_t i = 0; i < ranges.size(); ++i) {
    const SSchedRange& r = ranges[i];
    if (i > 0) out.insert(out.end(), static_cast<size_t>(r.silenceFrames) * channels, 0);
    // A step that begins at the previous end's millisecond resumes at that exact frame. At 22050
    // Hz, 1601 ms ends before frame 35303 but would begin at 35302, which would play frame 35302
    // twice.
    const int64_t b = i > 0 && endFrame(r.beginMs) == prevEnd ? prevEnd : beginFrame(r.beginMs);
    const int64_t e = endFrame(r.endMs);
    // A range is left unfaded only when the next step has no silence and starts at this range's
    // end frame, as in the join case.
    const bool continued =
        i + 1 < ranges.size() && ranges[i + 1].silenceFrames == 0 && endFrame(ranges[i + 1].beginMs) == e;
    for (int64_t f = b; f < e; ++f)
      for (int c = 0; c < channels; ++c) {
        int16_t v = all[static_cast<size_t>(f * channels + c)];
        // This is a linear fade over the last frames, truncated toward zero. At 22050 Hz the
        // factor runs from 66/67 down to 1/67.
        if (!continued && f >= e - fade) v = static_cast<int16_t>(v * (e - f) / (fade + 1));
        out.push_back(v);
      }
    prevEnd = e;
  }
  return out;
}

// The first case repeats a range after 1 s plus 37 frames of silence, then after 9999 frames. The
// second repeats with no silence, so the first range is faded and the repeat restarts at its begin
// frame. The third joins two ranges without a fade. The fourth has a single frame of silence.
TEST_F(QuorvelPlayer, ScheduleSwitchesRangesAndSilencesAtTheExactFrame) {
  struct {
    const char* name;
    int rate, channels;
    std::vector<SSchedRange> ranges;  // the first plays with SetPos/SetEndPos, the rest are steps
  } cases[] = {
      {"repeats with pauses", 22050, 1, {{0, 1203, 1807}, {22050 + 37, 1203, 1807}, {9999, 1203, 1807}}},
      {"repeat without pause, then the next range",
       44100,
       2,
       {{0, 1211, 1650}, {0, 1211, 1650}, {4410, 2300, 2777}}},
      {"a join continues, then one after a pause",
       22050,
       1,
       {{0, 1201, 1601}, {0, 1601, 2099}, {13001, 2099, 2500}}},
      {"one frame of silence", 44100, 2, {{0, 1500, 1900}, {1, 1900, 2301}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Speech("player", c.rate, c.channels, "ogg");
    ASSERT_FALSE(path.isEmpty());
    int rate = 0, channels = 0;
    const std::vector<int16_t> all = StraightDecode(path, &rate, &channels);
    ASSERT_EQ(rate, c.rate);
    ASSERT_EQ(channels, c.channels);
    ASSERT_EQ(m_Player->OpenFile(QFile::encodeName(path).constData()), 0);  // a fresh output file
    EXPECT_EQ(m_Player->GetRate(), c.rate);
    const auto& first = c.ranges.front();
    ASSERT_EQ(m_Player->SetPos(first.beginMs / 1000.0), 0);
    ASSERT_EQ(m_Player->SetEndPos(first.endMs / 1000.0), 0);
    // Each step is handed over while the range before it plays.
    ASSERT_EQ(m_Player->SetNextStep(c.ranges[1].silenceFrames, c.ranges[1].beginMs / 1000.0,
                                    c.ranges[1].endMs / 1000.0),
              0);
    ASSERT_EQ(m_Player->Play(), 0);
    for (size_t k = 1; k < c.ranges.size(); ++k) {
      // GetStepsHeard reaches k once step k is sounding. Only then is the next step handed over,
      // so the test never has more than one step pending.
      ASSERT_TRUE(NmTest::WaitFor([&] { return m_Player->GetStepsHeard() == static_cast<int>(k); }));
      // The position follows the range heard.
      EXPECT_GE(PosMs(), c.ranges[k].beginMs);
      EXPECT_LT(PosMs(), c.ranges[k].endMs);
      if (k + 1 < c.ranges.size()) {
        ASSERT_EQ(m_Player->SetNextStep(c.ranges[k + 1].silenceFrames, c.ranges[k + 1].beginMs / 1000.0,
                                        c.ranges[k + 1].endMs / 1000.0),
                  0);
      }
    }
    const std::vector<int16_t> expected = ExpectedSchedule(all, c.rate, c.channels, c.ranges);
    // Once the last end is heard, wait until the output holds 100 ms and a
    // device buffer more.
    ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= c.ranges.back().endMs; }));
    // This is the current size plus 100 ms and 4096 frames of 16-bit samples. At 22050 Hz mono
    // that is (2205 + 4096) × 2 = 12602 bytes.
    const qint64 bytes = QFileInfo(m_Out).size() + static_cast<qint64>(c.rate / 10 + 4096) * c.channels * 2;
    ASSERT_TRUE(NmTest::WaitFor([&] { return QFileInfo(m_Out).size() > bytes; }));
    EXPECT_EQ(PosMs(), c.ranges.back().endMs);
    EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
    m_Player->Pause();
    m_Player->CloseFile();

    const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
    const int64_t at = Align(out, expected);
    ASSERT_GE(at, 0);
    // The output must run 100 ms past the schedule, and the check after the loop requires those
    // samples to be zero.
    ASSERT_LE(static_cast<size_t>(at) + expected.size() + c.rate / 10 * c.channels, out.size());
    size_t wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      // Every wrong sample is counted, but only the first three are reported.
      if (out[at + i] != expected[i] && ++wrong <= 3) {
        ADD_FAILURE() << "sample " << i << " (frame " << i / c.channels << "): " << out[at + i]
                      << ", expected " << expected[i];
      }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(std::all_of(out.begin() + at + expected.size(),
                            out.begin() + at + expected.size() + c.rate / 10 * c.channels,
                            [](int16_t v) { return v == 0; }))
        << "sound after the last range";
  }
}

TEST_F(QuorvelPlayer, ClearingTheStepInItsSilenceKeepsTheOutputSilentAndStopTakesNothingBack) {
  const int b = 1200, e = 1700;
  const int64_t silence = 22050;  // one second
  ASSERT_EQ(m_Player->SetPos(b / 1000.0), 0);
  ASSERT_EQ(m_Player->SetEndPos(e / 1000.0), 0);
  // The step repeats the same range after one second of silence.
  ASSERT_EQ(m_Player->SetNextStep(static_cast<int>(silence), b / 1000.0, e / 1000.0), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= e; }));
  // In the silence: nothing delivered yet of the step's range.
  EXPECT_EQ(m_Player->ClearNextStep(), 0);
  const qint64 from = QFileInfo(m_Out).size();
  // This waits until 1.5 s of mono 16-bit output (66150 bytes) has been written after the clear,
  // which is past where the step's range would have started.
  ASSERT_TRUE(NmTest::WaitFor([&] { return QFileInfo(m_Out).size() > from + silence * 2 * 3 / 2; }));
  EXPECT_EQ(m_Player->GetStepsHeard(), 0);
  EXPECT_EQ(PosMs(), e);
  EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
  const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
  // The range stands alone here, so it ends with the fade.
  const std::vector<int16_t> range = ExpectedSchedule(StraightDecode(m_Path), 22050, 1, {{0, b, e}});
  const int64_t at = Align(out, range);
  ASSERT_GE(at, 0);
  // The output must hold more than the second of silence after the range.
  ASSERT_LT(static_cast<size_t>(at) + range.size() + silence, out.size());
  EXPECT_TRUE(std::equal(range.begin(), range.end(), out.begin() + at));
  EXPECT_TRUE(std::all_of(out.begin() + at + range.size(), out.end(), [](int16_t v) { return v == 0; }));
  // A step set and dropped by SetPos or Stop never plays.
  ASSERT_EQ(m_Player->SetNextStep(0, 0.2, 0.4), 0);
  ASSERT_EQ(m_Player->Stop(), 0);
  EXPECT_EQ(PosMs(), e);
  ASSERT_EQ(m_Player->SetNextStep(0, 0.2, 0.4), 0);
  ASSERT_EQ(m_Player->SetPos(3.0), 0);
  ASSERT_EQ(m_Player->SetEndPos(3.3), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= 3300; }));
  const qint64 held = QFileInfo(m_Out).size();
  // 22050 bytes are half a second of this mono output.
  ASSERT_TRUE(NmTest::WaitFor([&] { return QFileInfo(m_Out).size() > held + 22050; }));
  EXPECT_EQ(m_Player->GetStepsHeard(), 0);
  EXPECT_EQ(PosMs(), 3300);
  // A negative silence is refused.
  EXPECT_EQ(m_Player->SetNextStep(-1, 0, 1), kAudioErrUnknown);
  m_Player->CloseFile();
  // After CloseFile, steps are refused as not opened and the rate reads 0.
  EXPECT_EQ(m_Player->SetNextStep(0, 0, 1), kAudioErrNotOpened);
  EXPECT_EQ(m_Player->GetRate(), 0);
}

TEST_F(QuorvelPlayer, SetPosClearsTheEnd) {
  // The end at 1 s is set before SetPos(0.8). Playing past 1200 ms shows that SetPos dropped it.
  ASSERT_EQ(m_Player->SetEndPos(1.0), 0);
  ASSERT_EQ(m_Player->SetPos(0.8), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= 1200; }));
  m_Player->CloseFile();
  EXPECT_EQ(m_Player->SetEndPos(1.0), kAudioErrNotOpened);
}

TEST_F(QuorvelPlayer, StateLeavesPlayingWhenTheFileRunsOut) {
  const double duration = m_Player->GetDuration();
  ASSERT_GT(duration, 5.0);
  ASSERT_EQ(m_Player->SetPos(duration - 0.3), 0);
  ASSERT_EQ(m_Player->Play(), 0);
  EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
  ASSERT_TRUE(NmTest::WaitFor([&] { return m_Player->GetState() != kAudioStatePlaying; }));
  // After running out, the position equals the file's duration to within 1 ms.
  EXPECT_NEAR(m_Player->GetPos(), duration, 0.001);
}

TEST_F(QuorvelPlayer, AfterRunningOutSetPosOrResumeStartsTheOutputAgain) {
  const std::vector<int16_t> all = StraightDecode(m_Path);
  const double duration = m_Player->GetDuration();
  const int b = 1200, e = 1600;
  const std::vector<int16_t> ref(all.begin() + b * 22050 / 1000, all.begin() + e * 22050 / 1000);
  enum EHow { kSetPos, kPauseSetPosResume, kSetPosThenPlay };
  // There are three ways back to playing after the file ran out: SetPos alone; Pause, then SetPos,
  // then Resume; and SetPos followed by Play.
  for (EHow how : {kSetPos, kPauseSetPosResume, kSetPosThenPlay}) {
    SCOPED_TRACE(how);
    ASSERT_EQ(m_Player->OpenFile(QFile::encodeName(m_Path).constData()), 0);  // a fresh output file
    ASSERT_EQ(m_Player->SetPos(duration - 0.2), 0);
    ASSERT_EQ(m_Player->Play(), 0);
    // Only the last 0.2 s is left to play, so the player reaches the stopped state.
    ASSERT_TRUE(NmTest::WaitFor([&] { return m_Player->GetState() == kAudioStateStopped; }));
    if (how == kPauseSetPosResume) {
      ASSERT_EQ(m_Player->Pause(), 0);
      EXPECT_EQ(m_Player->GetState(), kAudioStatePaused);
    }
    ASSERT_EQ(m_Player->SetPos(b / 1000.0), 0);
    if (how == kPauseSetPosResume) {
      // SetPos on its own does not leave the paused state.
      EXPECT_EQ(m_Player->GetState(), kAudioStatePaused);
      ASSERT_EQ(m_Player->Resume(), 0);
    }
    if (how == kSetPosThenPlay) {
      ASSERT_EQ(m_Player->Play(), 0);
    }
    EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
    ASSERT_TRUE(NmTest::WaitFor([&] { return PosMs() >= e; }));
    EXPECT_EQ(m_Player->GetState(), kAudioStatePlaying);
    ASSERT_EQ(m_Player->Stop(), 0);
    m_Player->CloseFile();
    // The range sounds after the end of the file.
    const std::vector<int16_t> out = NmTest::ReadRawS16(m_Out);
    // Find searches the whole output, because the file's last 0.2 s comes first.
    const int64_t at = Find(out, ref, 0);
    ASSERT_GE(at, 0);
    ASSERT_LE(static_cast<size_t>(at) + ref.size(), out.size());
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), out.begin() + at));
  }
}

TEST(QuorvelLib, NoSoundDeviceIsReportedByInitOpenAndPlay) {
  ASSERT_NE(Lib(), nullptr);
  const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
  const QString path = Speech("player", 22050, 1, "ogg");
  // Uninit comes first, so the next Init starts SDL audio again with the unknown driver. The
  // library's Init, the player's Init and OpenFile, and the out's and in's Open all answer one
  // code, while Play answers another because no file opened.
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
  // The saved driver is restored and the log sink registered again, and Init must then succeed.
  qputenv("SDL_AUDIODRIVER", driver);
  Lib()->SetLogCallback(&Sink());
  EXPECT_EQ(Lib()->Init(), 0);
}

}  // namespace
}  // namespace NmQuorvelTest
