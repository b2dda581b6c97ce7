#pragma once
// The script column of the time-based mode: black lines, the current
// dialogue's in blue.

#include "display/script/WDrawScriptLrnBase.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

class WDrawScriptLrnTime : public WDrawScriptLrnBase {
  Q_OBJECT
 public:
  explicit WDrawScriptLrnTime(QWidget* parent = nullptr) : WDrawScriptLrnBase(parent) {}
  // Highlights the current dialogue (-1: none) among the drawn ones.
  void RefreshCurDilg() override;
  void SetCurDilg(int i) override;

 protected:
  QGraphicsItem* CreateItem(const UiDrawDilgItemLrn::SDilgItemSrc& src) override;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn
