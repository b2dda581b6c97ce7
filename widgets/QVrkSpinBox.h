#pragma once
// A spin box that reports the learner's input: every step (arrow buttons,
// wheel, Up and Down keys) and every digit typed emits sigUserAct. Other keys
// are left to the parent (hotkeys keep working while the box has the focus);
// keys with a modifier are marked ignored.
// Threads: event thread only.

#include <QSpinBox>

namespace UIBase {

class QVrkSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit QVrkSpinBox(QWidget* parent = nullptr);

  void stepBy(int steps) override;

 signals:
  void sigUserAct();

 protected:
  void keyPressEvent(QKeyEvent* ev) override;
};

}  // namespace UIBase
