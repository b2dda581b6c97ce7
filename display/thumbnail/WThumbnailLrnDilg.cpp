/*
 * Tracks a current dialogue index and places the red line and an arrow at that dialogue's begin.
 * The column is taken from the ranges stored by the dialogue part, so it is -1 until tables are
 * built. A left press on another dialogue column selects that dialogue; moves show a hand and the
 * marker only over dialogue columns.
 */
#include "display/thumbnail/WThumbnailLrnDilg.h"

#include <QMouseEvent>
#include <QPainter>

namespace NmPlay::NmThumbnail {

WThumbnailLrnDilg::WThumbnailLrnDilg(QWidget* parent)
    : WThumbnailLrnBase(parent, std::make_unique<CThumbDrawDilgLrnDilg>()) {}

void WThumbnailLrnDilg::SetCurDilg(int index) {
  m_CurDilg = index;
  // Items level, because the arrow is drawn in the items layer.
  Redraw(kRedraw_Items);
}

int WThumbnailLrnDilg::CurItemColumn() const {
  const std::vector<SMsRange>& dilgs = DilgPart().Dilgs();
  // After a close the stored ranges are empty, so any index answers -1 here.
  if (m_CurDilg < 0 || m_CurDilg >= static_cast<int>(dilgs.size())) return -1;
  return ClampColumn(ColumnOfMs(dilgs[m_CurDilg].beginMs, Scale()), StripWidth());
}

void WThumbnailLrnDilg::DrawItems(QPainter& painter) {
  const int x = CurItemColumn();
  if (x < 0) return;
  // A small arrow pointing down at the current dialogue's begin.
  const QPointF arrow[] = {{x - 3.0, 0}, {x + 5.0, 0}, {x + 1.0, 5}};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(49, 100, 92));
  painter.drawPolygon(arrow, 3);
  painter.restore();
}

void WThumbnailLrnDilg::mousePressEvent(QMouseEvent* ev) {
  if (ev->button() != Qt::LeftButton) return;
  // Focus is taken even when no material is open.
  setFocus(Qt::MouseFocusReason);
  if (!IsOpened()) return;
  const SThumbDilgCol col = DilgPart().At(ColumnAt(ev->position()));
  // This strip does not classify gaps, so non-dialogue columns are kCol_None and are ignored, as
  // is a click on the current dialogue.
  if (col.type != kCol_InDilg || col.index == m_CurDilg) return;
  // The signal goes out before the strip redraws with the new dialogue.
  emit sigThumbnailDilgIndxClicked(col.index);
  SetCurDilg(col.index);
}

void WThumbnailLrnDilg::mouseMoveEvent(QMouseEvent* ev) {
  const int x = ColumnAt(ev->position());
  const bool onDilg = IsOpened() && DilgPart().At(x).type == kCol_InDilg;
  setCursor(onDilg ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // The marker shows only over dialogue columns.
  ShowMouseMarker(onDilg ? x : -1);
}

}  // namespace NmPlay::NmThumbnail
