/*
 * Shows the play position as the red line and reports clicked times. m_LastClickedMs suppresses a
 * repeated click on the same time until the play position moves elsewhere or a material is opened
 * again.
 */
#include "display/thumbnail/WThumbnailLrnTime.h"

#include <QMouseEvent>

namespace NmPlay::NmThumbnail {

WThumbnailLrnTime::WThumbnailLrnTime(QWidget* parent)
    : WThumbnailLrnBase(parent, std::make_unique<CThumbDrawDilgLrnTime>()) {}

void WThumbnailLrnTime::OnMtrlOpened() {
  // Cleared before the base redraw so the first click after opening always reports.
  m_LastClickedMs = -1;
  WThumbnailLrnBase::OnMtrlOpened();
}

void WThumbnailLrnTime::SetCurPosMs(int ms) {
  // Once playing has moved elsewhere, a click on the last place jumps back.
  if (ms != m_LastClickedMs) m_LastClickedMs = -1;
  m_CurPosMs = ms;
  Redraw(kRedraw_Items);
}

int WThumbnailLrnTime::CurItemColumn() const {
  // No position gives -1, which hides the red line.
  return m_CurPosMs < 0 ? -1 : ClampColumn(ColumnOfMs(m_CurPosMs, Scale()), StripWidth());
}

void WThumbnailLrnTime::mousePressEvent(QMouseEvent* ev) {
  if (ev->button() != Qt::LeftButton || !IsOpened()) return;
  const int x = ColumnAt(ev->position());
  // Clicks outside the strip's columns are ignored.
  if (x < 0 || x >= StripWidth()) return;
  const int ms = MsOfColumn(x, Scale());
  // Example: two clicks on the same column with no position change in between report only once; a
  // SetCurPosMs with another time clears the memory.
  if (ms == m_LastClickedMs) return;
  m_LastClickedMs = ms;
  emit sigThumbnailPosMsClicked(ms);
}

void WThumbnailLrnTime::mouseMoveEvent(QMouseEvent* ev) {
  const int x = ColumnAt(ev->position());
  ShowMouseMarker(IsOpened() && x >= 0 && x < StripWidth() ? x : -1);
}

}  // namespace NmPlay::NmThumbnail
