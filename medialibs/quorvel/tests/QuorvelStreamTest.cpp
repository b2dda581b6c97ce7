// The PCM stream and the recorder on SDL's disk driver.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>

#include "medialibs/quorvel/tests/QuorvelTestLib.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmQuorvelTest {
namespace {

using namespace NmDll::NmAudioDll;

TEST(QuorvelStream, PlaysWhatWasWrittenAndCountsFromStartAtTheLibrarysVolume) {
  ASSERT_NE(Lib(), nullptr);
  QTemporaryDir dir;
  const QString outPath = dir.filePath("stream.raw");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(outPath));
  std::vector<int16_t> pcm = StraightDecode(Speech("stream", 22050, 1, "ogg"));
  pcm.resize(22050 * 2);  // two seconds
  // The playback volume set through a file player is this stream's too.
  constexpr int kVolume = 64;
  IAudioFilePlayer* player = Lib()->CreateFilePlayer();
  ASSERT_EQ(player->SetVolume(kVolume), 0);
  IAudioOut* out = Lib()->CreateAudioOut();
  ASSERT_EQ(out->Init(), 0);
  EXPECT_EQ(out->GetVolume(), kVolume);
  ASSERT_EQ(out->Open(22050, 1, 16, 100, 100), 0);
  EXPECT_GE(out->GetQueueSize(), 22050 * 2 / 5);
  ASSERT_EQ(out->Start(1000), 0);
  EXPECT_EQ(out->GetPosMs(), 1000);
  const char* data = reinterpret_cast<const char*>(pcm.data());
  const int total = static_cast<int>(pcm.size() * 2);
  int written = 0;
  int lastPos = 0;
  ASSERT_TRUE(NmTest::WaitFor([&] {
    while (written < total && out->GetFreeSize() >= 1152)
      written += out->Write(data + written, std::min(1152, total - written));
    const int pos = out->GetPosMs();
    EXPECT_GE(pos, lastPos);
    lastPos = pos;
    return written == total && !out->IsPlaying();
  }));
  EXPECT_NEAR(out->GetPosMs(), 3000, 5);
  out->Close();
  out->Uninit();
  out->Release(1);
  player->SetVolume(255);
  player->Release(1);
  for (int16_t& s : pcm) s = static_cast<int16_t>(s * kVolume / 255);
  const std::vector<int16_t> played = NmTest::ReadRawS16(outPath);
  const int64_t at = Align(played, pcm);
  ASSERT_GE(at, 0);
  ASSERT_LE(static_cast<size_t>(at) + pcm.size(), played.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), played.begin() + at));
}

// Keeps what it receives. On its first buffer it also asks the audio in
// something from another thread: that must not wait for Receive to return.
class CKeepReceiver : public NmDll::NmAudioIn::IReceiver {
 public:
  explicit CKeepReceiver(IAudioIn* in = nullptr) : m_In(in) {}
  void Receive(const char* data, int bytes) override {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Data.append(data, bytes);
    m_Sizes.push_back(bytes);
    m_OtherThread = m_OtherThread || QThread::currentThread() != qApp->thread();
    if (m_In && !m_Probe.valid()) {
      IAudioIn* in = m_In;
      m_Probe = std::async(std::launch::async, [in] { return in->IsRecording(); });
      m_ProbeAnswered = m_Probe.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
    }
  }
  int Size() {
    std::lock_guard<std::mutex> guard(m_Lock);
    return static_cast<int>(m_Data.size());
  }
  IAudioIn* m_In;
  std::mutex m_Lock;
  QByteArray m_Data;
  std::vector<int> m_Sizes;
  bool m_OtherThread = false;
  std::future<int> m_Probe;  // kept: its destructor would wait for the answer
  bool m_ProbeAnswered = false;
};

// A file SDL's disk driver records from: the first seconds of the speech.
std::vector<int16_t> MicInput(const QTemporaryDir& dir) {
  std::vector<int16_t> mic = StraightDecode(Speech("mic", 22050, 1, "ogg"));
  const QString inPath = dir.filePath("mic.raw");
  QFile f(inPath);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(reinterpret_cast<const char*>(mic.data()), static_cast<qint64>(mic.size() * 2));
  f.close();
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(inPath));
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("unused.raw")));
  return mic;
}

