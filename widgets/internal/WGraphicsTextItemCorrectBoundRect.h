#pragma once
// A text item whose bounding rectangle ends shortly after its widest line, so
// that a wide wrapping width leaves no empty area to the right of the text.
// Threads: event thread only.

#include "widgets/WGraphicsTextItem.h"

namespace UIBase {

class WGraphicsTextItemCorrectBoundRect : public WGraphicsTextItem {
  Q_OBJECT
 public:
  explicit WGraphicsTextItemCorrectBoundRect(QGraphicsItem* parent = nullptr);
  WGraphicsTextItemCorrectBoundRect(const QString& text, QGraphicsItem* parent = nullptr);

  // The normal rectangle, its width cut to the right edge of the widest line +
  // 12 pixels when that is narrower; cached like the shape.
  QRectF boundingRect() const override;

 protected:
  void InvalidateCache() override;

 private:
  mutable QRectF m_Rect;
  mutable bool m_RectValid = false;
};

}  // namespace UIBase
