/*
 * Builds a mute button and a 0..255 slider, laid out vertically or side by side, and turns the
 * slider's changes and the button's clicks into sigVolumeChanged. A flag raised around SetVolume's
 * setValue lets the valueChanged slot drop the program's own changes. The mute state both silences
 * slider reports and keeps the slider disabled. Neither child takes the focus; the button's clicks
 * and the slider's clicks move it to this widget instead.
 */
#include "widgets/TSoundVolume.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QToolButton>

#include "foundation/base/AppFolders.h"
#include "widgets/ButtonIcon.h"
#include "widgets/QVrkSlider.h"

namespace UIBase {

namespace {
QString Text(const char* text) { return QCoreApplication::translate("TSoundVolume", text); }
}  // namespace

TSoundVolume::TSoundVolume(QWidget* parent, int kind, bool vertical)
    : QWidget(parent),
      mBttnVolume(new QToolButton(this)),
      mSliderVolume(new QVrkSlider(vertical ? Qt::Vertical : Qt::Horizontal, this)),
      m_Kind(kind) {
  mBttnVolume->setIcon(ButtonIcon(ImagePath(false)));
  mBttnVolume->setIconSize(QSize(20, 20));
  mBttnVolume->setToolTip(Text(QT_TRANSLATE_NOOP("TSoundVolume", "click to mute")));
  mBttnVolume->setFocusPolicy(Qt::NoFocus);

  // Ticks every 25 steps on both sides: ten intervals and a short one up to 255.
  mSliderVolume->setRange(0, 255);
  mSliderVolume->setTickPosition(QSlider::TicksBothSides);
  mSliderVolume->setTickInterval(25);
  mSliderVolume->setToolTip(Text(QT_TRANSLATE_NOOP("TSoundVolume", "change sound volume")));
  mSliderVolume->setFocusPolicy(Qt::NoFocus);

  auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mBttnVolume, 0, Qt::AlignCenter);
  layout->addWidget(mSliderVolume, 1, Qt::AlignCenter);

  connect(mSliderVolume, &QVrkSlider::valueChanged, this, &TSoundVolume::mSliderVolume_valueChanged);
  connect(mSliderVolume, &QVrkSlider::sigSliderClickedGetFocus, this,
          &TSoundVolume::mSliderVolume_sigSliderClickedGetFocus);
  connect(mBttnVolume, &QToolButton::clicked, this, &TSoundVolume::mBttnVolume_clicked);
}

QString TSoundVolume::ImagePath(bool muted) const {
  static const char* const names[2][2] = {{"common_sound.png", "common_soundoff.png"},
                                          {"common_micro.png", "common_microoff.png"}};
  // Rows pick the kind, and any kind other than kKind_Micro uses the sound pictures; columns pick
  // normal or muted. For example, micro and muted gives "common_microoff.png".
  return NmApp::DataFolder() + "images/" + names[m_Kind == kKind_Micro ? 1 : 0][muted ? 1 : 0];
}

void TSoundVolume::SetVolume(int v) {
  // An equal value emits no valueChanged, so the flag is never raised for it.
  if (v == mSliderVolume->value()) return;
  m_SetByProgram = true;
  mSliderVolume->setValue(v);
  m_SetByProgram = false;
}

int TSoundVolume::GetVolume() const { return mSliderVolume->value(); }

void TSoundVolume::SetState(int frameState) {
  const bool enable = frameState >= 2 && frameState <= 4;
  mBttnVolume->setEnabled(enable);
  mSliderVolume->setEnabled(enable && !m_Muted);
}

void TSoundVolume::mSliderVolume_valueChanged(int value) {
  const bool byProgram = m_SetByProgram;
  // Cleared here as well as in SetVolume, so only the one change it announced is swallowed.
  m_SetByProgram = false;
  if (!byProgram && !m_Muted) emit sigVolumeChanged(value);
}

void TSoundVolume::mBttnVolume_clicked() {
  setFocus();
  m_Muted = !m_Muted;
  mBttnVolume->setIcon(ButtonIcon(ImagePath(m_Muted)));
  mBttnVolume->setToolTip(m_Muted ? Text(QT_TRANSLATE_NOOP("TSoundVolume", "click to resume"))
                                  : Text(QT_TRANSLATE_NOOP("TSoundVolume", "click to mute")));
  mSliderVolume->setEnabled(!m_Muted);
  // Reports 0 on muting and the slider's value on unmuting. For example, after SetVolume(120) made
  // while muted, unmuting reports 120.
  emit sigVolumeChanged(m_Muted ? 0 : mSliderVolume->value());
}

void TSoundVolume::mSliderVolume_sigSliderClickedGetFocus() { setFocus(); }

}  // namespace UIBase
