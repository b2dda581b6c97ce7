#pragma once
// The rectangles of the lines of a laid-out text, found by probing the layout
// with hit tests: used to give text items a shape that follows their lines
// instead of their whole bounding rectangle.

#include <QList>
#include <QRectF>

class QAbstractTextDocumentLayout;

namespace NmGraphics {

class CCalcBoundingRects {
 public:
  // Probes layout inside rect (layout coordinates). Each line's rectangle runs
  // from rect's left edge to the end of the line's text + margin, over the
  // pixel rows of the line.
  CCalcBoundingRects(const QAbstractTextDocumentLayout* layout, const QRectF& rect, qreal margin);

  const QList<QRectF>& Rects() const { return m_Rects; }

 private:
  // The smallest x in [left, right] whose hit at row y gives the same position
  // as the right edge: where the line's text ends.
  static qreal LineEnd(const QAbstractTextDocumentLayout* layout, qreal left, qreal right, qreal y);

  QList<QRectF> m_Rects;
};

}  // namespace NmGraphics
