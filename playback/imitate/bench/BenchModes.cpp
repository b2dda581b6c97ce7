// Learning-mode benchmark, run by scripts/bench.d/modes on a PulseAudio null
// sink whose monitor is the default capture source:
//   bench_modes APP_DIR SPEECH.ogg [--only scheduled|poll]
// Intensive listening of 20 dialogues (repeat 2, interval 1 s) with the
// dialogue player and the play-control machine driven as the frame drives them
// (a next dialogue beginning less than 500 ms after one ends is joined to it),
// then ten seeks as a learner's clicks, while the library's recorder records
// what the sink plays; then imitation cycles of the imitation player. The
// listening runs twice in one go: scheduled (the player hands the sound
// library each repeat, pause, join and next dialogue ahead of time, from the
// machine's look-ahead) and, for comparison, the earlier poll-driven way
// (figures prefixed "modes_poll_"). Prints "name: value unit" lines:
// - start error: from the player's seek (Play: the first dialogue, the clicks,
//   and on the poll-driven way every next dialogue and the seek back for a
//   repeat) to the range's first sample heard;
// - end overrun: how long sound went on past a playing's end;
// - join gap error: the heard gap between a dialogue and the one joined to it
//   against the material's gap plus the pause after the last playing;
// - pause error: the silence between the two playings against the interval;
// - imitation recording error: the recording's length against R + 692 ms.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/ExpDataBufMem.h"
#include "playback/IPlayCtrlDilg.h"
#include "playback/TPlaySoundDilg.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/imitate/FAudioDrawPlay.h"
#include "playback/imitate/TPlaySoundImitateV2.h"
#include "playback/testsupport/FakeMtrl.h"
#include "playback/testsupport/MonitorMeasure.h"
#include "playback/testsupport/PlayCtrlDilgStub.h"
#include "settings/CSettingPlayCtrl.h"

