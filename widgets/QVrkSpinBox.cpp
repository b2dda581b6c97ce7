/*
 * Passes steps and digit keys on to QSpinBox and emits sigUserAct for each. A key with any
 * modifier other than the keypad one, and every other key, is left ignored so that the parent gets
 * it.
 */
#include "widgets/QVrkSpinBox.h"

#include <QKeyEvent>

namespace UIBase {

QVrkSpinBox::QVrkSpinBox(QWidget* parent) : QSpinBox(parent) {}

void QVrkSpinBox::stepBy(int steps) {
  QSpinBox::stepBy(steps);
  emit sigUserAct();
}

void QVrkSpinBox::keyPressEvent(QKeyEvent* ev) {
  if (ev->modifiers() & ~Qt::KeypadModifier) {
    ev->ignore();
    return;
  }
  const int key = ev->key();
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    QSpinBox::keyPressEvent(ev);  // steps through stepBy, which reports
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    QSpinBox::keyPressEvent(ev);
    emit sigUserAct();
  } else {
    ev->ignore();
  }
}

}  // namespace UIBase
