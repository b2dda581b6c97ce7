/*
 * Wires the dialogue-mode learning view: a difficulty column and two dialogue script views that
 * all share one difficulty kind. The current dialogue is clamped, scrolled into sight, and shown
 * both in the shown views and in the position column. A difficulty change reported by the column
 * refreshes that dialogue in the shown views.
 */
#include "display/script/WDrawMtrlLrnDilg.h"

#include <algorithm>

#include "display/script/WDrawLabelDiff.h"
#include "display/script/WDrawLabelLrnPos.h"
#include "display/script/WDrawScriptLrnDilg.h"
#include "material/facade/LrnPlayPos.h"

namespace UIDrawMtrl {

WDrawMtrlLrnDilg::WDrawMtrlLrnDilg(int diffKind, QWidget* parent)
    : WDrawMtrlLrnBase(parent, new UiDrawLabel::WDrawLabelDiff, new UiDrawScriptLrn::WDrawScriptLrnDilg,
                       new UiDrawScriptLrn::WDrawScriptLrnDilg) {
  DiffLabel()->SetDiffKind(diffKind);
  View(0)->SetDiffKind(diffKind);
  View(1)->SetDiffKind(diffKind);
  connect(DiffLabel(), &UiDrawLabel::WDrawLabelDiff::sigSetDiff, this,
          &WDrawMtrlLrnDilg::mDiffLabel_sigSetDiff);
}

UiDrawLabel::WDrawLabelDiff* WDrawMtrlLrnDilg::DiffLabel() const {
  // The static_cast holds because the constructor passes a WDrawLabelDiff and a WDrawScriptLrnDilg
  // for each view.
  return static_cast<UiDrawLabel::WDrawLabelDiff*>(mDiffLabel);
}

UiDrawScriptLrn::WDrawScriptLrnDilg* WDrawMtrlLrnDilg::View(int k) const {
  return static_cast<UiDrawScriptLrn::WDrawScriptLrnDilg*>(mViews[k]);
}

void WDrawMtrlLrnDilg::SetCurDilg(int i) {
  // With no dialogues nothing is marked. Otherwise i is clamped; for example, 12 with 10 dialogues
  // becomes 9.
  if (mLayout.DilgCount() <= 0) return;
  i = std::clamp(i, 0, mLayout.DilgCount() - 1);
  mLayout.EnsureVisible(i);
  for (int k = 0; k < 2; ++k) {
    if (Shown(k)) View(k)->SetCurDilg(i);
  }
  // An ms of -1 gives the position column only the dialogue and no time.
  mPosLabel->SetPos(NmMtrlInfo::kLrnPlayPos_InDilg, i, -1);
}

void WDrawMtrlLrnDilg::RefreshDiff(int i) {
  for (int k = 0; k < 2; ++k) {
    if (Shown(k)) View(k)->RefreshDiff(i);
  }
  mDiffLabel->update();
}

}  // namespace UIDrawMtrl
