/*
 * Narrows the normal bounding rectangle to the widest probed line plus 12 pixels and caches it
 * beside the shape; InvalidateCache drops both caches.
 */
#include "widgets/internal/WGraphicsTextItemCorrectBoundRect.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "widgets/internal/CalcBoundingRects.h"

namespace UIBase {

WGraphicsTextItemCorrectBoundRect::WGraphicsTextItemCorrectBoundRect(QGraphicsItem* parent)
    : WGraphicsTextItem(parent) {}

WGraphicsTextItemCorrectBoundRect::WGraphicsTextItemCorrectBoundRect(const QString& text,
                                                                     QGraphicsItem* parent)
    : WGraphicsTextItem(text, parent) {}

void WGraphicsTextItemCorrectBoundRect::InvalidateCache() {
  // The scene must be told of a geometry change before the rectangle it was last given changes, so
  // this is needed only when a cached rectangle was handed out.
  if (m_RectValid) prepareGeometryChange();
  m_RectValid = false;
  WGraphicsTextItem::InvalidateCache();
}

QRectF WGraphicsTextItemCorrectBoundRect::boundingRect() const {
  CheckDocument();
  if (m_RectValid) return m_Rect;
  QRectF rect = QGraphicsTextItem::boundingRect();
  QTextDocument* doc = document();
  if (doc) {
    qreal firstLineHeight = 0;
    const QTextLayout* layout = doc->firstBlock().layout();
    if (layout && layout->lineCount() > 0) firstLineHeight = layout->lineAt(0).height();
    // The margin is a third of the first line's height, rounded: a 15-pixel line gives (15 + 1.5)
    // / 3 = 5.5.
    NmGraphics::CCalcBoundingRects lines(doc->documentLayout(), rect, (firstLineHeight + 1.5) / 3);
    if (!lines.Rects().isEmpty()) {
      qreal right = lines.Rects().first().right();
      for (const QRectF& r : lines.Rects()) right = qMax(right, r.right());
      // This only ever narrows the rectangle. With an 800-pixel wrap and a widest line ending at
      // 60, the right edge becomes 72.
      if (right + 12 < rect.right()) rect.setRight(right + 12);
    }
  }
  m_Rect = rect;
  m_RectValid = true;
  return m_Rect;
}

}  // namespace UIBase
