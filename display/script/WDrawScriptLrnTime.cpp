/*
 * Time-mode learning column: creates timed text or picture items and highlights the drawn items of
 * the current dialogue while clearing every other one.
 */
#include "display/script/WDrawScriptLrnTime.h"

#include "display/script/WDilgPixmapItem.h"
#include "display/script/WDilgTextItem.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

using namespace UiDrawDilgItemLrn;

QGraphicsItem* WDrawScriptLrnTime::CreateItem(const SDilgItemSrc& src) {
  if (mKind == NmMtrlInfo::kDilgType_Bmp) return new WDilgPixmapItemTime(src);
  return new WDilgTextItemTime(src);
}

void WDrawScriptLrnTime::SetCurDilg(int i) {
  // The index is stored before the refresh so that the refresh uses it; -1 matches no item, so
  // every highlight is cleared.
  mCurDilg = i;
  RefreshCurDilg();
}

void WDrawScriptLrnTime::RefreshCurDilg() {
  const int cur = mCurDilg;
  ForEachItem([cur](QGraphicsItem* item) {
    auto* dilg = dynamic_cast<WDilgItemBase*>(item);
    auto* time = dynamic_cast<IDilgItemTimeBase*>(item);
    if (dilg && time) time->SetHighlighted(dilg->DilgIndex() == cur);
  });
}

}  // namespace UIDrawMtrl::UiDrawScriptLrn
