/*
 * A slider whose mouse press first emits the focus signal, then jumps to the value under the
 * pointer, then runs QSlider's own press handling.
 */
#include "widgets/QVrkSlider.h"

#include <QMouseEvent>
#include <cmath>

namespace UIBase {

// Page step 0 means the base class's groove-click paging adds nothing to the value that was just
// set.
QVrkSlider::QVrkSlider(QWidget* parent) : QSlider(parent) { setPageStep(0); }

QVrkSlider::QVrkSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  setPageStep(0);
}

int QVrkSlider::ValueAt(const QPoint& pos) const {
  const double span = static_cast<double>(maximum()) - minimum();
  double frac;
  if (orientation() == Qt::Horizontal) {
    const int len = width() - 10;
    // Width 110, range 0..100 and x = 55 give (55-5)/100 = 0.5, so the value is 50.
    frac = len > 0 ? (pos.x() - 5.0) / len : 0.0;
  } else {
    const int len = height() - 10;
    // The vertical axis is inverted: with height 110, y = 5 gives fraction 1 (maximum) and y = 105
    // gives 0 (minimum).
    frac = len > 0 ? (len - pos.y() + 5.0) / len : 0.0;
  }
  const double v = std::round(minimum() + span * frac);
  // Rounding may land outside the range when the click is on the border; this clamps it back.
  if (v <= minimum()) return minimum();
  if (v >= maximum()) return maximum();
  return static_cast<int>(v);
}

void QVrkSlider::mousePressEvent(QMouseEvent* ev) {
  emit sigSliderClickedGetFocus();
  if (ev->button() == Qt::LeftButton) setValue(ValueAt(ev->position().toPoint()));
  QSlider::mousePressEvent(ev);
}

}  // namespace UIBase
