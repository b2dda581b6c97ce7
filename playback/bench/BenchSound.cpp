// Sound benchmark, run by scripts/bench.d/sound on a PulseAudio null sink whose
// monitor is the default capture source:
//   bench_sound APP_DIR SPEECH.ogg LONG.ogg
// Plays 20 dialogue ranges of SPEECH with TPlaySoundDilg (repeat 1, no pause)
// while recording what the sink plays through the library's recorder, finds
// each range in the recording, and prints "name: value unit" lines:
// - the error between the position GetPos reports and the sample heard then;
// - how long sound went on past a range's end before sigPlayEnded;
// - the latency from Play() to the range's first sample being heard;
// - the provider's decode speed on LONG and its ratio to the ffmpeg command.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/TPlaySoundDilg.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/testsupport/MonitorMeasure.h"
#include "playback/testsupport/PlayCtrlDilgStub.h"

namespace {

using Clock = NmBenchMeasure::Clock;
using NmDll::NmAudioDll::CAudioDllWrapper;
constexpr int kRate = 22050;
constexpr int kDialogues = 20;
constexpr int kDialogueMs = 1000;

using NmBenchMeasure::Ms;
using NmBenchMeasure::Percentile;

// Recording frame where file frame b was heard, for the range b..e, searched from lo to hi.
int64_t Locate(const std::vector<int16_t>& rec, const std::vector<int16_t>& file, int64_t b, int64_t e,
               int64_t lo, int64_t hi) {
  return NmBenchMeasure::Locate(rec, file, b, e, lo, hi, kRate / 4, kRate);
}

struct SDialogue {
  int b = 0, e = 0;
  Clock::time_point play, ended;
  std::vector<std::pair<Clock::time_point, int>> samples;  // (when, GetPos in ms)
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_sound APP_DIR SPEECH.ogg LONG.ogg\n");
    return 2;
  }
  const QString appDir = QString::fromLocal8Bit(argv[1]);
  if (CAudioDllWrapper::Initialize(appDir + "/Quorvel.so") != 0) {
    std::fprintf(stderr, "cannot load or start the sound library\n");
    return 1;
  }
  const auto* intf = CAudioDllWrapper::Intf();

  // The speech, decoded straight through, to find it in the recording.
  NmDll::NmAudioDll::IAudioProvider* provider = intf->CreateAudioProvider();
  if (provider->OpenFile(argv[2]) != 0) return 1;
  const std::vector<int16_t> speech = NmBenchMeasure::DecodeAll(provider);
  provider->Release(1);

  NmBenchMeasure::CMonitorRecorder recorder(kRate);
  NmDll::NmAudioDll::IAudioIn* in = intf->CreateAudioIn();
  // Small capture buffers keep the recording's own delay, which the figures
  // would count as error, to a few ms.
  if (in->Open(-1, 1, kRate, 16, 1024, 3) != 0 || in->StartRec(&recorder) != 0) {
    std::fprintf(stderr, "cannot record\n");
    return 1;
  }

  NmPlaySoundTest::CPlayCtrlDilg ctrl;  // repeat 1, no pause
  NmPlaySound::TPlaySoundDilg player;
  player.SetPlayCtrl(&ctrl);
  if (player.Initialize() != 0 || player.OpenFile(QString::fromLocal8Bit(argv[2])) != 0) return 1;

