#pragma once
// The difficulty column of the dialogue variant: each row shows the dialogue's
// mark of the view's difficulty set in the mark's colour. A click on a row
// opens a menu of the levels with the current mark ticked; choosing another
// stores it in the history and emits sigSetDiff.

#include "display/script/WDrawLabelBase.h"

class QMenu;

namespace UIDrawMtrl::UiDrawLabel {

class WDrawLabelDiff : public WDrawLabelBase {
  Q_OBJECT
 public:
  explicit WDrawLabelDiff(QWidget* parent = nullptr) : WDrawLabelBase(parent) {}
  void SetDiffKind(int diffKind) { mDiffKind = diffKind; }
  // The mark shown for dialogue i (at most the highest level).
  int ShownMark(int i) const;

 signals:
  void sigSetDiff(int a_DilgIndx);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int mDiffKind = 0;
};

}  // namespace UIDrawMtrl::UiDrawLabel
