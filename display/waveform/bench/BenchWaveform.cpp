// Figures of the waveform strip: one Compute of a 1000-column window at 20 ms a
// column (20 s of audio) while scrolling back and forth over two minutes of a
// 20-minute material (22050 Hz mono Ogg Vorbis, made by the ffmpeg command),
// read straight from the decoder and through the peak cache.
//
// On a 2-hour material (the same kind of audio, 2000 dialogues) in the
// dialogue editor's drawing widget of 1000 x 200 pixels: building the peak
// file (in times real time), reopening with a valid peak file until the first
// window is drawn, one redraw after a scroll or zoom step (median and 95th
// percentile), and the direct read of one 20-second window for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "display/waveform/CAudioDrawWaveform.h"
#include "display/waveform/CWavePeakStore.h"
#include "display/waveform/FDrawAudioModiDilg.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace {

using NmDisplayAudio::NmComm::CAudioDrawWaveform;
using NmDisplayAudio::NmComm::CWavePeakJob;
using NmDisplayAudio::NmComm::FDrawAudioModiBase;
using NmDisplayAudio::NmDilg::FDrawAudioModiDilg;

// Widgets on the offscreen platform unless a platform was chosen.
const bool kOffscreen =
    qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qputenv("QT_QPA_PLATFORM", "offscreen");

bool LoadLibrary() {
  static const bool loaded = NmDll::NmAudioDll::CAudioDllWrapper::Initialize(
                                 QCoreApplication::applicationDirPath() + "/../app/Quorvel.so") == 0;
  return loaded;
}

struct SLongMaterial {
  SLongMaterial() {
    loaded = LoadLibrary();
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

constexpr int kTwoHoursMs = 2 * 3600 * 1000;

// The 2-hour material: its fixed file, its audio, and a folder of peak files.
struct STwoHours {
  STwoHours() {
    loaded = LoadLibrary();
    path = NmTestMtrl::MakeTextMtrl(dir.path(), "two", 2000, 40);
    made = !path.isEmpty() &&
           QProcess::execute(
               "ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "anoisesrc=c=pink:r=22050:a=0.3:d=7200",
                          "-ac", "1", "-c:a", "libvorbis", "-q:a", "0", dir.filePath("two.ogg")}) == 0;
    peaks = dir.filePath("peaks") + "/";
    FDrawAudioModiBase::SetPeakFolder(peaks);
  }
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> Load() const {
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m(NmMtrlInfo::CreateMtrlInfo());
    if (m->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0) return nullptr;
    m->GetFixed()->SetAudioDurMs(kTwoHoursMs);
    return m;
  }
  QTemporaryDir dir;
  QString path, peaks;
  bool loaded = false, made = false;
};

STwoHours& TwoHours() {
  static STwoHours m;
  return m;
}

bool Ready(benchmark::State& state) {
  if (TwoHours().loaded && TwoHours().made) return true;
  state.SkipWithError("no sound library or no ffmpeg");
  return false;
}

// The editor's drawing widget shown with the 2-hour material at S = 20.
std::unique_ptr<FDrawAudioModiDilg> OpenEditor(NmMtrlInfo::IMtrlInfo* mtrl) {
  auto w = std::make_unique<FDrawAudioModiDilg>();
  w->resize(1000, 200);
  w->show();
  QCoreApplication::processEvents();
  w->SetMtrl(mtrl);
  w->SetScale(20);
  w->OpenMtrl();
  return w;
}

void waveform_2h_peak_build(benchmark::State& state) {
  if (!Ready(state)) return;
  QDir(TwoHours().peaks).removeRecursively();
  double seconds = 0;
  for (auto _ : state) {
    const QByteArray path8 = QFile::encodeName(TwoHours().dir.filePath("two.ogg"));
    CAudioDrawWaveform wave;
    wave.OpenAudio(path8.constData());
    QElapsedTimer t;
    t.start();
    auto job = CWavePeakJob::Acquire(
        path8, {wave.Rate(), wave.Channels(), wave.BytesPerSample(), wave.TotalFrames()}, TwoHours().peaks,
        &CAudioDrawWaveform::LibraryProvider);
    job->WaitDone();
    seconds = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(seconds);
    state.counters["saved"] = job->Saved();
  }
  state.counters["x_realtime"] = kTwoHoursMs / 1000.0 / seconds;
}

void waveform_2h_reopen_first_window(benchmark::State& state) {
  if (!Ready(state)) return;
  auto mtrl = TwoHours().Load();
  { auto first = OpenEditor(mtrl.get()); }  // a valid peak file exists from here on
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    auto w = OpenEditor(mtrl.get());
    const bool drawn = !w->DisplayPixmap().isNull() && w->WaveComplete();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    if (!drawn) state.SkipWithError("the first window was not drawn at once");
  }
}

void waveform_2h_redraw_step(benchmark::State& state) {
  if (!Ready(state)) return;
  auto mtrl = TwoHours().Load();
  auto w = OpenEditor(mtrl.get());
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // Scroll steps across the material, every fourth a zoom step.
    if (step % 4 == 3)
      w->SetScale(w->ScaleMs() == 20 ? 23 : 20);
    else
      w->ScrollTo((w->BeginMs() + 3000 + step * 173000) % (kTwoHoursMs - 60000));
    const double elapsed = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(elapsed);
    ms.push_back(elapsed * 1000);
    if (!w->WaveComplete()) state.SkipWithError("a redraw missed peaks");
    ++step;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
}

void waveform_2h_reference_window(benchmark::State& state) {
  if (!Ready(state)) return;
  CAudioDrawWaveform wave;
  wave.OpenAudio(QFile::encodeName(TwoHours().dir.filePath("two.ogg")).constData());
  wave.SetColumnCount(1000);
  wave.SetPeakCache(false);
  int step = 0;
  for (auto _ : state) {
    wave.Compute((step++ * 613000) % (kTwoHoursMs - 60000), 20, 200);
    benchmark::DoNotOptimize(wave.Top().data());
  }
}

BENCHMARK(waveform_2h_peak_build)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(waveform_2h_reopen_first_window)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(waveform_2h_redraw_step)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(waveform_2h_reference_window)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
