#pragma once
// The script column of the dialogue-based modes: lines coloured by the
// difficulty mark of the view's difficulty set (0: black).

#include "display/script/WDrawScriptLrnBase.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

class WDrawScriptLrnDilg : public WDrawScriptLrnBase {
  Q_OBJECT
 public:
  explicit WDrawScriptLrnDilg(QWidget* parent = nullptr) : WDrawScriptLrnBase(parent) {}
  void RefreshCurDilg() override {}
  void SetDiffKind(int diffKind) { mDiffKind = diffKind; }
  // Recolours dialogue i when it is drawn.
  void RefreshDiff(int i);

 protected:
  QGraphicsItem* CreateItem(const UiDrawDilgItemLrn::SDilgItemSrc& src) override;

 private:
  int mDiffKind = 0;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn
