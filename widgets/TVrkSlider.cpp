/*
 * Wraps a QVrkSlider that has no focus and no tracking, and forwards only the user's changes as
 * valueChanged. A flag raised around SetValue marks the program's changes, and the user's changes
 * and clicks move the focus here.
 */
#include "widgets/TVrkSlider.h"

#include <QHBoxLayout>

#include "widgets/QVrkSlider.h"

namespace UIBase {

TVrkSlider::TVrkSlider(QWidget* parent) : QWidget(parent), mSlider(new QVrkSlider(Qt::Horizontal, this)) {
  mSlider->setFocusPolicy(Qt::NoFocus);
  // Without tracking, a drag reports its value only when it is released.
  mSlider->setTracking(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mSlider);
  connect(mSlider, &QVrkSlider::valueChanged, this, &TVrkSlider::mSlider_valueChanged);
  connect(mSlider, &QVrkSlider::sigSliderClickedGetFocus, this,
          &TVrkSlider::mSlider_sigSliderClickedGetFocus);
}

void TVrkSlider::SetValue(int v) {
  if (v == mSlider->value()) return;
  m_SetByProgram = true;
  mSlider->setValue(v);
  m_SetByProgram = false;  // a value clamped to the current one emits nothing
}

int TVrkSlider::GetValue() const { return mSlider->value(); }

void TVrkSlider::SetOrientation(Qt::Orientation o) { mSlider->setOrientation(o); }

// For example, SetMinimum(150) on 0..99 gives 150..150: the maximum is raised so that the range
// stays valid.
void TVrkSlider::SetMinimum(int a) { mSlider->setRange(a, qMax(a, mSlider->maximum())); }

void TVrkSlider::SetMaximum(int a) { mSlider->setRange(qMin(a, mSlider->minimum()), a); }

void TVrkSlider::mSlider_valueChanged(int value) {
  const bool byProgram = m_SetByProgram;
  m_SetByProgram = false;
  if (byProgram) return;  // a playing frame moving its bar must not take the keyboard
  setFocus();
  emit valueChanged(value);
}

void TVrkSlider::mSlider_sigSliderClickedGetFocus() { setFocus(); }

}  // namespace UIBase
