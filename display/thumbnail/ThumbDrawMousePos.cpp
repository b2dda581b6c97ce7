/*
 * Paints the two markers and records the columns it painted them at. Callers can then compare a
 * new column with what is on screen before asking for a redraw.
 */
#include "display/thumbnail/ThumbDrawMousePos.h"

#include <QPainter>

namespace NmPlay::NmThumbnail {

void CThumbDrawMousePos::Reset() { m_Cur = m_Mouse = m_DrawnCur = m_DrawnMouse = -1; }

void CThumbDrawMousePos::Draw(QPainter& painter, int height) {
  if (m_Cur >= 0) painter.fillRect(m_Cur, 0, 2, height, Qt::red);
  if (m_Mouse >= 0) {
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(QLineF(m_Mouse + 0.5, 0, m_Mouse + 0.5, height));
    painter.restore();
  }
  m_DrawnCur = m_Cur;
  m_DrawnMouse = m_Mouse;
}

}  // namespace NmPlay::NmThumbnail
