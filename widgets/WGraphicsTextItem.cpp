/*
 * Builds the item's shape from the line rectangles that CCalcBoundingRects finds inside the
 * bounding rectangle, and caches it. Watch links the document's text and layout changes to
 * InvalidateCache. CheckDocument, called first by shape, watches again when the item's document is
 * no longer the one being watched.
 */
#include "widgets/WGraphicsTextItem.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include "widgets/internal/CalcBoundingRects.h"

namespace UIBase {

namespace {

// Half the item font's size: the room a line's last character may take beyond
// the place where hit tests stop finding the line's end.
qreal ShapeMargin(const QFont& font) {
  // Integer halving: 10 points give 5, 12 pixels give 6, and a font with neither size set gets 5.
  if (font.pointSize() > 0) return (font.pointSize() + 1) / 2;
  if (font.pixelSize() > 0) return (font.pixelSize() + 1) / 2;
  return 5;
}

}  // namespace

WGraphicsTextItem::WGraphicsTextItem(QGraphicsItem* parent) : QGraphicsTextItem(parent) {}

WGraphicsTextItem::WGraphicsTextItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsTextItem(text, parent) {}

void WGraphicsTextItem::Watch(QTextDocument* doc) const {
  // Connections need a non-const receiver; the watched state itself is mutable.
  auto* self = const_cast<WGraphicsTextItem*>(this);
  QObject::disconnect(m_TextConn);
  QObject::disconnect(m_LayoutConn);
  m_Doc = doc;
  if (!doc) return;
  m_TextConn = connect(doc, &QTextDocument::contentsChanged, self, &WGraphicsTextItem::InvalidateCache);
  m_LayoutConn = connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, self,
                         &WGraphicsTextItem::InvalidateCache);
}

bool WGraphicsTextItem::CheckDocument() const {
  if (m_Doc == document()) return false;
  Watch(document());
  const_cast<WGraphicsTextItem*>(this)->InvalidateCache();
  return true;
}

void WGraphicsTextItem::InvalidateCache() {
  m_ShapeValid = false;
  m_Shape = QPainterPath();
}

QPainterPath WGraphicsTextItem::shape() const {
  CheckDocument();
  if (m_ShapeValid) return m_Shape;
  QPainterPath path;
  // Winding fill, so that overlapping line rectangles join into one area.
  path.setFillRule(Qt::WindingFill);
  QTextDocument* doc = document();
  if (doc) {
    // Probes within boundingRect(), which a derived class may narrow.
    NmGraphics::CCalcBoundingRects lines(doc->documentLayout(), boundingRect(), ShapeMargin(font()));
    for (const QRectF& r : lines.Rects())
      if (r.width() >= 5 && r.height() >= 2) path.addRect(r);
  }
  m_Shape = path;
  m_ShapeValid = true;
  return m_Shape;
}

bool WGraphicsTextItem::contains(const QPointF& point) const { return shape().contains(point); }

}  // namespace UIBase
