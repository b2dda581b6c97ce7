// Figures of the waveform strip: one Compute of a 1000-column window at 20 ms a
// column (20 s of audio) while scrolling back and forth over two minutes of a
// 20-minute material (22050 Hz mono Ogg Vorbis, made by the ffmpeg command),
// read straight from the decoder and through the peak cache.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "display/waveform/CAudioDrawWaveform.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace {

using NmDisplayAudio::NmComm::CAudioDrawWaveform;

struct SLongMaterial {
  SLongMaterial() {
    const QString lib = QCoreApplication::applicationDirPath() + "/../app/Quorvel.so";
    loaded = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(lib) == 0;
    path = dir.filePath("long.ogg");
    made = QProcess::execute(
               "ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "anoisesrc=c=pink:r=22050:a=0.3:d=1200",
                          "-ac", "1", "-c:a", "libvorbis", "-q:a", "3", path}) == 0;
  }
  QTemporaryDir dir;
  QString path;
  bool loaded = false, made = false;
};

SLongMaterial& Long() {
  static SLongMaterial m;
  return m;
}

void Scroll(benchmark::State& state, bool cached) {
  if (!Long().loaded || !Long().made) {
    state.SkipWithError("no sound library or no ffmpeg");
    return;
  }
  CAudioDrawWaveform wave;
  if (wave.OpenAudio(QFile::encodeName(Long().path).constData()) != 0) {
    state.SkipWithError("cannot open the material");
    return;
  }
  wave.SetColumnCount(1000);
  wave.SetPeakCache(cached);
  // Windows 5 s apart from 0 to 2 min and back.
  std::vector<int> begins;
  for (int ms = 0; ms <= 120000; ms += 5000) begins.push_back(ms);
  for (int ms = 115000; ms > 0; ms -= 5000) begins.push_back(ms);
  size_t next = 0;
  for (auto _ : state) {
    wave.Compute(begins[next], 20, 200);
    benchmark::DoNotOptimize(wave.Top().data());
    next = (next + 1) % begins.size();
  }
  state.counters["chunks_decoded"] = wave.PeakCache().ChunksDecoded();
}

void waveform_scroll_direct(benchmark::State& state) { Scroll(state, false); }
void waveform_scroll_cached(benchmark::State& state) { Scroll(state, true); }

BENCHMARK(waveform_scroll_direct)->Unit(benchmark::kMillisecond)->Iterations(96);
BENCHMARK(waveform_scroll_cached)->Unit(benchmark::kMillisecond)->Iterations(96);

}  // namespace
