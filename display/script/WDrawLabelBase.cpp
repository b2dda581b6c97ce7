/*
 * Implements the shared behaviour of the side columns. The column keeps a copy of the last
 * layout's entries and repaints when they change. It looks up which dialogue row holds a y
 * coordinate, and it shows the pointing-hand cursor over those rows as the mouse moves.
 */
#include "display/script/WDrawLabelBase.h"

#include <QMouseEvent>

namespace UIDrawMtrl::UiDrawLabel {

// Tracking delivers mouse moves without a pressed button, so the cursor can change on hover.
WDrawLabelBase::WDrawLabelBase(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void WDrawLabelBase::SetEntries(const std::vector<SLabelEntry>& entries) {
  mEntries = entries;
  update();
}

int WDrawLabelBase::DilgAt(int y) const {
  for (const SLabelEntry& e : mEntries) {
    // Bounds are strict: a y exactly on a row's top or bottom edge hits no row, and the first
    // matching entry wins.
    if (e.type == kEntry_Dilg && e.top < y && y < e.bottom) return e.index;
  }
  return -1;
}

void WDrawLabelBase::mouseMoveEvent(QMouseEvent* event) {
  setCursor(DilgAt(event->position().toPoint().y()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

}  // namespace UIDrawMtrl::UiDrawLabel
