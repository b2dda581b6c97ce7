/*
 * Implements the modification scene's dialogue halves and connection arrows. Text and picture
 * halves inherit from CDilgItemBase and from a Qt item, and DilgHalf turns a scene item back into
 * its half by its type(). The mode passed to SetMode decides the interaction. A text half is
 * editable and focusable in mode 3 and selectable in mode 1. An arrow is selectable and shows the
 * move cursor in mode 2. An arrow recomputes its line and heads from its halves' scene rectangles
 * each time it paints, so it follows halves that have moved.
 */
#include "display/script/TDilgItemModi.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QTextCursor>
#include <QTextDocument>

#include "display/script/CModiSceneGeom.h"

namespace UIDrawMtrl::UiDrawScriptModi {

namespace {

// Half-transparent black rounded frame; save/restore keeps the caller's pen and brush for the
// item's own painting.
void PaintFrame(QPainter* painter, const QRectF& rect) {
  QPen pen(QColor(0, 0, 0, 128));
  pen.setWidth(1);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter->save();
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(rect, 2, 2);
  painter->restore();
}

}  // namespace

// Dispatches on type() before static_cast, because a scene item that is not one of the two half
// classes cannot be cast; the cast to CDilgItemBase also adjusts the pointer to that base.
CDilgItemBase* DilgHalf(QGraphicsItem* item) {
  if (!item) return nullptr;
  if (item->type() == TDilgItemText::Type) return static_cast<TDilgItemText*>(item);
  if (item->type() == TDilgItemPixmap::Type) return static_cast<TDilgItemPixmap*>(item);
  return nullptr;
}

TDilgItemText::TDilgItemText(int kind, QGraphicsItem* parent)
    : QGraphicsTextItem(parent), CDilgItemBase(kind, this) {
  // Every edit, including the one setPlainText makes, arrives at doc_contentsChanged.
  connect(document(), &QTextDocument::contentsChanged, this, &TDilgItemText::doc_contentsChanged);
}

// Mode 3 edits in place; mode 1 only selects; any other mode allows neither.
void TDilgItemText::SetMode(int mode) {
  CDilgItemBase::SetMode(mode);
  // The interaction flags first: they set or clear the focus flag themselves.
  if (mode == 3) {
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsFocusable, true);
  } else {
    // Focus is dropped before the text interaction is switched off, so no caret or edit session
    // stays on a half that can no longer be edited.
    if (hasFocus()) clearFocus();
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFlag(ItemIsSelectable, mode == 1);
    setFlag(ItemIsFocusable, false);
  }
}

void TDilgItemText::SetText(const QString& text) {
  CDilgItemBase::SetText(text);
  // The shown text carries a leading blank that mText does not; doc_contentsChanged strips it
  // again.
  setPlainText(QLatin1Char(' ') + text);
  // Set after setPlainText. On the first call the resulting contentsChanged is ignored. On later
  // calls it matches the mText just stored, so no signal fires.
  mReady = true;
}

void TDilgItemText::doc_contentsChanged() {
  if (!mReady) return;
  QString text = toPlainText();
  // Removes only the one blank added for display, so a learner's own leading spaces after it are
  // kept.
  if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
  // An identical text emits nothing, which filters out formatting-only document changes.
  if (text == mText) return;
  mText = text;
  emit sigTxtChanged(this);
}

void TDilgItemText::keyPressEvent(QKeyEvent* event) {
  if (mMode == 3) {
    QGraphicsTextItem::keyPressEvent(event);
  } else {
    // Outside editing the key goes on to the view, which handles the scroll and scene-mode keys.
    event->ignore();
  }
}

void TDilgItemText::focusOutEvent(QFocusEvent* event) {
  QGraphicsTextItem::focusOutEvent(event);
  if (mMode == 3) {
    // Leaving the editor clears the selection, so no highlighted run remains on an unfocused half.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
  }
}

void TDilgItemText::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  const QRectF r = boundingRect();
  // Width and height less one, so the one-pixel frame's right and bottom edges stay inside the
  // bounding rect.
  PaintFrame(painter, QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
  QGraphicsTextItem::paint(painter, option, widget);
}

TDilgItemPixmap::TDilgItemPixmap(int kind, const QPixmap& pixmap, QGraphicsItem* parent)
    : QGraphicsPixmapItem(pixmap, parent), CDilgItemBase(kind, this) {
  // Clicks hit anywhere in the picture's rectangle, transparent pixels included.
  setShapeMode(BoundingRectShape);
}

