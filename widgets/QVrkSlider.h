#pragma once
// A slider that jumps to the clicked place: a press sets the value under the
// pointer at once (left button) and then behaves like a normal press, so the
// handle can be dragged on from there. Page step 0.
// Threads: event thread only.

#include <QSlider>

namespace UIBase {

class QVrkSlider : public QSlider {
  Q_OBJECT
 public:
  explicit QVrkSlider(QWidget* parent = nullptr);
  explicit QVrkSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The value under a point of the groove (5 pixels of border each side),
  // rounded and clamped to the range.
  int ValueAt(const QPoint& pos) const;

 signals:
  // Every mouse press, before the value changes: owners take the focus.
  void sigSliderClickedGetFocus();

 protected:
  void mousePressEvent(QMouseEvent* ev) override;
};

}  // namespace UIBase
