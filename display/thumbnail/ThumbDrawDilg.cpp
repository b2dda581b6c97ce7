/*
 * Classifies each pixel column of a strip against a list of dialogue ranges and paints the result.
 * Build first marks the columns each dialogue covers, then, if the subclass asks through
 * ClassifiesGaps, labels every other column by its place among the dialogues, then gives each
 * column its time. Columns and At read this table, and the two Draw overrides paint it. Until
 * Build runs, or after Clear, the table is empty, so At answers the default kCol_None entry.
 */
#include "display/thumbnail/ThumbDrawDilg.h"

#include <QPainter>
#include <cmath>

namespace NmPlay::NmThumbnail {

void CThumbDrawDilgBase::Clear() {
  m_Dilgs.clear();
  m_Cols.clear();
}

void CThumbDrawDilgBase::Build(const std::vector<SMsRange>& dilgs, int width, double scale) {
  m_Dilgs = dilgs;
  m_Cols.assign(static_cast<size_t>(qMax(0, width)), SThumbDilgCol());
  if (m_Cols.empty()) return;
  const int count = static_cast<int>(dilgs.size());
  for (int i = 0; i < count; ++i) {
    const double begin = dilgs[i].beginMs * scale;
    // Example: begin 1250 ms at scale 0.01 gives 12.5, so truncation yields column 12 and rounding
    // yields 13.
    int first = TruncatesBegin() ? static_cast<int>(begin) : static_cast<int>(std::lround(begin));
    first = ClampColumn(first, width);
    const int last = ClampColumn(ColumnOfMs(dilgs[i].endMs, scale), width);
    // Where dialogues overlap, the later one overwrites the earlier one's columns; a dialogue
    // whose last column is not past its first gets no columns.
    for (int x = first; x < last; ++x) m_Cols[x] = {kCol_InDilg, i, 0};
  }
  if (ClassifiesGaps()) {
    // firstIn and lastIn bound the span of dialogue columns; both stay -1 when no dialogue got a
    // column.
    int firstIn = -1, lastIn = -1;
    for (int x = 0; x < width; ++x)
      if (m_Cols[x].type == kCol_InDilg) {
        if (firstIn < 0) firstIn = x;
        lastIn = x;
      }
    int before = 0;  // the dialogue before the gap
    for (int x = 0; x < width; ++x) {
      SThumbDilgCol& c = m_Cols[x];
      // before follows the last dialogue column seen, so a gap after dialogue 2 carries index 2.
      // With no dialogue columns at all, every column becomes kCol_BeforeFirst.
      if (c.type == kCol_InDilg)
        before = c.index;
      else if (firstIn < 0 || x < firstIn)
        c = {kCol_BeforeFirst, 0, 0};
      else if (x > lastIn)
        c = {kCol_AfterLast, count - 1, 0};
      else
        c = {kCol_AfterDilg, before, 0};
    }
  }
  // Every column gets its time, including kCol_None columns on strips that do not classify gaps.
  for (int x = 0; x < width; ++x) m_Cols[x].ms = MsOfColumn(x, scale);
}

SThumbDilgCol CThumbDrawDilgBase::At(int column) const {
  if (column < 0 || column >= static_cast<int>(m_Cols.size())) return SThumbDilgCol();
  return m_Cols[column];
}

void CThumbDrawDilgLrn::Draw(QPainter& painter, int height) const {
  // Every column is painted over the full height, so this part hides the background completely.
  const QColor inDilg(173, 207, 232), other(211, 211, 211);
  const std::vector<SThumbDilgCol>& cols = Columns();
  for (int x = 0; x < static_cast<int>(cols.size()); ++x)
    painter.fillRect(x, 0, 1, height, cols[x].type == kCol_InDilg ? inDilg : other);
}

void CThumbDrawDilgModi::Draw(QPainter& painter, int height) const {
  const QColor inDilg(73, 40, 111);
  const std::vector<SThumbDilgCol>& cols = Columns();
  const int top = height / 4, bottom = height * 3 / 4;
  for (int x = 0; x < static_cast<int>(cols.size()); ++x)
    if (cols[x].type == kCol_InDilg) painter.fillRect(x, top, 1, qMax(1, bottom - top), inDilg);
}

}  // namespace NmPlay::NmThumbnail
