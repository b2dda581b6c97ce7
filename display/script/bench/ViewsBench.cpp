// Figures of the learning script view: laying out one page of 30 dialogues
// (text, and subtitle pictures decoded and recoloured: with the columns'
// kept pictures, and cold, every picture decoded), and stepping the current
// dialogue through a 5000-dialogue material; and laying out a page of the
// modification scene of a 5000-dialogue material (text and pictures).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "display/script/WDrawMtrlLrnDilg.h"
#include "display/script/WDrawMtrlModify.h"
#include "display/script/WDrawScriptLrnBase.h"
#include "display/script/tests/ScriptFixture.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "settings/CSettingDrawDilg.h"
#include "uibase/LevelColors.h"

namespace {

constexpr int kPage = 30;

struct SView {
  explicit SView(const QString& path, int height) {
    NmApp::InitLevelColors(NmApp::kLevelCount);
    mtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ok = !path.isEmpty() && mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) == 0;
    for (int i = 0; ok && i < mtrl->GetFixed()->GetDilgCount(); ++i)
      mtrl->GetHist()->SetDilgHist(2, i, i % 6);
    view.resize(700, height);
    view.SetMtrl(mtrl.get());
    view.SetSetting(&setting);
    view.ReadSetting();
    view.OnMtrlOpened();
    view.show();
  }
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl;
  NmSetting::CSettingDrawDilg setting;
  UIDrawMtrl::WDrawMtrlLrnDilg view{2};
  bool ok = false;
};

void LayoutPage(benchmark::State& state, bool bitmap, bool cold = false) {
  QTemporaryDir dir;
  const QString path = bitmap ? NmTestScript::MakeBitmapMtrl(dir.path(), "b", 600, 20)
                              : NmTestMtrl::MakeTextMtrl(dir.path(), "t", 600, 20, "mha");
  SView v(path, bitmap ? 1520 : 1300);
  if (!v.ok) {
    state.SkipWithError("material not made");
    return;
  }
  int first = 0;
  for (auto _ : state) {
    if (cold) {
      v.view.ScriptView(1)->Clear();
      v.view.ScriptView(2)->Clear();
    }
    v.view.LayoutFrom(first);
    first = (first + 37) % 500;
  }
  if (v.view.Layout().Count() < kPage) state.SkipWithError("fewer than 30 dialogues on the page");
}

void views_layout_page_text(benchmark::State& state) { LayoutPage(state, false); }
void views_layout_page_bitmap(benchmark::State& state) { LayoutPage(state, true); }
void views_layout_page_bitmap_cold(benchmark::State& state) { LayoutPage(state, true, true); }
BENCHMARK(views_layout_page_text)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(views_layout_page_bitmap)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(views_layout_page_bitmap_cold)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Each iteration steps through all 5000 dialogues; its time is the median step.
void views_step_5000_median(benchmark::State& state) {
  QTemporaryDir dir;
  SView v(NmTestMtrl::MakeTextMtrl(dir.path(), "big", 5000, 50, "mha"), 700);
  if (!v.ok) {
    state.SkipWithError("material not made");
    return;
  }
  std::vector<double> steps(5000);
  QElapsedTimer timer;
  for (auto _ : state) {
    for (int i = 0; i < 5000; ++i) {
      timer.start();
      v.view.SetCurDilg(i);
      steps[i] = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    std::nth_element(steps.begin(), steps.begin() + 2500, steps.end());
    state.SetIterationTime(steps[2500]);
  }
}
BENCHMARK(views_step_5000_median)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// One page of the dialogue panel's scene, from a different first dialogue each
// time (pictures rendered once and kept, as when the learner scrolls back).
void ModiScenePage(benchmark::State& state, bool bitmap) {
  QTemporaryDir dir;
  const QString path = bitmap ? NmTestScript::MakeBitmapMtrl(dir.path(), "b", 5000, 50)
                              : NmTestMtrl::MakeTextMtrl(dir.path(), "t", 5000, 50, "mha");
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  if (path.isEmpty() || mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0) {
    state.SkipWithError("material not made");
    return;
  }
  UIDrawMtrl::WDrawMtrlModify panel;
  panel.resize(900, 1000);
  panel.SetMtrl(mtrl.get());
  panel.OnMtrlOpened();
  panel.show();
  int first = 0;
  for (auto _ : state) {
    panel.LayoutFrom(first);
    first = (first + 7) % 300;
  }
  if (panel.Layout().Count() < 5) state.SkipWithError("fewer than 5 dialogues on the page");
}

void modify_scene_page_text(benchmark::State& state) { ModiScenePage(state, false); }
void modify_scene_page_bitmap(benchmark::State& state) { ModiScenePage(state, true); }
BENCHMARK(modify_scene_page_text)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(modify_scene_page_bitmap)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
