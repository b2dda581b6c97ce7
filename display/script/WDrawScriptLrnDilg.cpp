/*
 * Dialogue-mode learning column: each item it creates carries the column's difficulty set, and
 * RefreshDiff recolours the drawn items of one dialogue after its mark changes.
 */
#include "display/script/WDrawScriptLrnDilg.h"

#include "display/script/WDilgPixmapItem.h"
#include "display/script/WDilgTextItem.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

using namespace UiDrawDilgItemLrn;

QGraphicsItem* WDrawScriptLrnDilg::CreateItem(const SDilgItemSrc& src) {
  // Works on a copy so that the caller's source stays unchanged; picture materials get picture
  // items, and any other kind gets text items.
  SDilgItemSrc s = src;
  s.diffKind = mDiffKind;
  if (mKind == NmMtrlInfo::kDilgType_Bmp) return new WDilgPixmapItemDiff(s);
  return new WDilgTextItemDilg(s);
}

void WDrawScriptLrnDilg::RefreshDiff(int i) {
  // Dialogue i may have one drawn item, several or none; items that are not drawn take the colour
  // when they are next created.
  ForEachItem([i](QGraphicsItem* item) {
    auto* dilg = dynamic_cast<WDilgItemBase*>(item);
    auto* diff = dynamic_cast<IDilgItemDiffBase*>(item);
    if (dilg && diff && dilg->DilgIndex() == i) diff->RefreshDiffColor();
  });
}

}  // namespace UIDrawMtrl::UiDrawScriptLrn
