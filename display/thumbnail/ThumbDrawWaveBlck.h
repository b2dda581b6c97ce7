#pragma once
// The window part of the modification strips: the part of the material the
// waveform editor shows, overlaid in red, and the drag that scrolls it. The
// drag reports each move as the ms the window must scroll by; rounding never
// accumulates: the reports of one drag add up to the whole distance / s.
// Threads: event thread only (owned by a strip).

class QPainter;

namespace NmPlay::NmThumbnail {

class CThumbDrawWaveBlck {
 public:
  void SetWindow(int beginMs, int endMs);
  int BeginMs() const { return m_BeginMs; }
  int EndMs() const { return m_EndMs; }
  // The window's columns at scale: begin x s to end x s, both included; empty
  // (first > last) without a window.
  int FirstColumn(double scale) const;
  int LastColumn(double scale) const;
  bool Contains(int column, double scale) const;

  void Draw(QPainter& painter, int height, double scale) const;

  // Dragging: Start at a column, then Move answers the ms to scroll by since
  // the previous move, End stops.
  void StartDrag(int column);
  int MoveDrag(int column, double scale);
  void EndDrag() { m_Dragging = false; }
  bool IsDragging() const { return m_Dragging; }

 private:
  int m_BeginMs = -1, m_EndMs = -1;
  bool m_Dragging = false;
  int m_DragStart = 0;
  int m_ReportedMs = 0;
};

}  // namespace NmPlay::NmThumbnail
