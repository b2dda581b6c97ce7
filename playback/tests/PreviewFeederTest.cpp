// The preview feeder's worker on a scripted decoder and an audio out that
// keeps what it was given.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"
#include "playback/CPreviewFeeder.h"
#include "tests/support/TestSupport.h"

using NmPlaySound::CPreviewFeeder;

namespace {

// Decodes `total` bytes counting up from the seek position's byte; a negative
// total never ends; failAt makes that read (from 1) fail.
class CScriptedDecoder final : public NmDll::NmFFmpeg::IFFmpegAudioProvider {
 public:
  void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback*) override {}
  int OpenFile(const char*) override { return 0; }
  void CloseFile() override {}
  int GetAudioStreamCount() override { return 1; }
  int GetDecodableTrackCount() override { return 1; }
  int SelectStream(int) override { return 0; }
  double GetDuration() override { return 10; }
  int SetOutputFormat(int, int) override { return 0; }
  // Always reports 11025 Hz mono 16-bit; formatRc lets a test make this call fail.
  int GetOutputFormat(int* rate, int* channels, int* bits) override {
    *rate = 11025;
    *channels = 1;
    *bits = 16;
    return formatRc;
  }
  int Seek(double seconds) override {
    seekS = seconds;
    return 0;
  }
  int Reserved10() override { return 0; }
  // Reads are counted from 1 before failAt is checked, so failAt = 3 fails the third read after
  // two good ones. Each byte is the low byte of the running total, so comparing with Counting
  // shows anything skipped or repeated. A negative total fills the whole buffer every time.
  int Read(char* buffer, int size) override {
    const int k = ++reads;
    if (k == failAt) return -1;
    const int n = total < 0 ? size : std::min(size, total - int(given));
    for (int i = 0; i < n; ++i) buffer[i] = char(given + i);
    given += n;
    return n;
  }
  void Destroy() override {}

  int total = 0, failAt = 0, formatRc = 0;
  // Atomic because the feeder's worker calls Read while the test thread reads these values.
  std::atomic<int> reads{0};
  std::atomic<long long> given{0};
  double seekS = -1;
};

// Records the Open arguments, the Start time, and the Stop and GetFreeSize calls. Write appends
// under the mutex because the worker writes while the test takes copies through Heard and Chunks.
class CKeepingOut final : public NmDll::NmAudioDll::IAudioOut {
 public:
  int Init() override { return 0; }
  void Uninit() override {}
  int Open(int rate, int channels, int bits, int a, int b) override {
    opened = {rate, channels, bits, a, b};
    return 0;
  }
  void Close() override {}
  int Pause() override { return 0; }
  int Resume() override { return 0; }
  int IsPlaying() override { return playing.load(); }
  int Stop() override {
    ++stops;
    return 0;
  }
  int Start(int ms) override {
    startMs = ms;
    return 0;
  }
  int GetFreeSize() override {
    ++freeAsked;
    return free.load();
  }
  int Write(const char* buffer, int bytes) override {
    std::lock_guard<std::mutex> lock(mutex);
    heard.append(buffer, bytes);
    chunks.push_back(bytes);
    return bytes;
  }
  // A fixed value, so the tests can tell whether feeder.PosMs passes it through.
  int GetPosMs() override { return 1234; }
  int GetQueuedSize() override { return 0; }
  int SetVolume(int) override { return 0; }
  int GetVolume() override { return 0; }
  int GetWaveFmt(int*, int*, int*) override { return 0; }
  int GetState() override { return 0; }
  int GetQueueSize() override { return 0; }
  int AddRef() override { return 1; }
  int Release(int) override { return 0; }

  QByteArray Heard() {
    std::lock_guard<std::mutex> lock(mutex);
    return heard;
  }
  std::vector<int> Chunks() {
    std::lock_guard<std::mutex> lock(mutex);
    return chunks;
  }

  std::vector<int> opened;
  // playing starts at 1, so the queue keeps playing until the test sets it to 0; free is large
  // enough that every read finds room.
  std::atomic<int> playing{1}, free{1 << 20}, stops{0}, freeAsked{0};
  int startMs = -1;
  std::mutex mutex;
  QByteArray heard;
  std::vector<int> chunks;
};

