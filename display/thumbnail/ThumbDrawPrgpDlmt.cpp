/*
 * Turns delimiter times into columns and paints them. The Modi subclass also builds a per-column
 * hit table that the paragraph strip's mouse handlers read through HitAt. SetSelected only flags
 * the entries of that table, so it has an effect only after Build; Clear empties the table again.
 */
#include "display/thumbnail/ThumbDrawPrgpDlmt.h"

#include <QPainter>

namespace NmPlay::NmThumbnail {

void CThumbDrawPrgpDlmtBase::Build(const std::vector<int>& dlmtMs, int width, double scale) {
  m_Width = qMax(0, width);
  m_Dlmts.clear();
  if (m_Width == 0) return;
  for (int p = 0; p < static_cast<int>(dlmtMs.size()); ++p)
    m_Dlmts.push_back({p, dlmtMs[p], ClampColumn(ColumnOfMs(dlmtMs[p], scale), m_Width)});
}

void CThumbDrawPrgpDlmtBase::Clear() {
  m_Width = 0;
  m_Dlmts.clear();
}

void CThumbDrawPrgpDlmtBase::Draw(QPainter& painter, int height, int selectedPrgp) const {
  const QColor normal(73, 140, 211), selected(255, 0, 255);
  for (const SThumbDlmt& d : m_Dlmts) {
    const QColor& color = d.prgp == selectedPrgp ? selected : normal;
    painter.fillRect(d.column, 0, 2, height, color);
    // The mark spans from 2 columns left of the delimiter to 3 columns right of it; for height 16
    // it covers rows 13 and 14.
    painter.fillRect(d.column - 2, height - 3, 6, 2, color);
  }
}

void CThumbDrawPrgpDlmtModi::Build(const std::vector<int>& dlmtMs, int width, double scale) {
  CThumbDrawPrgpDlmtBase::Build(dlmtMs, width, scale);
  // m_Width comes from the base Build, so a zero or negative width leaves the table empty.
  m_Hits.assign(static_cast<size_t>(m_Width), SThumbDlmtHit());
  // Places for new delimiters: the paragraph before a time is the number of
  // delimiters before it, less one.
  size_t before = 0;
  for (int x = 0; x < m_Width; ++x) {
    const int ms = MsOfColumn(x, scale);
    while (before < dlmtMs.size() && dlmtMs[before] < ms) ++before;
    m_Hits[x] = {2, static_cast<int>(before) - 1, ms, false};
  }
  // Delimiter columns overwrite the place entries over the 2 columns the delimiter is drawn on,
  // clipped at the strip's right edge.
  for (const SThumbDlmt& d : Dlmts())
    for (int x = d.column; x < qMin(d.column + 2, m_Width); ++x) m_Hits[x] = {1, d.prgp, d.ms, false};
}

void CThumbDrawPrgpDlmtModi::Clear() {
  CThumbDrawPrgpDlmtBase::Clear();
  m_Hits.clear();
}

void CThumbDrawPrgpDlmtModi::SetSelected(int prgp) {
  // This clears the flag on every other entry.
  for (SThumbDlmtHit& h : m_Hits) h.selected = h.type == 1 && h.prgp == prgp;
}

SThumbDlmtHit CThumbDrawPrgpDlmtModi::HitAt(int column) const {
  if (column < 0 || column >= static_cast<int>(m_Hits.size())) return SThumbDlmtHit();
  return m_Hits[column];
}

}  // namespace NmPlay::NmThumbnail
