// The PCM stream and the recorder on SDL's disk driver.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "medialibs/quorvel/tests/QuorvelTestLib.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace NmQuorvelTest {
namespace {

using namespace NmDll::NmAudioDll;

TEST(QuorvelStream, PlaysWhatWasWrittenAndCountsFromStart) {
  ASSERT_NE(Lib(), nullptr);
  QTemporaryDir dir;
  const QString outPath = dir.filePath("stream.raw");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(outPath));
  std::vector<int16_t> pcm = StraightDecode(Speech("stream", 22050, 1, "ogg"));
  pcm.resize(22050 * 2);  // two seconds
  IAudioOut* out = Lib()->CreateAudioOut();
  ASSERT_EQ(out->Init(), 0);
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
  const std::vector<int16_t> played = NmTest::ReadRawS16(outPath);
  const int64_t at = Align(played, pcm);
  ASSERT_GE(at, 0);
  ASSERT_LE(static_cast<size_t>(at) + pcm.size(), played.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), played.begin() + at));
}

class CKeepReceiver : public NmDll::NmAudioIn::IReceiver {
 public:
  void Receive(const char* data, int bytes) override {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Data.append(data, bytes);
    m_Sizes.push_back(bytes);
    m_OtherThread = m_OtherThread || QThread::currentThread() != qApp->thread();
  }
  int Size() {
    std::lock_guard<std::mutex> guard(m_Lock);
    return static_cast<int>(m_Data.size());
  }
  std::mutex m_Lock;
  QByteArray m_Data;
  std::vector<int> m_Sizes;
  bool m_OtherThread = false;
};

TEST(QuorvelRecord, DeliversTheCapturedSoundInBuffersScaledByTheVolume) {
  ASSERT_NE(Lib(), nullptr);
  QTemporaryDir dir;
  std::vector<int16_t> mic = StraightDecode(Speech("mic", 22050, 1, "ogg"));
  ASSERT_GT(mic.size(), 22050u * 2);
  const QString inPath = dir.filePath("mic.raw");
  QFile f(inPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(mic.data()), static_cast<qint64>(mic.size() * 2));
  f.close();
  qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(inPath));
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("unused.raw")));

  for (int volume : {255, 64}) {
    SCOPED_TRACE(volume);
    IAudioIn* in = Lib()->CreateAudioIn();
    ASSERT_EQ(in->Open(-1, 1, 22050, 16, 4096, 3), 0);
    EXPECT_EQ(in->SetRecVolume(volume), 0);
    int got = -1;
    EXPECT_EQ(in->GetRecVolume(&got), 0);
    EXPECT_EQ(got, volume);
    CKeepReceiver receiver;
    ASSERT_EQ(in->StartRec(&receiver), 0);
    ASSERT_TRUE(NmTest::WaitFor([&] { return receiver.Size() >= 5 * 4096; }));
    EXPECT_EQ(in->StopRec(), 0);
    EXPECT_EQ(in->IsRecording(), 0);
    in->Close();
    in->Release(1);

    EXPECT_TRUE(receiver.m_OtherThread);
    for (size_t i = 0; i + 1 < receiver.m_Sizes.size(); ++i) EXPECT_EQ(receiver.m_Sizes[i], 4096);
    const auto* rec = reinterpret_cast<const int16_t*>(receiver.m_Data.constData());
    const size_t n = static_cast<size_t>(receiver.m_Data.size()) / 2;
    ASSERT_LE(n, mic.size());
    size_t differ = 0;
    for (size_t i = 0; i < n; ++i) differ += rec[i] != static_cast<int16_t>(mic[i] * volume / 255);
    EXPECT_EQ(differ, 0u);
  }
}

}  // namespace
}  // namespace NmQuorvelTest
