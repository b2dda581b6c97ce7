/*
 * Implements the difficulty column. Each dialogue row is painted with its mark, clamped to the
 * highest level, in that level's colour. A click on a row opens a modal menu of exclusive level
 * choices. A different choice is written to the history for the column's mark type, the column
 * repaints, and sigSetDiff tells the view to recolour the dialogue.
 */
#include "display/script/WDrawLabelDiff.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "material/facade/IMtrlInfo.h"
#include "uibase/LevelColors.h"

namespace UIDrawMtrl::UiDrawLabel {

int WDrawLabelDiff::ShownMark(int i) const {
  if (!mMtrl || mDiffKind == 0) return 0;
  // Clamping keeps both the colour lookup and the ticked menu entry within the kLevelCount levels.
  return std::min(mMtrl->GetHist()->GetDilgHist(mDiffKind, i), NmApp::kLevelCount - 1);
}

void WDrawLabelDiff::paintEvent(QPaintEvent*) {
  // Nothing is painted for a closed material, even if entries from an earlier layout remain.
  if (!mMtrl || !mMtrl->IsOpened()) return;
  QPainter painter(this);
  painter.setFont(QFont(QStringLiteral("Times"), 14));
  for (const SLabelEntry& e : mEntries) {
    if (e.type != kEntry_Dilg) continue;
    const int mark = ShownMark(e.index);
    painter.setPen(NmApp::GetLevelColor(mark));
    painter.drawText(QRect(0, e.top, width(), e.bottom - e.top), Qt::AlignCenter,
                     QString::asprintf("%d", mark));
  }
}

void WDrawLabelDiff::mouseReleaseEvent(QMouseEvent* event) {
  WDrawLabelBase::mouseReleaseEvent(event);
  const int i = DilgAt(event->position().toPoint().y());
  // Without a mark type (0) there is nothing to set, so no menu opens.
  if (i < 0 || !mMtrl || !mMtrl->IsOpened() || mDiffKind == 0) return;
  const int current = ShownMark(i);
  QMenu menu(this);
  // The group makes the level checks mutually exclusive.
  QActionGroup group(&menu);
  for (int level = 0; level < NmApp::kLevelCount; ++level) {
    QAction* action = menu.addAction(QString::number(level));
    action->setCheckable(true);
    action->setChecked(level == current);
    action->setData(level);
    group.addAction(action);
  }
  QAction* chosen = nullptr;
  // exec blocks until the menu closes; the lambda records the action that was triggered.
  connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* action) { chosen = action; });
  menu.exec(event->globalPosition().toPoint());
  // A menu dismissed without a choice leaves chosen null.
  if (!chosen) return;
  const int level = chosen->data().toInt();
  if (level == current) return;
  // Store first, then repaint and notify, so receivers of sigSetDiff already read the new mark.
  mMtrl->GetHist()->SetDilgHist(mDiffKind, i, level);
  update();
  emit sigSetDiff(i);
}

}  // namespace UIDrawMtrl::UiDrawLabel
