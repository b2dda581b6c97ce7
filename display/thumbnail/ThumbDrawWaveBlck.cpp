/*
 * Holds the waveform editor's window as an ms range and converts it to columns only on demand, at
 * the scale passed in, so a new scale needs no rebuild. It paints the window translucently and
 * turns a drag into ms deltas; the call order is StartDrag, any number of MoveDrag, then EndDrag.
 */
#include "display/thumbnail/ThumbDrawWaveBlck.h"

#include <QPainter>
#include <cmath>

#include "display/thumbnail/ThumbColumns.h"

namespace NmPlay::NmThumbnail {

void CThumbDrawWaveBlck::SetWindow(int beginMs, int endMs) {
  m_BeginMs = beginMs;
  m_EndMs = endMs;
}

int CThumbDrawWaveBlck::FirstColumn(double scale) const {
  return m_BeginMs < 0 ? 0 : ColumnOfMs(m_BeginMs, scale);
}

int CThumbDrawWaveBlck::LastColumn(double scale) const {
  // Without a window (begin -1), or when end is before begin, last is -1 while first is at least
  // 0, so the range is empty.
  return m_BeginMs < 0 || m_EndMs < m_BeginMs ? -1 : ColumnOfMs(m_EndMs, scale);
}

bool CThumbDrawWaveBlck::Contains(int column, double scale) const {
  return column >= FirstColumn(scale) && column <= LastColumn(scale);
}

void CThumbDrawWaveBlck::Draw(QPainter& painter, int height, double scale) const {
  const int first = FirstColumn(scale), last = LastColumn(scale);
  if (first > last) return;
  painter.save();
  painter.setOpacity(0.3);
  painter.fillRect(first, 0, last - first + 1, height, Qt::red);
  painter.restore();
}

void CThumbDrawWaveBlck::StartDrag(int column) {
  m_Dragging = true;
  m_DragStart = column;
  // Reported ms restarts at 0 for each drag.
  m_ReportedMs = 0;
}

int CThumbDrawWaveBlck::MoveDrag(int column, double scale) {
  if (!m_Dragging) return 0;
  // The total is rounded from the drag start, not per step. Example at scale 0.03: one column
  // gives 33, then two columns give 67, reported as a diff of 34; 33 + 34 equals the rounded
  // two-column total.
  const int total = static_cast<int>(std::lround((column - m_DragStart) / scale));
  const int diff = total - m_ReportedMs;
  m_ReportedMs = total;
  return diff;
}

}  // namespace NmPlay::NmThumbnail
