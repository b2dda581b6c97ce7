/*
 * Paints a tick and a time label at each grid column CalcTimeGrid gives for the current B, S and
 * width. Left-button drags are handed to CRulerDrag, and each non-zero move it reports is emitted
 * as sigScroll.
 */
#include "display/waveform/FAudioTimeScale.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace NmDisplayAudio::NmComm {

FAudioTimeScale::FAudioTimeScale(QWidget* parent) : QFrame(parent) {
  QFont f = font();
  f.setPointSize(8);
  setFont(f);
  setCursor(Qt::SizeHorCursor);
}

void FAudioTimeScale::SetBeginMs(int a_BeginMs) {
  m_BeginMs = a_BeginMs;
  update();
}

void FAudioTimeScale::SetScale(int a_ScaleMs) {
  m_ScaleMs = a_ScaleMs;
  update();
}

void FAudioTimeScale::paintEvent(QPaintEvent* ev) {
  QFrame::paintEvent(ev);
  QPainter painter(this);
  // The pen follows the palette's text colour.
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  for (const SGridColumn& g : CalcTimeGrid(m_ScaleMs, m_BeginMs, width())) {
    painter.drawLine(g.x, 0, g.x, SRulerLayout::kTickBottom);
    const QString text = FormatTimeLabel(g.ms);
    // Each label is placed from its measured width so it sits relative to its tick.
    painter.drawText(SRulerLayout::LabelLeft(g.x, metrics.horizontalAdvance(text)),
                     SRulerLayout::kLabelBaseline, text);
  }
}

void FAudioTimeScale::mousePressEvent(QMouseEvent* ev) {
  if (ev->button() != Qt::LeftButton) return;
  // The ruler takes focus on a press.
  setFocus(Qt::MouseFocusReason);
  m_Drag.Press(static_cast<int>(ev->position().x()));
}

void FAudioTimeScale::mouseMoveEvent(QMouseEvent* ev) {
  // buttons() is used rather than button(), because move events report the buttons held, not one
  // that changed. A result of 0 emits nothing.
  const int move =
      m_Drag.Move(static_cast<int>(ev->position().x()), ev->buttons() & Qt::LeftButton, m_ScaleMs);
  if (move != 0) emit sigScroll(move);
}

void FAudioTimeScale::mouseReleaseEvent(QMouseEvent* ev) {
  if (ev->button() == Qt::LeftButton) m_Drag.Release();
}

}  // namespace NmDisplayAudio::NmComm
