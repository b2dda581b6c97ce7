#pragma once
// A horizontal slider (no focus of its own, no tracking) that tells the
// learner's moves from the program's: valueChanged is emitted only for values
// the user chose, never for SetValue. The learner's changes and clicks take
// the keyboard focus to this widget, so hotkeys reach its frame; SetValue
// leaves the focus where it is.
// Threads: event thread only.

#include <QWidget>

namespace UIBase {

class QVrkSlider;

class TVrkSlider : public QWidget {
  Q_OBJECT
 public:
  explicit TVrkSlider(QWidget* parent = nullptr);

  // Sets the value without valueChanged; the current value does nothing.
  void SetValue(int v);
  int GetValue() const;
  void SetOrientation(Qt::Orientation o);
  // The range becomes [a, max(a, maximum)].
  void SetMinimum(int a);
  // The range becomes [min(a, minimum), a].
  void SetMaximum(int a);

  QVrkSlider* Slider() const { return mSlider; }

 signals:
  void valueChanged(int value);

 private slots:
  void mSlider_valueChanged(int value);
  void mSlider_sigSliderClickedGetFocus();

 private:
  QVrkSlider* mSlider;
  bool m_SetByProgram = false;
};

}  // namespace UIBase
