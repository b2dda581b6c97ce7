// Columns read from the peak file against the direct read on real speech
// (espeak-ng through the sound library): where column bounds do not fall on
// cells, at least 99% of the columns' rows are within one row and none is
// more than three rows off, at every zoom of the editors, mono and stereo.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "display/waveform/CAudioDrawWaveform.h"
#include "display/waveform/CWavePeakStore.h"
#include "foundation/base/AppFolders.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "tests/support/SpeechFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using NmDisplayAudio::NmComm::CAudioDrawWaveform;
using NmDisplayAudio::NmComm::CWavePeakJob;

// Checks waveform columns built from a finished peak store against columns read straight from the
// samples of the same speech file, for three rate and channel formats. LoadSoundLibrary reuses the
// sound library interface when one already exists, or initializes it from the app folder, where 0
// means success. For each format, two drawers open the same file. The direct one has its peak
// cache turned off. The cached one gets the store of a peak job it has waited on. Both then
// compute the same grid of scale, begin and height, and the larger top or bottom row difference of
// each column is counted.
bool LoadSoundLibrary() {
  return NmDll::NmAudioDll::CAudioDllWrapper::Intf() ||
         NmDll::NmAudioDll::CAudioDllWrapper::Initialize(NmTest::AppDir() + "/Quorvel.so") == 0;
}

TEST(WavePeakSpeech, CachedColumnsStayWithinARowOfTheDirectRead) {
  ASSERT_TRUE(LoadSoundLibrary());
  QTemporaryDir dir;
  struct SFormat {
    int rate, channels;
  };
  // The counters declared inside this loop start again for each format, so each format must pass
  // on its own.
  for (const SFormat f : {SFormat{22050, 1}, SFormat{44100, 2}, SFormat{11025, 1}}) {
    SCOPED_TRACE(testing::Message() << f.rate << " Hz, " << f.channels << " ch");
    const QString path = NmTest::MakeSpeech(dir.path(), QString("speech%1").arg(f.rate),
                                            NmTest::DefaultSpeechText(), {f.rate, f.channels, "ogg"});
    ASSERT_FALSE(path.isEmpty());
    const QByteArray path8 = QFile::encodeName(path);
    CAudioDrawWaveform direct, cached;
    ASSERT_EQ(direct.OpenAudio(path8.constData()), 0);
    ASSERT_EQ(cached.OpenAudio(path8.constData()), 0);
    // Without this the direct drawer could also read peaks, and the comparison would test the
    // store against itself.
    direct.SetPeakCache(false);
    // The job is described by the cached drawer's own rate, channels, sample size and frame count,
    // so the store matches what that drawer expects.
    auto job = CWavePeakJob::Acquire(
        path8, {cached.Rate(), cached.Channels(), cached.BytesPerSample(), cached.TotalFrames()}, QString(),
        &CAudioDrawWaveform::LibraryProvider);
    ASSERT_TRUE(job->WaitDone());
    cached.SetPeakStore(&job->Store());
    int columns = 0, withinOne = 0, worst = 0;
    // 7 scales × 4 begins × 3 heights × 600 columns gives 50400 compared columns per format.
    for (const int scale : {5, 7, 10, 16, 23, 37, 50}) {
      for (const int begin : {0, 333, 1717, 4001}) {
        for (const int height : {64, 150, 368}) {
          const int width = 600;
          direct.SetColumnCount(width);
          cached.SetColumnCount(width);
          direct.Compute(begin, scale, height);
          cached.Compute(begin, scale, height);
          // The store is finished (WaitDone), so every cached compute must be complete rather than
          // partial.
          ASSERT_TRUE(cached.Complete());
          for (int x = 0; x < width; ++x) {
            const auto i = static_cast<size_t>(x);
            const int d = std::max(std::abs(direct.Top()[i] - cached.Top()[i]),
                                   std::abs(direct.Bottom()[i] - cached.Bottom()[i]));
            ++columns;
            withinOne += d <= 1;
            worst = std::max(worst, d);
          }
        }
      }
    }
    // With 50400 columns, passing needs at least 49896 of them within one row.
    EXPECT_GE(withinOne * 100.0 / columns, 99.0) << withinOne << " of " << columns;
    EXPECT_LE(worst, 3);
    std::printf("%d Hz %d ch: %.3f%% of %d columns within one row, worst %d rows\n", f.rate, f.channels,
                withinOne * 100.0 / columns, columns, worst);
  }
}

}  // namespace
