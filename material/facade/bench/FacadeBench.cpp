// Figures of the material facade: opening and closing a large material with
// its history, a long merged edit undone, and locating play positions.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

constexpr int kDilgs = 5000;

// One material of 5000 dialogues in 50 paragraphs with a history file whose
// marks are all set, made once for the whole run.
struct SBigMtrl {
  SBigMtrl() {
    path = NmTestMtrl::MakeTextMtrl(dir.path(), "big", kDilgs, 50, "mha");
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
    mtrl->LoadFromMtrlFile(path, QFile::encodeName(path));
    for (int i = 0; i < kDilgs; ++i)
      for (int t = 1; t <= 5; ++t) mtrl->GetHist()->SetDilgHist(t, i, (i + t) % 6);
    mtrl->SaveMtrl();
  }
  QTemporaryDir dir;
  QString path;
};

const SBigMtrl& Big() {
  static const SBigMtrl big;
  return big;
}

void BM_OpenClose5000WithHistory(benchmark::State& state) {
  const QString path = Big().path;
  const QByteArray path8 = QFile::encodeName(path);
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  for (auto _ : state) {
    if (mtrl->LoadFromMtrlFile(path, path8) != 0) state.SkipWithError("open failed");
    mtrl->CloseMtrl();
  }
}
BENCHMARK(BM_OpenClose5000WithHistory)->Unit(benchmark::kMillisecond)->Repetitions(5);

// 10,000 changes that merge into one command, then undone: typing into one
// text, and dragging one dialogue's begin. Every time change rebuilds the
// paragraph-to-dialogue table of the whole material (state.range(0) dialogues).
void MergedEditsThenUndo(benchmark::State& state, bool times) {
  QTemporaryDir dir;
  const int count = static_cast<int>(state.range(0));
  const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "m", count, count / 100, "mha");
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  mtrl->LoadFromMtrlFile(path, QFile::encodeName(path));
  NmMtrlInfo::IMtrlInfoModify* modify = mtrl->GetModify();
  const int i = count / 2;
  const int begin = mtrl->GetFixed()->getDilgBeginMs(i);
  const QString text = QStringLiteral("typed text");
  for (auto _ : state) {
    for (int k = 0; k < 10000; ++k) {
      if (times) {
        modify->setDilgBeginMs(i, begin + 1 + k % 300);
      } else {
        modify->setDilgOrigTxt(i, text.left(k % 10));
      }
    }
    bool more = false;
    int ms = 0;
    modify->Undo(&more, &ms);
  }
  if (mtrl->GetFixed()->getDilgBeginMs(i) != begin ||
      mtrl->GetFixed()->getDilgOrigTxt(i) != QStringLiteral("O%1").arg(i))
    state.SkipWithError("undo did not restore");
}

void BM_MergedTextEdits10000ThenUndo(benchmark::State& state) { MergedEditsThenUndo(state, false); }
BENCHMARK(BM_MergedTextEdits10000ThenUndo)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MergedTimeEdits10000ThenUndo(benchmark::State& state) { MergedEditsThenUndo(state, true); }
BENCHMARK(BM_MergedTimeEdits10000ThenUndo)
    ->Arg(500)
    ->Arg(1500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// The play position moving forward in 20 ms steps, the last index as hint.
void BM_LocatePlayPosMovingHint(benchmark::State& state) {
  const QString path = Big().path;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  mtrl->LoadFromMtrlFile(path, QFile::encodeName(path));
  const NmMtrlInfo::IMtrlInfoFixed& fixed = *mtrl->GetFixed();
  const int end = 1000 + 1000 * kDilgs;
  int ms = 0;
  int hint = -1;
  for (auto _ : state) {
    const NmMtrlInfo::SLrnPlayPos pos = NmMtrlInfo::LocatePlayPos(ms, fixed, hint);
    hint = pos.index;
    ms += 20;
    if (ms > end) {
      ms = 0;
      hint = -1;
    }
    benchmark::DoNotOptimize(pos);
  }
}
BENCHMARK(BM_LocatePlayPosMovingHint)->Unit(benchmark::kNanosecond)->Repetitions(5);

}  // namespace
