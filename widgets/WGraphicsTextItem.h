#pragma once
// Text items for graphics scenes whose shape follows their text lines: a click
// beside a short line falls through to what lies under the item.
// Threads: event thread only (like every graphics item).

#include <QGraphicsTextItem>
#include <QPainterPath>
#include <QPointer>

class QTextDocument;

namespace UIBase {

class WGraphicsTextItem : public QGraphicsTextItem {
  Q_OBJECT
 public:
  explicit WGraphicsTextItem(QGraphicsItem* parent = nullptr);
  WGraphicsTextItem(const QString& text, QGraphicsItem* parent = nullptr);

  // The union of the line rectangles (at least 5 x 2 pixels each), cached until
  // the text or its layout changes.
  QPainterPath shape() const override;
  bool contains(const QPointF& point) const override;

 protected:
  // Drops the cached shape (and what derived items cache) when the document,
  // its text or its layout changed since the last call; true when it did.
  bool CheckDocument() const;
  virtual void InvalidateCache();

 private:
  void Watch(QTextDocument* doc) const;

  mutable QPointer<QTextDocument> m_Doc;
  mutable QMetaObject::Connection m_TextConn, m_LayoutConn;
  mutable QPainterPath m_Shape;
  mutable bool m_ShapeValid = false;
};

}  // namespace UIBase
