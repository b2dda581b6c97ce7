// Loading a text material of 5000 dialogues, and saving it after one text
// change (rewrite, flush to disk and replace).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "material/MtrlInfoFixedV2.h"

namespace {

// At 1500 ms per dialogue, the audio lasts 7,500,000 ms.
constexpr int kDilgs = 5000;

// A text material like a two-hour film: 5000 dialogues with two lines each.
QString MakeMaterial(const QTemporaryDir& dir) {
  const QString path = dir.filePath("film.mf2");
  NmMtrlInfoV2::CMtrlInfoFixedCreateV2 fixed;
  fixed.CreateMtrl(path, 40, kDilgs, "ogg", NmMtrlInfoV2::kDilgType_Txt);
  fixed.SetAudioDurMs(kDilgs * 1500);
  // 40 paragraphs of 187500 ms cover the audio exactly, with 125 dialogues each. Since 187500 is a
  // multiple of 1500 and each dialogue lasts 1200 ms, no dialogue straddles a paragraph boundary.
  for (int p = 0; p < 40; ++p) fixed.setPrgpTimeRange(p, p * 187500, (p + 1) * 187500);
  auto& mgr = fixed.GetDilgMgrCreate();
  for (int i = 0; i < kDilgs; ++i) {
    mgr.setDilgBeginMs(i, i * 1500);
    mgr.setDilgEndMs(i, i * 1500 + 1200);
    mgr.setDilgOrigTxt(i, QString("Line %1 of what the actor says in the film, more or less.").arg(i));
    mgr.setDilgTranTxt(i, QString::fromUtf8("\xe7\xac\xac %1 \xe5\x8f\xa5\xe5\x8f\xb0\xe8\xaf\x8d").arg(i));
  }
  // The result is not checked; a failed save shows up as a failed load in the benchmarks.
  fixed.SaveToMtrlFixedFile();
  return path;
}

void BM_LoadTextMaterial5000(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = MakeMaterial(dir);
  // Each iteration loads the whole file into a fresh object.
  for (auto _ : state) {
    NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
    if (fixed.LoadFromFixedFile(path) != 0) state.SkipWithError("load failed");
    // Uses the load's result so it cannot be optimised away.
    benchmark::DoNotOptimize(fixed.GetDilgMgr()->GetDilgCount());
  }
}
BENCHMARK(BM_LoadTextMaterial5000)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_UpdateAfterOneTextChange(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = MakeMaterial(dir);
  NmMtrlInfoV2::CMtrlInfoFixedV2 fixed;
  if (fixed.LoadFromFixedFile(path) != 0) state.SkipWithError("load failed");
  int n = 0;
  for (auto _ : state) {
    // n % 10 makes each iteration's text differ from the previous one's.
    fixed.GetDilgMgr()->setDilgOrigTxt(2500, QString("Changed line %1").arg(n++ % 10));
    if (fixed.UpdateToMtrlFixedFile() != 0) state.SkipWithError("update failed");
  }
}
BENCHMARK(BM_UpdateAfterOneTextChange)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
