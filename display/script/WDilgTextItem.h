#pragma once
// Text dialogue items: one blank and the dialogue's line in "Times New Roman"
// 14 points, wrapped to the available width, with the pointing-hand cursor.
// The time variant is black or blue when highlighted; the dialogue variant
// takes the difficulty colour of the dialogue's mark.

#include "display/script/WDilgItemBase.h"
#include "widgets/WGraphicsTextItem.h"

namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn {

class WDilgTextItemBase : public UIBase::WGraphicsTextItem, public WDilgItemBase {
 public:
  explicit WDilgTextItemBase(const SDilgItemSrc& src);
};

class WDilgTextItemTime : public WDilgTextItemBase, public IDilgItemTimeBase {
 public:
  explicit WDilgTextItemTime(const SDilgItemSrc& src) : WDilgTextItemBase(src) {}
  void SetHighlighted(bool on) override;
};

class WDilgTextItemDilg : public WDilgTextItemBase, public IDilgItemDiffBase {
 public:
  explicit WDilgTextItemDilg(const SDilgItemSrc& src);
  void RefreshDiffColor() override;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn
