/*
 * Splits a text layout's area into one rectangle per text line. A line is a run of pixel rows
 * whose left-edge hit test gives the same position. For each line, the rectangle runs from the
 * left edge to where the line's text ends, plus margin.
 */
#include "widgets/internal/CalcBoundingRects.h"

#include <QAbstractTextDocumentLayout>
#include <cmath>

namespace NmGraphics {

CCalcBoundingRects::CCalcBoundingRects(const QAbstractTextDocumentLayout* layout, const QRectF& rect,
                                       qreal margin) {
  // A null layout or an empty area yields no rectangles.
  if (!layout || rect.isEmpty()) return;
  const qreal left = rect.left();
  const int top = static_cast<int>(std::floor(rect.top()));
  const int bottom = static_cast<int>(std::ceil(rect.bottom()));  // exclusive
  auto flush = [&](int firstRow, int lastRow) {
    // The middle row is found by integer division: rows 10..19 probe row 14.
    const qreal mid = (firstRow + lastRow) / 2;
    const qreal end = LineEnd(layout, left, rect.right(), mid);
    m_Rects.append(QRectF(left, firstRow, end + margin - left, lastRow - firstRow + 1));
  };
  int lineStart = top;
  int prevHit = layout->hitTest(QPointF(left, top), Qt::FuzzyHit);
  for (int y = top + 1; y < bottom; ++y) {
    const int hit = layout->hitTest(QPointF(left, y), Qt::FuzzyHit);
    if (hit != prevHit) {
      // For example, if the hit changes at row 20 after starting at 10, rows 10..19 become one
      // rectangle 10 pixels high and row 20 starts the next.
      flush(lineStart, y - 1);
      lineStart = y;
      prevHit = hit;
    }
  }
  if (bottom > top) flush(lineStart, bottom - 1);
}

// Returns the smallest x, to within one pixel, whose hit position equals the one at the right
// edge. If the left edge already gives that position, the width is zero and only the margin
// remains.
qreal CCalcBoundingRects::LineEnd(const QAbstractTextDocumentLayout* layout, qreal left, qreal right,
                                  qreal y) {
  const int target = layout->hitTest(QPointF(right, y), Qt::FuzzyHit);
  if (layout->hitTest(QPointF(left, y), Qt::FuzzyHit) == target) return left;
  qreal lo = left, hi = right;  // hit(lo) != target, hit(hi) == target
  // Each probe halves the interval while keeping hit(lo) != target and hit(hi) == target. The mid
  // <= lo or mid >= hi check stops the loop once flooring can no longer split the interval.
  while (hi - lo > 1) {
    const qreal mid = std::floor((lo + hi) / 2);
    if (mid <= lo || mid >= hi) break;
    if (layout->hitTest(QPointF(mid, y), Qt::FuzzyHit) == target)
      hi = mid;
    else
      lo = mid;
  }
  return hi;
}

}  // namespace NmGraphics
