/*
 * Time-mode learning view with no difficulty column. SetCurPos clamps the dialogue and keeps it in
 * sight, and it passes the index to the shown views only while playback is inside a dialogue. It
 * always hands the type, index and time to the position column.
 */
#include "display/script/WDrawMtrlLrnTime.h"

#include <algorithm>

#include "display/script/WDrawLabelLrnPos.h"
#include "display/script/WDrawScriptLrnTime.h"
#include "material/facade/LrnPlayPos.h"

namespace UIDrawMtrl {

WDrawMtrlLrnTime::WDrawMtrlLrnTime(QWidget* parent)
    : WDrawMtrlLrnBase(parent, nullptr, new UiDrawScriptLrn::WDrawScriptLrnTime,
                       new UiDrawScriptLrn::WDrawScriptLrnTime) {}

void WDrawMtrlLrnTime::SetCurPos(int type, int i, int ms) {
  if (mLayout.DilgCount() <= 0) return;
  i = std::clamp(i, 0, mLayout.DilgCount() - 1);
  mLayout.EnsureVisible(i);
  for (int k = 0; k < 2; ++k) {
    // Any other position type passes -1 to the views instead of a dialogue index.
    if (Shown(k)) mViews[k]->SetCurDilg(type == NmMtrlInfo::kLrnPlayPos_InDilg ? i : -1);
  }
  mPosLabel->SetPos(type, i, ms);
}

}  // namespace UIDrawMtrl