namespace {

using Clock = NmBenchMeasure::Clock;
using NmDll::NmAudioDll::CAudioDllWrapper;
using NmPlayCtrl::IPlayCtrlDilg;
using NmPlayCtrl::SNxtOperDilg;
constexpr int kRate = 22050;
constexpr int kDialogues = 20;
constexpr int kIntervalMs = 1000;
constexpr int kJoinGapMs = 300;
constexpr int kGapMs = 700;
constexpr int kImitations = 5;
constexpr int kClicks = 10;

using NmBenchMeasure::Ms;
using NmBenchMeasure::Percentile;

// Recording frame where file frame b was heard, for the range b..e, searched from lo to hi.
int64_t Locate(const std::vector<int16_t>& rec, const std::vector<int16_t>& file, int64_t b, int64_t e,
               int64_t lo, int64_t hi) {
  return NmBenchMeasure::Locate(rec, file, b, e, lo, hi, kRate / 5, kRate);
}

// One playing of a dialogue: when the player sought to its begin (none for
// the part reached by a join), and where it was heard.
struct SPlaying {
  int dilg = 0;
  bool joined = false;  // reached by running on from the previous dialogue
  Clock::time_point seek;
  bool scheduled = false;  // started by the sound library on its own: no seek to time
  int64_t heard = -1;
};

struct SFigures {
  int found = 0, playings = 0;
  std::vector<double> startErr, overrun, joinErr, pauseErr;
};

// The listening run, scheduled or poll-driven, recorded from the sink's monitor.
SFigures RunListening(const NmDll::NmAudioDll::SAudioDllIntf* intf, const QString& speechPath,
                      const std::vector<int16_t>& speech, NmPlayCtrlTest::CFakeMtrl& mtrl, bool scheduled) {
  SFigures fig;
  NmBenchMeasure::CMonitorRecorder recorder(kRate);
  NmDll::NmAudioDll::IAudioIn* in = intf->CreateAudioIn();
  if (in->Open(-1, 1, kRate, 16, 1024, 3) != 0 || in->StartRec(&recorder) != 0) {
    std::fprintf(stderr, "cannot record\n");
    in->Release(1);
    return fig;
  }

  NmPlaySoundTest::CPlayCtrlDilg ctrl;
  ctrl.repeatTimes = 2;
  ctrl.interval = kIntervalMs / 1000;
  std::unique_ptr<IPlayCtrlDilg> machine(NmPlayCtrl::CreatePlayCtrlDilg(NmMtrlInfo::kHist_Ls));
  machine->iSetSetting(&ctrl);
  machine->iAttachMtrl(&mtrl);
  machine->iInit();
  NmPlaySound::TPlaySoundDilg player;
  player.SetPlayCtrl(&ctrl);
  player.SetScheduled(scheduled);
  player.SetJoinEndSource([&] { return machine->iPeekJoinEndMs(); });
  if (scheduled) {
    player.SetNextRangeSource([&](int* b, int* e) {
      SNxtOperDilg d;
      machine->iPeekNextAfterPlayEnded(&d);
      if (d.Oper != IPlayCtrlDilg::kNxtOper_Seek) return false;
      *b = d.BeginMs;
      *e = d.EndMs;
      return true;
    });
  }
  if (player.Initialize() != 0 || player.OpenFile(speechPath) != 0) return fig;

  // The frame's part: play each decision; a join only moves the range's end.
  std::vector<SPlaying> playings;
  QEventLoop loop;
  bool done = false;
  auto apply = [&](const SNxtOperDilg& d, bool afterEnd) {
    if (d.Oper == IPlayCtrlDilg::kNxtOper_Seek) {
      playings.push_back({d.DilgIndx, false, Clock::now(), scheduled && afterEnd});
      player.Play(d.BeginMs, d.EndMs);
    } else if (d.Oper == IPlayCtrlDilg::kNxtOper_SetRange) {
      playings.push_back({d.DilgIndx, true, Clock::now()});
      player.SetPos(d.BeginMs, d.EndMs);
    } else {
      done = true;
      player.Stop();
      loop.quit();
    }
  };
  QObject::connect(&player, &NmPlaySound::TPlaySoundBaseV2::sigPlayEnded, [&] {
    if (done) return;
    SNxtOperDilg d;
    machine->iNextAfterPlayEnded(&d);
    apply(d, true);
  });
  // The seek back for the second playing happens as the wait ends.
  int lastState = player.GetState();
  size_t lastCount = 0;  // playings at the last tick: a wait that ended in a decision is no repeat
  QTimer watch;
  watch.setTimerType(Qt::PreciseTimer);
  watch.setInterval(2);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const int s = player.GetState();
    if (lastState == NmPlaySound::kPlayState_Waiting && s == NmPlaySound::kPlayState_Playing &&
        playings.size() == lastCount && !playings.empty() && !done)
      playings.push_back({playings.back().dilg, false, Clock::now(), scheduled});
    lastCount = playings.size();
    lastState = s;
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  auto waitFor = [&](int ms) {
    deadline.start(ms);
    loop.exec();
    deadline.stop();
  };
  waitFor(500);
  watch.start();
  SNxtOperDilg first;
  machine->iSeekToMtrlBegin(&first);
  apply(first, false);
  waitFor(kDialogues * 8000);
  watch.stop();
  // A learner's clicks: each plays a dialogue at once, while another plays.
  ctrl.repeatTimes = 1;
  ctrl.interval = 0;
  done = true;
  // The output was stopped: start it again first, unmeasured.
  player.Play(mtrl.dilgs[0].beginMs, mtrl.dilgs[0].endMs);
  waitFor(600);
  for (int i = 0; i < kClicks; ++i) {
    SNxtOperDilg d;
    machine->iSeekToDilgIndx((i * 7 + 3) % kDialogues, false, &d);
    playings.push_back({d.DilgIndx, false, Clock::now()});
    player.Play(d.BeginMs, d.EndMs);
    waitFor(600);
  }
  player.Stop();
  waitFor(500);
  in->StopRec();
  in->Close();
  in->Release(1);
  player.Terminate();

  // Where each playing was heard.
  const Clock::time_point origin = recorder.Origin();
  const std::vector<int16_t>& rec = recorder.m_Pcm;
  auto frameAt = [&](Clock::time_point t) { return static_cast<int64_t>(Ms(t - origin) * kRate / 1000); };
  auto toMs = [](int64_t frames) { return double(frames) * 1000 / kRate; };
  fig.playings = static_cast<int>(playings.size());
  for (size_t i = 0; i < playings.size(); ++i) {
    SPlaying& p = playings[i];
    const auto& dl = mtrl.dilgs[p.dilg];
    const int64_t b = int64_t{dl.beginMs} * kRate / 1000, e = int64_t{dl.endMs} * kRate / 1000;
    const int64_t k0 = frameAt(p.seek);
    // A joined dialogue sounds after the material's gap (its repeat a pause later
    // must stay out of the window).
    const int64_t lo = k0 - kRate / 10, hi = k0 + int64_t{kRate} * (p.joined ? 600 + kJoinGapMs : 600) / 1000;
    p.heard = Locate(rec, speech, b, e, lo, hi);
    if (p.heard < 0) {
      std::fprintf(stderr, "%s: dialogue %d (%d-%d), playing %zu: not found in the recording\n",
                   scheduled ? "scheduled" : "poll", p.dilg, dl.beginMs, dl.endMs, i);
      continue;
    }
    ++fig.found;
    if (qEnvironmentVariableIsSet("VP_BENCH_TRACE"))
      std::fprintf(stderr, "%s playing %zu: dialogue %d%s%s sought at %.1f ms, heard at %.1f ms\n",
                   scheduled ? "scheduled" : "poll", i, p.dilg, p.joined ? " (joined)" : "",
                   p.scheduled ? " (scheduled)" : "", Ms(p.seek - origin), toMs(p.heard));
    if (!p.joined && !p.scheduled) fig.startErr.push_back(toMs(p.heard - k0));
  }
  const size_t listened = playings.size() - kClicks;
  for (size_t i = 0; i < listened; ++i) {
    const SPlaying& p = playings[i];
    if (p.heard < 0) continue;
    const auto& dl = mtrl.dilgs[p.dilg];
    const int64_t len = int64_t{dl.endMs - dl.beginMs} * kRate / 1000;
    const int64_t endAt = p.heard + len;
    const bool runsOn = i + 1 < listened && playings[i + 1].joined;
    if (runsOn) {
      const SPlaying& next = playings[i + 1];
      if (next.heard >= 0) {
        const double material = mtrl.dilgs[next.dilg].beginMs - dl.endMs;
        fig.joinErr.push_back(std::fabs(toMs(next.heard - endAt) - material - kIntervalMs));
      }
      continue;
    }
    // Sound past the end: the last sample above the noise floor in the next 300 ms.
    int64_t last = endAt;
    for (int64_t k = endAt; k < std::min<int64_t>(endAt + kRate * 3 / 10, rec.size()); ++k)
      if (std::abs(rec[k]) > 64) last = k + 1;
    fig.overrun.push_back(toMs(last - endAt));
    if (i + 1 < listened && playings[i + 1].dilg == p.dilg && !playings[i + 1].joined &&
        playings[i + 1].heard >= 0)
      fig.pauseErr.push_back(std::fabs(toMs(playings[i + 1].heard - endAt) - kIntervalMs));
  }
  return fig;
}

void Print(const char* prefix, const SFigures& f) {
  auto worst = [](const std::vector<double>& v) {
    return v.empty() ? NAN : *std::max_element(v.begin(), v.end());
  };
  std::printf("modes_%splayings_found: %d count\n", prefix, f.found);
  std::printf("modes_%sstart_error_median_ms: %.1f ms\n", prefix, Percentile(f.startErr, 0.5));
  std::printf("modes_%sstart_error_p95_ms: %.1f ms\n", prefix, Percentile(f.startErr, 0.95));
  std::printf("modes_%send_overrun_p95_ms: %.1f ms\n", prefix, Percentile(f.overrun, 0.95));
  std::printf("modes_%sjoin_gap_error_ms: %.1f ms\n", prefix, worst(f.joinErr));
  std::printf("modes_%spause_error_median_ms: %.1f ms\n", prefix, Percentile(f.pauseErr, 0.5));
  std::printf("modes_%spause_error_p95_ms: %.1f ms\n", prefix, Percentile(f.pauseErr, 0.95));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_modes APP_DIR SPEECH.ogg [--only scheduled|poll]\n");
    return 2;
  }
  const QString only = argc >= 5 && QByteArray(argv[3]) == "--only" ? QString(argv[4]) : QString();
  const QString appDir = QString::fromLocal8Bit(argv[1]);
  const QString speechPath = QString::fromLocal8Bit(argv[2]);
  if (CAudioDllWrapper::Initialize(appDir + "/Quorvel.so") != 0) {
    std::fprintf(stderr, "cannot load or start the sound library\n");
    return 1;
  }
  const auto* intf = CAudioDllWrapper::Intf();
  NmDll::NmAudioDll::IAudioProvider* provider = intf->CreateAudioProvider();
  if (provider->OpenFile(argv[2]) != 0) return 1;
  const std::vector<int16_t> speech = NmBenchMeasure::DecodeAll(provider);
  provider->Release(1);
  const int lengthMs = static_cast<int>(speech.size() * 1000 / kRate);