TEST(QuorvelRecord, DeliversTheCapturedSoundInBuffersScaledByTheVolume) {
  ASSERT_NE(Lib(), nullptr);
  QTemporaryDir dir;
  const std::vector<int16_t> mic = MicInput(dir);
  ASSERT_GT(mic.size(), 22050u * 2);

  for (int volume : {255, 64}) {
    SCOPED_TRACE(volume);
    IAudioIn* in = Lib()->CreateAudioIn();
    ASSERT_EQ(in->Open(-1, 1, 22050, 16, 4096, 3), 0);
    EXPECT_EQ(in->SetRecVolume(volume), 0);
    int got = -1;
    EXPECT_EQ(in->GetRecVolume(&got), 0);
    EXPECT_EQ(got, volume);
    CKeepReceiver receiver(in);
    ASSERT_EQ(in->StartRec(&receiver), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return receiver.Size() >= 5 * 4096; }));
    EXPECT_EQ(in->StopRec(), 0);
    EXPECT_EQ(in->IsRecording(), 0);
    in->Close();
    in->Release(1);

    EXPECT_TRUE(receiver.m_OtherThread);
    EXPECT_TRUE(receiver.m_ProbeAnswered) << "Receive was called with the audio in's lock held";
    for (size_t i = 0; i + 1 < receiver.m_Sizes.size(); ++i) EXPECT_EQ(receiver.m_Sizes[i], 4096);
    const auto* rec = reinterpret_cast<const int16_t*>(receiver.m_Data.constData());
    const size_t n = static_cast<size_t>(receiver.m_Data.size()) / 2;
    ASSERT_LE(n, mic.size());
    size_t differ = 0;
    for (size_t i = 0; i < n; ++i) differ += rec[i] != static_cast<int16_t>(mic[i] * volume / 255);
    EXPECT_EQ(differ, 0u);
  }
}

TEST(QuorvelRecord, StopRecDeliversEverythingUpToTheStop) {
  ASSERT_NE(Lib(), nullptr);
  QTemporaryDir dir;
  const std::vector<int16_t> mic = MicInput(dir);
  ASSERT_GT(mic.size(), 22050u * 3);
  constexpr int kRate = 22050;
  constexpr double kDeviceBufferMs = 512 * 1000.0 / kRate;  // the recorder's device buffer at this rate
  // Stops between two delivered buffers, at different points of the device's buffers.
  struct {
    int buffers, afterMs;
  } cases[] = {{3, 40}, {5, 61}, {8, 83}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterMs);
    IAudioIn* in = Lib()->CreateAudioIn();
    ASSERT_EQ(in->Open(-1, 1, kRate, 16, 4096, 3), 0);
    CKeepReceiver receiver;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(in->StartRec(&receiver), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return receiver.Size() >= c.buffers * 4096; }));
    const auto delivered = std::chrono::steady_clock::now();
    ASSERT_TRUE(NmTest::WaitFor([&] {
      return std::chrono::steady_clock::now() - delivered >= std::chrono::milliseconds(c.afterMs);
    }));
    const auto stop = std::chrono::steady_clock::now();
    EXPECT_EQ(in->StopRec(), 0);
    in->Close();
    in->Release(1);
    const double elapsedMs = std::chrono::duration<double, std::milli>(stop - start).count();
    const double recordedMs = receiver.m_Data.size() / 2 * 1000.0 / kRate;
    // The disk driver keeps real time within about 1%; the device may start
    // up to one buffer after StartRec.
    EXPECT_NEAR(recordedMs, elapsedMs, kDeviceBufferMs + elapsedMs / 100)
        << "recorded " << recordedMs << " ms in " << elapsedMs << " ms";
    // Nothing was dropped or doubled on the way.
    const auto* rec = reinterpret_cast<const int16_t*>(receiver.m_Data.constData());
    EXPECT_TRUE(std::equal(rec, rec + receiver.m_Data.size() / 2, mic.begin()));
  }
}

}  // namespace
}  // namespace NmQuorvelTest

namespace NmQuorvelTest {
namespace {

TEST(QuorvelRecord, AFrameLimitKeepsExactlyThatManyFramesWhenTheStopComesEarlierOrLater) {
  ASSERT_NE(Lib(), nullptr);
  QTemporaryDir dir;
  const std::vector<int16_t> mic = MicInput(dir);
  ASSERT_GT(mic.size(), 22050u * 3);
  // Not a multiple of the delivered buffer nor of the device's.
  for (int frames : {26511, 1, 9001}) {
    SCOPED_TRACE(frames);
    IAudioIn* in = Lib()->CreateAudioIn();
    ASSERT_EQ(in->Open(-1, 1, 22050, 16, 4096, 3), 0);
    ASSERT_EQ(in->SetRecFrames(frames), 0);
    CKeepReceiver receiver;
    ASSERT_EQ(in->StartRec(&receiver), 0);
    if (frames != 9001) {
      ASSERT_TRUE(NmTest::WaitFor([&] { return in->GetRecFrames() == frames; }));
      // The stop comes later: what the device captures meanwhile is dropped.
      const auto reached = std::chrono::steady_clock::now();
      ASSERT_TRUE(NmTest::WaitFor(
          [&] { return std::chrono::steady_clock::now() - reached >= std::chrono::milliseconds(100); }));
    }  // else the stop comes at once: it waits for the last frame
    EXPECT_EQ(in->StopRec(), 0);
    EXPECT_EQ(in->GetRecFrames(), frames);
    in->Close();
    in->Release(1);
    ASSERT_EQ(receiver.m_Data.size(), frames * 2);
    const auto* rec = reinterpret_cast<const int16_t*>(receiver.m_Data.constData());
    EXPECT_TRUE(std::equal(rec, rec + frames, mic.begin()));
  }
}

}  // namespace
}  // namespace NmQuorvelTest