  const int lengthMs = static_cast<int>(speech.size() * 1000 / kRate);
  std::vector<SDialogue> dialogues(kDialogues);
  for (int i = 0; i < kDialogues; ++i) {
    dialogues[i].b = 300 + i * (lengthMs - 300 - kDialogueMs) / kDialogues;
    dialogues[i].e = dialogues[i].b + kDialogueMs;
  }
  QEventLoop loop;
  SDialogue* cur = nullptr;
  QObject::connect(&player, &NmPlaySound::TPlaySoundBaseV2::sigPlayEnded, [&] {
    if (cur && cur->ended == Clock::time_point()) cur->ended = Clock::now();
    loop.quit();
  });
  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  sampler.setInterval(5);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (cur) cur->samples.emplace_back(Clock::now(), player.GetPosMs());
  });
  sampler.start();
  // One timer ends every wait, so that no stale timeout ends a later one.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  auto waitFor = [&](int ms) {
    deadline.start(ms);
    loop.exec();
    deadline.stop();
  };
  waitFor(500);
  for (SDialogue& d : dialogues) {
    player.Seek(d.b, d.e);
    waitFor(300);
    cur = &d;
    d.play = Clock::now();
    player.Play(d.b, d.e);
    waitFor(5000);  // a missing end shows in dialogues_found
    cur = nullptr;
    player.Stop();
  }
  waitFor(500);
  in->StopRec();
  in->Close();
  in->Release(1);
  player.Terminate();

  // Where each range was heard.
  const Clock::time_point origin = recorder.Origin();
  const std::vector<int16_t>& rec = recorder.m_Pcm;
  auto frameAt = [&](Clock::time_point t) { return static_cast<int64_t>(Ms(t - origin) * kRate / 1000); };
  std::vector<double> posErr, overrun, latency;
  double signedErr = 0;
  int found = 0;
  for (const SDialogue& d : dialogues) {
    const int64_t b = int64_t{d.b} * kRate / 1000, e = int64_t{d.e} * kRate / 1000;
    const int64_t k0 = frameAt(d.play);
    const int64_t r = Locate(rec, speech, b, e, k0 - kRate / 10, k0 + kRate * 6 / 10);
    if (r < 0 || d.ended == Clock::time_point()) {
      std::fprintf(stderr, "range %d-%d: %s\n", d.b, d.e,
                   r < 0 ? "not found in the recording" : "no sigPlayEnded");
      continue;
    }
    ++found;
    auto heardMs = [&](Clock::time_point t) { return d.b + double(frameAt(t) - r) * 1000 / kRate; };
    latency.push_back(double(r - k0) * 1000 / kRate);
    overrun.push_back(heardMs(d.ended) - d.e);
    for (const auto& [t, pos] : d.samples) {
      const double heard = heardMs(t);
      if (heard < d.b + 50 || t > d.ended) continue;
      posErr.push_back(std::fabs(pos - heard));
      signedErr += pos - heard;
    }
  }

  // Decode speed: the provider against the ffmpeg command on the long file.
  provider = intf->CreateAudioProvider();
  if (provider->OpenFile(argv[3]) != 0) return 1;
  const double longSeconds = provider->GetDuration();
  double ourBest = 1e9, ffBest = 1e9;
  for (int run = 0; run < 3; ++run) {
    provider->SetPos(0);
    QElapsedTimer t;
    t.start();
    std::vector<char> buf(65536);
    while (provider->Read(buf.data(), 65536) > 0) {
    }
    ourBest = std::min(ourBest, t.nsecsElapsed() / 1e9);
    QProcess ff;
    t.restart();
    ff.start("ffmpeg", {"-v", "error", "-nostdin", "-i", QString::fromLocal8Bit(argv[3]), "-f", "null", "-"});
    ff.waitForFinished(-1);
    ffBest = std::min(ffBest, t.nsecsElapsed() / 1e9);
  }
  provider->Release(1);
  CAudioDllWrapper::Uninitialize();

  std::printf("dialogues_found: %d count\n", found);
  std::printf("pos_error_median: %.1f ms\n", Percentile(posErr, 0.5));
  std::printf("pos_error_p95: %.1f ms\n", Percentile(posErr, 0.95));
  std::printf("pos_error_mean_signed: %.1f ms\n", posErr.empty() ? NAN : signedErr / posErr.size());
  std::printf("end_overrun_median: %.1f ms\n", Percentile(overrun, 0.5));
  std::printf("end_overrun_p95: %.1f ms\n", Percentile(overrun, 0.95));
  std::printf("play_latency_median: %.1f ms\n", Percentile(latency, 0.5));
  std::printf("play_latency_p95: %.1f ms\n", Percentile(latency, 0.95));
  std::printf("provider_decode_speed: %.0f x_realtime\n", longSeconds / ourBest);
  std::printf("provider_vs_ffmpeg: %.2f ratio\n", ffBest / ourBest);
  return found == kDialogues ? 0 : 1;
}
