/*
 * Adds the editor window to the frame's item layer. SetWindow stores the range and redraws, and
 * DrawItems paints the window over the dialogues and delimiters. Subclass mouse handlers use
 * InWindow, StartDrag and DragTo, which forward to the window part and emit sigScrollBlck.
 */
#include "display/thumbnail/WThumbnailBase.h"

#include <QMouseEvent>

namespace NmPlay::NmThumbnail {

WThumbnailBase::WThumbnailBase(QWidget* parent, std::unique_ptr<CThumbDrawDilgBase> dilg,
                               std::unique_ptr<CThumbDrawPrgpDlmtBase> dlmt)
    : WThumbnailFrame(parent, QColor(211, 211, 211), std::move(dilg), std::move(dlmt)) {}

void WThumbnailBase::SetWindow(int beginMs, int endMs) {
  m_Window.SetWindow(beginMs, endMs);
  // Redraws from the items level because the window is painted in that layer.
  Redraw(kRedraw_Items);
}

void WThumbnailBase::DrawItems(QPainter& painter) { m_Window.Draw(painter, height(), Scale()); }

bool WThumbnailBase::DragTo(int column, Qt::MouseButtons buttons) {
  if (!m_Window.IsDragging()) return false;
  if (!(buttons & Qt::LeftButton)) {  // the release went elsewhere
    m_Window.EndDrag();
    return false;
  }
  const int diff = m_Window.MoveDrag(column, Scale());
  // A move that rounds to no change, such as one within the same column, emits nothing.
  if (diff != 0) emit sigScrollBlck(diff);
  return true;
}

void WThumbnailBase::mouseReleaseEvent(QMouseEvent* ev) {
  if (ev->button() == Qt::LeftButton) m_Window.EndDrag();
  // The frame's own release handling still runs after the drag ends.
  WThumbnailFrame::mouseReleaseEvent(ev);
}

}  // namespace NmPlay::NmThumbnail
