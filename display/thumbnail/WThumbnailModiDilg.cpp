/*
 * Positions the red line at the middle of the active dialogue position and turns presses into new
 * active positions. A press inside the editor window starts a drag instead. Otherwise a dialogue
 * column yields that existing dialogue, and any other column yields its time, using the gap
 * classification of the dialogue part. Moves drive the drag, the cursor and the mouse marker.
 */
#include "display/thumbnail/WThumbnailModiDilg.h"

#include <QMouseEvent>

namespace NmPlay::NmThumbnail {

using NmGlblDef::NmModiDilg::ModiDilgExist;

WThumbnailModiDilg::WThumbnailModiDilg(QWidget* parent)
    : WThumbnailBase(parent, std::make_unique<CThumbDrawDilgModi>(), std::make_unique<CThumbDrawPrgpDlmt>()) {
}

void WThumbnailModiDilg::SetActvPos(const SActvModiDilgPos& pos) {
  m_ActvPos = pos;
  // Only the marker layer is redrawn, and only when the new column differs from the one on screen.
  if (CurItemColumn() != MarkerPart().DrawnCurColumn()) Redraw(kRedraw_Markers);
}

int WThumbnailModiDilg::CurItemColumn() const {
  if (m_ActvPos.beginMs < 0 || m_ActvPos.endMs < 0) return -1;
  // The sum is taken in 64 bits so large times cannot overflow; for example, 1000 and 3000 ms give
  // 2000.
  const int middle = static_cast<int>((static_cast<qint64>(m_ActvPos.beginMs) + m_ActvPos.endMs) / 2);
  return ClampColumn(ColumnOfMs(middle, Scale()), StripWidth());
}

void WThumbnailModiDilg::mousePressEvent(QMouseEvent* ev) {
  if (ev->button() != Qt::LeftButton || !IsOpened()) return;
  const int x = ColumnAt(ev->position());
  if (x < 0 || x >= StripWidth()) return;
  // The window takes precedence over picking a dialogue.
  if (InWindow(x)) {
    StartDrag(x);
    return;
  }
  const SThumbDilgCol col = DilgPart().At(x);
  SActvModiDilgPos pos;
  if (col.type == kCol_InDilg) {
    const SMsRange& d = DilgPart().Dilgs()[col.index];
    // An existing dialogue is reported with its full range.
    pos = {ModiDilgExist, col.index, d.beginMs, d.endMs};
  } else {
    // A column outside every dialogue's columns is a time, even where its
    // rounded time still falls inside a dialogue.
    pos = NmGlblDef::NmModiDilg::ActvModiDilgPosAt(col.ms, *Mtrl()->GetFixed(), col.index);
    pos.type = NmGlblDef::NmModiDilg::ModiDilgTimePos;
    // Whatever the lookup answered, the type and range are replaced by the column's time.
    pos.beginMs = pos.endMs = col.ms;
  }
  emit sigThumbnailModiDilgClicked(pos);
}

void WThumbnailModiDilg::mouseMoveEvent(QMouseEvent* ev) {
  const int x = ColumnAt(ev->position());
  // While dragging, moves go only to the drag.
  if (DragTo(x, ev->buttons())) return;
  const bool inWindow = InWindow(x);
  setCursor(inWindow ? Qt::SizeHorCursor : Qt::ArrowCursor);
  // The mouse marker is hidden inside the window.
  ShowMouseMarker(!inWindow && IsOpened() && x >= 0 && x < StripWidth() ? x : -1);
}

}  // namespace NmPlay::NmThumbnail
