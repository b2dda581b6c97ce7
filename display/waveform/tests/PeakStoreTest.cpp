// The peak file of an audio file: columns read from it against the direct
// read (equal where column bounds fall on cell bounds), the strip that never
// waits for the builder, the file kept, reused, and rebuilt when the audio
// changed or the file is damaged, and audio shorter than it claims.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

#include "display/waveform/CAudioDrawWaveform.h"
#include "display/waveform/CWavePeakStore.h"
#include "display/waveform/tests/MemProvider.h"

namespace {

using NmDisplayAudio::NmComm::CAudioDrawWaveform;
using NmDisplayAudio::NmComm::CWavePeakJob;
using NmDisplayAudio::NmComm::CWavePeakStore;
using NmDisplayAudio::NmComm::SWavePeakFormat;
using NmDisplayAudio::NmComm::SWavePeakKey;
using NmWaveTest::CMemProvider;

// 13 s of a signal whose peaks change every few frames, in the sample range
// of the width.
std::vector<int> Signal(int rate, int channels, int bits, double seconds) {
  std::vector<int> s;
  const int frames = static_cast<int>(rate * seconds);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const double v = std::sin(f * 0.013 + c) * std::sin(f * 0.0007) + 0.3 * std::sin(f * 1.7);
      s.push_back(bits == 8 ? 128 + static_cast<int>(v * 90) : static_cast<int>(v * 20000));
    }
  return s;
}

// Providers for the builder, kept alive by the test.
struct SProviders {
  SProviders(int r, int c, int b, std::vector<int> s)
      : rate(r), channels(c), bits(b), samples(std::move(s)) {}
  int rate, channels, bits;
  std::vector<int> samples;
  double extraSeconds = 0;
  int openResult = 0;
  std::vector<std::unique_ptr<CMemProvider>> made;
  CWavePeakJob::ProviderFactory Factory() {
    return [this] {
      made.push_back(std::make_unique<CMemProvider>(rate, channels, bits, samples));
      made.back()->claimedExtraSeconds = extraSeconds;
      made.back()->openResult = openResult;
      return made.back().get();
    };
  }
};

SWavePeakFormat FormatOf(const CAudioDrawWaveform& w) {
  return {w.Rate(), w.Channels(), w.BytesPerSample(), w.TotalFrames()};
}

struct SCase {
  int channels, bits, beginMs, scaleMs;
};

TEST(WavePeakStore, ColumnsEqualTheDirectReadWhereTheirBoundsFallOnCells) {
  // At 16000 Hz a cell of 32 frames is 2 ms and a chunk 64000 frames: every
  // column of an even S from an even B starts and ends on a cell bound.
  const SCase cases[] = {{1, 16, 0, 2}, {1, 16, 3998, 20}, {2, 16, 1234, 6}, {1, 8, 8000, 50}, {2, 8, 6, 10}};
  QTemporaryDir dir;
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.bits << "bit B=" << c.beginMs
                                    << " S=" << c.scaleMs);
    SProviders src{16000, c.channels, c.bits, Signal(16000, c.channels, c.bits, 13)};
    CMemProvider direct(16000, c.channels, c.bits, src.samples);
    CAudioDrawWaveform ref([&direct] { return &direct; });
    ASSERT_EQ(ref.OpenAudio("mem"), 0);
    ref.SetColumnCount(400);
    ref.SetPeakCache(false);
    ref.Compute(c.beginMs, c.scaleMs, 180);

    auto job = CWavePeakJob::Acquire("mem-a", FormatOf(ref), QString(), src.Factory());
    ASSERT_TRUE(job->WaitDone());
    CMemProvider other(16000, c.channels, c.bits, src.samples);
    CAudioDrawWaveform cached([&other] { return &other; });
    ASSERT_EQ(cached.OpenAudio("mem"), 0);
    cached.SetColumnCount(400);
    cached.SetPeakStore(&job->Store());
    const int readsBefore = other.reads;
    cached.Compute(c.beginMs, c.scaleMs, 180);
    EXPECT_EQ(other.reads, readsBefore) << "the strip decoded";
    EXPECT_TRUE(cached.Complete());
    EXPECT_EQ(cached.Minimum(), ref.Minimum());
    EXPECT_EQ(cached.Maximum(), ref.Maximum());
    EXPECT_EQ(cached.Top(), ref.Top());
    EXPECT_EQ(cached.Bottom(), ref.Bottom());
  }
}

TEST(WavePeakStore, AStripShowsWhatIsBuiltAndNamesTheFirstMissingChunk) {
  const std::vector<int> samples = Signal(16000, 1, 16, 13);
  CMemProvider p(16000, 1, 16, samples);
  CAudioDrawWaveform w([&p] { return &p; });
  ASSERT_EQ(w.OpenAudio("mem"), 0);
  w.SetColumnCount(300);
  CWavePeakStore store(FormatOf(w));
  ASSERT_EQ(store.ChunkCount(), 4);  // 13 s in chunks of 4 s
  w.SetPeakStore(&store);
  // 3000 to 9000 ms: chunks 0, 1 and 2, none built.
  w.Compute(3000, 20, 100);
  EXPECT_FALSE(w.Complete());
  EXPECT_EQ(w.FirstMissingChunk(), 0);
  EXPECT_EQ(p.reads, 0);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(w.Maximum()[static_cast<size_t>(i)], 0) << i;

  // Chunk 1 (4 to 8 s) arrives: its columns show, the others stay empty.
  std::vector<CWavePeakStore::SPeak> cells(static_cast<size_t>(store.CellsPerChunk()), {-5, 7, 0});
  store.SetChunk(1, cells);
  w.Compute(3000, 20, 100);
  EXPECT_EQ(w.FirstMissingChunk(), 0);
  EXPECT_EQ(w.Maximum()[49], 0);    // 3980 ms
  EXPECT_EQ(w.Maximum()[50], 7);    // 4000 ms
  EXPECT_EQ(w.Minimum()[249], -5);  // 7980 ms
  EXPECT_EQ(w.Maximum()[250], 0);   // 8000 ms: chunk 2
}

class WavePeakFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Audio = m_Dir.filePath("a b.ogg");
    QFile f(m_Audio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));  // only its path, size and time count
    f.close();
    m_Folder = m_Dir.filePath("tmp/peaks") + "/";
  }
  std::shared_ptr<CWavePeakJob> Acquire() {
    return CWavePeakJob::Acquire(QFile::encodeName(m_Audio), {16000, 1, 2, int64_t{16000} * 9}, m_Folder,
                                 m_Src.Factory());
  }
  QString PeakFile() const { return CWavePeakJob::PeakFilePath(m_Folder, m_Audio); }

  QTemporaryDir m_Dir;
  QString m_Audio, m_Folder;
  SProviders m_Src{16000, 1, 16, Signal(16000, 1, 16, 9)};
};

TEST_F(WavePeakFileTest, IsWrittenOnceAndReusedWhileTheAudioFileStaysTheSame) {
  std::vector<int16_t> maxima;
  {
    auto job = Acquire();
    EXPECT_FALSE(job->Loaded());
    ASSERT_TRUE(job->WaitDone());
    EXPECT_TRUE(job->Saved());
    EXPECT_EQ(job->Progress(), 100);
    int lo = 0, hi = 0;
    ASSERT_TRUE(job->Store().Peaks(100, 5000, lo, hi, nullptr, nullptr));
    maxima.push_back(static_cast<int16_t>(hi));
  }
  ASSERT_TRUE(QFileInfo::exists(PeakFile()));
  const size_t made = m_Src.made.size();
  auto again = Acquire();
  EXPECT_TRUE(again->Loaded());
  EXPECT_EQ(m_Src.made.size(), made) << "a valid peak file was decoded again";
  int lo = 0, hi = 0;
  ASSERT_TRUE(again->Store().Peaks(100, 5000, lo, hi, nullptr, nullptr));
  EXPECT_EQ(hi, maxima[0]);
  // Two editors of one file share the job.
  EXPECT_EQ(Acquire().get(), again.get());
}

TEST_F(WavePeakFileTest, IsRebuiltWhenTheAudioChangedOrTheFileIsDamaged) {
  Acquire()->WaitDone();
  const QByteArray good = [&] {
    QFile f(PeakFile());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  ASSERT_FALSE(good.isEmpty());
  struct SDamage {
    const char* name;
    std::function<void()> apply;
  };
  const auto writePeak = [&](const QByteArray& bytes) {
    QFile f(PeakFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  const SDamage damages[] = {
      {"flipped cell",
       [&] {
         QByteArray b = good;
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
         writePeak(b);
       }},
      {"cut short", [&] { writePeak(good.left(good.size() - 9)); }},
      {"empty", [&] { writePeak(QByteArray()); }},
      {"other magic",
       [&] {
         QByteArray b = good;
         b[0] = 'X';
         writePeak(b);
       }},
      {"audio grew",
       [&] {
         QFile f(m_Audio);
         f.open(QIODevice::Append);
         f.write("y");
       }},
      {"audio touched",
       [&] {
         QFile f(m_Audio);
         f.open(QIODevice::ReadWrite);
         f.setFileTime(QFileInfo(m_Audio).lastModified().addSecs(5), QFileDevice::FileModificationTime);
       }},
  };
  for (const SDamage& d : damages) {
    SCOPED_TRACE(d.name);
    d.apply();
    auto job = Acquire();
    EXPECT_FALSE(job->Loaded());
    ASSERT_TRUE(job->WaitDone());
    EXPECT_TRUE(job->Saved());
    // Rebuilt, the file is valid again.
    auto next = CWavePeakStore::Deserialize(
        [&] {
          QFile f(PeakFile());
          f.open(QIODevice::ReadOnly);
          return f.readAll();
        }(),
        SWavePeakKey::OfFile(m_Audio));
    EXPECT_NE(next, nullptr);
  }
}

TEST(WavePeakStore, AudioShorterThanItClaimsLeavesTheColumnsPastItsEndEmpty) {
  SProviders src{16000, 1, 16, Signal(16000, 1, 16, 5)};
  src.extraSeconds = 6;  // says 11 s
  CMemProvider p(16000, 1, 16, src.samples);
  p.claimedExtraSeconds = 6;
  CAudioDrawWaveform w([&p] { return &p; });
  ASSERT_EQ(w.OpenAudio("mem"), 0);
  w.SetColumnCount(500);
  auto job = CWavePeakJob::Acquire("mem-short", FormatOf(w), QString(), src.Factory());
  ASSERT_TRUE(job->WaitDone());
  w.SetPeakStore(&job->Store());
  w.Compute(0, 20, 100);  // 0 to 10 s
  EXPECT_TRUE(w.Complete());
  EXPECT_NE(w.Maximum()[240], 0);  // 4.8 s
  for (int i = 250; i < 500; ++i) ASSERT_EQ(w.Maximum()[static_cast<size_t>(i)], 0) << i;

  // An audio file the builder cannot open: nothing is built, nothing waits.
  SProviders broken{16000, 1, 16, {}};
  broken.openResult = -5;
  auto none = CWavePeakJob::Acquire("mem-broken", FormatOf(w), QString(), broken.Factory());
  none->WaitDone();
  EXPECT_TRUE(none->Done());
  EXPECT_FALSE(none->Store().Complete());
}

}  // namespace