void TDilgItemPixmap::SetMode(int mode) {
  CDilgItemBase::SetMode(mode);
  setFlag(ItemIsSelectable, mode == 1);
  setFlag(ItemIsFocusable, mode == 3);
}

void TDilgItemPixmap::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  const QRectF r = boundingRect();
  PaintFrame(painter, QRectF(r.x() + 1, r.y() + 1, r.width() - 1, r.height() - 1));
  QGraphicsPixmapItem::paint(painter, option, widget);
}

TDilgItemArrow::TDilgItemArrow(CDilgItemBase* startItem, CDilgItemBase* endItem, QGraphicsItem* parent)
    : QGraphicsLineItem(parent), mStart(startItem), mEnd(endItem) {
  setFlag(ItemIsSelectable, true);
  setAcceptHoverEvents(true);
  setPen(QPen(mColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TDilgItemArrow::SetMode(int mode) {
  mMode = mode;
  // Arrows are selectable only in mode 2; leaving it also removes any move cursor that Hover set.
  setFlag(ItemIsSelectable, mode == 2);
  if (mode != 2 && mCursorSet) {
    unsetCursor();
    mCursorSet = false;
  }
}

// When the two halves collide, the arrow has no room between them and is neither positioned nor
// painted.
bool TDilgItemArrow::HalvesOverlap() const { return mStart->Item()->collidesWithItem(mEnd->Item()); }

void TDilgItemArrow::UpdatePosition() {
  const SArrowGeom geom =
      ArrowGeom(mEnd->Item()->sceneBoundingRect(), mStart->Item()->sceneBoundingRect(), HalvesOverlap());
  // An unshown geometry leaves the previous line and heads in place.
  if (!geom.shown) return;
  mHeads[0] = geom.heads[0];
  mHeads[1] = geom.heads[1];
  // Only a real change goes through setLine, which announces the geometry change to the scene;
  // repeated paints with the same places cost nothing.
  if (geom.line != line()) setLine(geom.line);  // prepares the geometry change
}

QRectF TDilgItemArrow::boundingRect() const { return ArrowBounds(line(), pen().widthF()); }

// Adds both heads to the hit shape, so a click on a head selects the arrow as well as a click on
// the line.
QPainterPath TDilgItemArrow::shape() const {
  QPainterPath path = QGraphicsLineItem::shape();
  path.addPolygon(mHeads[0]);
  path.addPolygon(mHeads[1]);
  return path;
}

void TDilgItemArrow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (HalvesOverlap()) return;
  // The position is refreshed on every paint, which keeps the arrow attached while its halves
  // move.
  UpdatePosition();
  painter->setPen(QPen(mColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->setBrush(mColor);
  painter->drawLine(line());
  painter->drawPolygon(mHeads[0]);
  painter->drawPolygon(mHeads[1]);
  // A selected arrow gets dashed copies 4 pixels below and above its line.
  if (isSelected()) {
    painter->setPen(QPen(mColor, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    QLineF copy = line();
    copy.translate(0, 4);
    painter->drawLine(copy);
    copy.translate(0, -8);
    painter->drawLine(copy);
  }
}

void TDilgItemArrow::Hover(const QPointF& pos) {
  if (mMode != 2) return;
  // The move cursor stands over the ends, where a drag moves the connection.
  const bool near = NearArrowEnd(line(), pos);
  if (near && !mCursorSet) {
    setCursor(Qt::SizeAllCursor);
    mCursorSet = true;
  } else if (!near && mCursorSet) {
    unsetCursor();
    mCursorSet = false;
  }
}

void TDilgItemArrow::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  Hover(event->pos());
  QGraphicsLineItem::hoverEnterEvent(event);
}

void TDilgItemArrow::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  Hover(event->pos());
  QGraphicsLineItem::hoverMoveEvent(event);
}

// The cursor is reset on leave even outside mode 2, since Hover only acts in mode 2.
void TDilgItemArrow::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  if (mCursorSet) {
    unsetCursor();
    mCursorSet = false;
  }
  QGraphicsLineItem::hoverLeaveEvent(event);
}

}  // namespace UIDrawMtrl::UiDrawScriptModi