// The bytes the decoder gives for its first n bytes, wrapping every 256.
QByteArray Counting(int n) {
  QByteArray b(n, 0);
  for (int i = 0; i < n; ++i) b[i] = char(i);
  return b;
}

// The whole sound goes out in 2048-byte reads, and the end is reported only
// once what is queued has been heard.
TEST(PreviewFeederTest, FeedsEverythingAndEndsWhenTheQueueIsHeard) {
  CScriptedDecoder dec;
  // 6921 bytes: three full reads of 2048, then a short read of 777.
  dec.total = 3 * 2048 + 777;
  CKeepingOut out;
  CPreviewFeeder feeder;
  ASSERT_TRUE(feeder.Start(&dec, &out, 7));
  EXPECT_EQ(out.opened, (std::vector<int>{11025, 1, 16, 200, 200}));
  EXPECT_EQ(dec.seekS, 7);
  EXPECT_EQ(out.startMs, 7000);
  ASSERT_TRUE(NmTest::WaitFor([&] { return out.Heard().size() == dec.total; }));
  EXPECT_EQ(out.Heard(), Counting(dec.total));
  EXPECT_EQ(out.Chunks(), (std::vector<int>{2048, 2048, 2048, 777}));
  EXPECT_EQ(feeder.PosMs(), 1234);
  EXPECT_EQ(feeder.PlayState(), CPreviewFeeder::kPlay_Playing) << "the queue still plays";
  // Only once the audio out stops playing can HasEnded become true.
  out.playing = 0;
  ASSERT_TRUE(NmTest::WaitFor([&] { return feeder.HasEnded(); }));
  EXPECT_TRUE(feeder.IsActive()) << "the worker is ended by the caller";
  feeder.Stop();
  EXPECT_FALSE(feeder.IsActive());
  EXPECT_FALSE(feeder.Failed());
  EXPECT_EQ(out.stops, 1);
}

// No read is made while the audio out has no more than one chunk of room.
TEST(PreviewFeederTest, WaitsForRoomAndStopsOnRequest) {
  CScriptedDecoder dec;
  dec.total = -1;
  CKeepingOut out;
  // Room for exactly one chunk blocks reading, and 2049 allows it; freeAsked ≥ 3 with no reads
  // shows the worker polled and waited.
  out.free = 2048;
  CPreviewFeeder feeder;
  ASSERT_TRUE(feeder.Start(&dec, &out, 0));
  ASSERT_TRUE(NmTest::WaitFor([&] { return out.freeAsked >= 3; }));
  EXPECT_EQ(dec.reads, 0);
  out.free = 2049;
  ASSERT_TRUE(NmTest::WaitFor([&] { return out.Heard().size() > 5 * 2048; }));
  feeder.Stop();
  EXPECT_EQ(feeder.PlayState(), CPreviewFeeder::kPlay_Ended);
  EXPECT_FALSE(feeder.Failed());
  EXPECT_EQ(out.stops, 1);
  const int size = out.Heard().size();
  EXPECT_EQ(out.Heard(), Counting(size)) << "nothing skipped or repeated";
  // Once stopped, the position reads 0 instead of the audio out's 1234.
  EXPECT_EQ(feeder.PosMs(), 0);
  feeder.Stop();
  EXPECT_EQ(out.stops, 1) << "a second stop does nothing";
}

TEST(PreviewFeederTest, AFailedReadEndsAtOnceAndAFailedStartLeavesNothingRunning) {
  CScriptedDecoder dec;
  dec.total = 100000;
  // Two reads of 2048 are written before the third fails, which is the size checked below.
  dec.failAt = 3;
  CKeepingOut out;
  CPreviewFeeder feeder;
  ASSERT_TRUE(feeder.Start(&dec, &out, 0));
  // Ends although the audio out still plays.
  ASSERT_TRUE(NmTest::WaitFor([&] { return feeder.HasEnded(); }));
  EXPECT_TRUE(feeder.Failed());
  EXPECT_EQ(out.Heard().size(), 2 * 2048);
  feeder.Stop();
  EXPECT_TRUE(feeder.Failed()) << "read after the stop";

  // With GetOutputFormat failing, the same feeder's Start returns false and leaves nothing active.
  dec.formatRc = -1;
  EXPECT_FALSE(feeder.Start(&dec, &out, 0));
  EXPECT_FALSE(feeder.IsActive());
}

}  // namespace
