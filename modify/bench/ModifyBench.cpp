// Figures of the modification mode on a 5000-dialogue material, through the
// dialogue page as the learner drives it: laying out a page of the scene,
// 1000 re-pairings (a connection deleted in the scene) followed by Undo of
// all of them, and Save after one change.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "display/script/TDilgItemModi.h"
#include "display/script/WDrawMtrlModify.h"
#include "display/script/WDrawScriptModi.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "modify/TLrnModeModiDilg.h"
#include "modify/TModeModiContainer.h"
#include "playback/testsupport/FakeFilePlayer.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"

namespace {

constexpr int kDilgs = 5000;

struct SMode {
  SMode() {
    NmApp::CHotkeyTable::Build();
    path = NmTestMtrl::MakeTextMtrl(dir.path(), "m", kDilgs, 50, "mha");
    mtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ok = !path.isEmpty() && mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) == 0;
    if (!ok) return;
    file.lengthMs = mtrl->GetFixed()->GetAudioDurMs();
    setting = NmSetting::CreateSetting();
    mode.SetFilePlayerFactory([this] { return &file; });
    mode.SetMtrl(mtrl.get());
    mode.SetSetting(setting.get());
    mode.resize(1100, 900);
    mode.show();
    mode.Activate();
  }
  ~SMode() {
    if (ok) mode.DeActivate();
  }
  UIDrawMtrl::WDrawMtrlModify* Panel() { return mode.DilgPage()->DrawView(); }

  QTemporaryDir dir;
  QString path;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl;
  std::unique_ptr<NmSetting::ISetting> setting;
  int now = 0;
  NmPlaySoundTest::CFakeFilePlayer file{now};
  NmLrnMode::TModeModiContainer mode;
  bool ok = false;
};

void modify_page_layout(benchmark::State& state) {
  SMode m;
  if (!m.ok) return state.SkipWithError("material not made");
  int first = 0;
  for (auto _ : state) {
    m.Panel()->LayoutFrom(first);
    first = (first + 37) % (kDilgs - 100);
  }
}
BENCHMARK(modify_page_layout)->Unit(benchmark::kMillisecond)->Repetitions(5);

// 1000 connections deleted one after the other in the scene, each splitting
// a dialogue (one undo step, the scene laid out again), then Undo 1000 times.
void modify_repair_1000_undo_all(benchmark::State& state) {
  SMode m;
  if (!m.ok) return state.SkipWithError("material not made");
  UIDrawMtrl::WDrawMtrlModify* panel = m.Panel();
  panel->BttnConnect()->click();
  for (auto _ : state) {
    for (int k = 0; k < 1000; ++k) {
      const int i = 2 * k;
      panel->ScrollToIndex(i);
      auto* half = panel->Scene()->Half(i, 1);
      auto* arrow = half ? half->Link() : nullptr;
      if (!arrow) return state.SkipWithError("no connection to delete");
      arrow->setSelected(true);
      panel->mBttnDelConnect_Clicked();
    }
    for (int k = 0; k < 1000; ++k) m.mode.DilgPage()->mBttnUndo_clicked();
  }
  if (m.mtrl->GetFixed()->GetDilgCount() != kDilgs) state.SkipWithError("undo did not restore the dialogues");
}
BENCHMARK(modify_repair_1000_undo_all)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The same 1000 re-pairings and their undo in the material's modification
// part alone (what a deleted connection does: the native line moves to a new
// dialogue with the same times, as one step), without the page's refreshes.
void modify_repair_1000_undo_all_layer(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "m", kDilgs, 50, "mha");
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  if (path.isEmpty() || mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0)
    return state.SkipWithError("material not made");
  NmMtrlInfo::IMtrlInfoFixed* f = mtrl->GetFixed();
  NmMtrlInfo::IMtrlInfoModify* m = mtrl->GetModify();
  for (auto _ : state) {
    for (int k = 0; k < 1000; ++k) {
      const int i = 2 * k;
      const QString tran = f->getDilgTranTxt(i);
      m->BeginCommand();
      m->InsertDialogue(i + 1, f->getDilgBeginMs(i), f->getDilgEndMs(i));
      m->setDilgTranTxt(i + 1, tran);
      m->setDilgTranTxt(i, QString());
      m->EndCommand();
    }
    bool more = true;
    int ms = -1;
    for (int k = 0; k < 1000; ++k) m->Undo(&more, &ms);
  }
  if (f->GetDilgCount() != kDilgs) state.SkipWithError("undo did not restore the dialogues");
}
BENCHMARK(modify_repair_1000_undo_all_layer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Save after one change of a dialogue's text.
void modify_save_after_one_change(benchmark::State& state) {
  SMode m;
  if (!m.ok) return state.SkipWithError("material not made");
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    m.mtrl->GetModify()->setDilgOrigTxt(100 + k % 1000, QStringLiteral("changed %1").arg(k));
    m.mode.DilgPage()->mDrawDilg_sigDilgTxtChanged(100 + k % 1000);
    ++k;
    state.ResumeTiming();
    m.mode.DilgPage()->mBttnSave_Clicked();
  }
  if (m.mode.DilgPage()->IsChanged()) state.SkipWithError("not saved");
}
BENCHMARK(modify_save_after_one_change)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