  // Dialogues over the speech; every third one is followed by a dialogue
  // 300 ms after it, which the machine joins to it.
  NmPlayCtrlTest::CFakeMtrl mtrl;
  const int step = (lengthMs - 600) / kDialogues;
  for (int i = 0; i < kDialogues; ++i) {
    const int b = 300 + i * step;
    mtrl.dilgs.push_back({b, b + step - (i % 3 == 0 ? kJoinGapMs : kGapMs)});
  }
  mtrl.durMs = lengthMs;
  mtrl.prgps.push_back({0, lengthMs, 0, kDialogues - 1});

  bool allFound = true;
  SFigures sched, poll;
  if (only != "poll") {
    sched = RunListening(intf, speechPath, speech, mtrl, true);
    allFound = allFound && sched.found == sched.playings && sched.playings > 0;
  }
  if (only != "scheduled") {
    poll = RunListening(intf, speechPath, speech, mtrl, false);
    allFound = allFound && poll.found == poll.playings && poll.playings > 0;
  }

  // Imitation: the recorder runs R + 692 ms, R = trunc(1.2 x range).
  std::vector<double> imitErr;
  {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    NmSettingPlayCtrl::CSettingPlayCtrlDilg imitCtrl(1, 0);
    NmPlaySound::TPlaySoundImitateV2 w;
    w.resize(760, 320);
    w.show();
    w.iSetPlayCtrl(&imitCtrl);
    int ended = 0;
    QObject::connect(&w, &NmPlaySound::TPlaySoundImitateV2::sigPlayEnded, [&] {
      ++ended;
      loop.quit();
    });
    if (w.iInitialize() != 0 || w.iOpenFile(speechPath) != 0) return 1;
    for (int i = 0; i < kImitations; ++i) {
      const auto& dl = mtrl.dilgs[i * 3 + 1];
      const int before = ended;
      w.iPlay(dl.beginMs, dl.endMs);
      deadline.start(20000);
      loop.exec();
      deadline.stop();
      if (ended == before) {
        std::fprintf(stderr, "imitation %d: no end\n", i);
        continue;
      }
      const int r = (dl.endMs - dl.beginMs) * 12 / 10;
      const int64_t ms = w.RecWave()->Player().Data()->GetStored() / 2 * 1000 / kRate;
      imitErr.push_back(std::fabs(double(ms) - (r + 692)));
    }
    w.iTerminate();
  }
  CAudioDllWrapper::Uninitialize();

  if (only != "poll") Print("", sched);
  if (only != "scheduled") Print("poll_", poll);
  std::printf("modes_imitate_record_error_median_ms: %.1f ms\n", Percentile(imitErr, 0.5));
  return allFound ? 0 : 1;
}
