// Figures of the play-control machines: the decision after a dialogue ended on
// a material of 5000 dialogues in 50 paragraphs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "playback/IPlayCtrlDilg.h"
#include "settings/CSettingPlayCtrl.h"

namespace {

constexpr int kDilgs = 5000;

struct SBigMtrl {
  SBigMtrl() {
    path = NmTestMtrl::MakeTextMtrl(dir.path(), "big", kDilgs, 50, "mha");
    mtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    opened = !path.isEmpty() && mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) == 0;
  }
  // Mark 5 on the dialogues every-th from first on, 1 on the others.
  void Mark(int first, int every) {
    for (int i = 0; i < kDilgs; ++i)
      mtrl->GetHist()->SetDilgHist(NmMtrlInfo::kHist_Ls, i, i >= first && (i - first) % every == 0 ? 5 : 1);
  }
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl;
  bool opened = false;
};

SBigMtrl& Big() {
  static SBigMtrl big;
  return big;
}

// Intensive listening with the scope "= 5", not in paragraph mode.
std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> MakeCtrl(NmSettingPlayCtrl::CSettingPlayCtrlDilg* setting) {
  setting->SetCmpRltn(2);
  setting->SetCmpNum(5);
  setting->SetPrgpMode(false);
  std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> ctrl(NmPlayCtrl::CreatePlayCtrlDilg(NmMtrlInfo::kHist_Ls));
  ctrl->iSetSetting(setting);
  ctrl->iAttachMtrl(Big().mtrl.get());
  ctrl->iInit();
  ctrl->iSeekToMtrlBegin(nullptr);
  return ctrl;
}

// One dialogue in a hundred in scope: each decision walks on to the next one
// (about a hundred marks read), the paragraph followed as it goes.
void BM_NextAfterPlayEnded(benchmark::State& state) {
  if (!Big().opened) {
    state.SkipWithError("material not made");
    return;
  }
  Big().Mark(50, 100);
  NmSettingPlayCtrl::CSettingPlayCtrlDilg setting(2, 1);
  std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> ctrl = MakeCtrl(&setting);
  NmPlayCtrl::SNxtOperDilg out;
  for (auto _ : state) {
    ctrl->iNextAfterPlayEnded(&out);
    if (out.Oper == NmPlayCtrl::IPlayCtrlDilg::kNxtOper_MtrlEnded) ctrl->iSeekToMtrlBegin(&out);
    benchmark::DoNotOptimize(out);
  }
}

// The slowest decision: only the first dialogue is in scope, so every decision
// reads every mark behind it before answering that the material ended.
void BM_NextAfterPlayEndedWorst(benchmark::State& state) {
  if (!Big().opened) {
    state.SkipWithError("material not made");
    return;
  }
  Big().Mark(0, kDilgs);
  NmSettingPlayCtrl::CSettingPlayCtrlDilg setting(2, 1);
  std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> ctrl = MakeCtrl(&setting);
  NmPlayCtrl::SNxtOperDilg out;
  for (auto _ : state) {
    ctrl->iNextAfterPlayEnded(&out);
    benchmark::DoNotOptimize(out);
  }
  if (out.Oper != NmPlayCtrl::IPlayCtrlDilg::kNxtOper_MtrlEnded) state.SkipWithError("unexpected decision");
}

}  // namespace

BENCHMARK(BM_NextAfterPlayEnded)
    ->Name("playctrl_next_after_play_ended_5000")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK(BM_NextAfterPlayEndedWorst)
    ->Name("playctrl_next_after_play_ended_5000_whole_scan")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
