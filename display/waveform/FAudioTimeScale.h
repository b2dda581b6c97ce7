#pragma once
// The time ruler under a waveform editor: a tick and a time label at every
// grid column of the strip (1000, 5000 or 10000 ms apart by the scale). A
// left-button drag scrolls the editor: each move asks to scroll by (previous
// column - current column) x S ms, so dragging to the left moves forward in
// time. Font: the widget's at 8 points; cursor: the horizontal-resize arrow.
// Threads: event thread only.

#include <QFrame>

#include "display/waveform/CTimeGrid.h"

namespace NmDisplayAudio::NmComm {

class FAudioTimeScale : public QFrame {
  Q_OBJECT
 public:
  explicit FAudioTimeScale(QWidget* parent = nullptr);

  // B; repaints.
  void SetBeginMs(int a_BeginMs);
  // S, set by the owner; repaints.
  void SetScale(int a_ScaleMs);
  int BeginMs() const { return m_BeginMs; }
  int ScaleMs() const { return m_ScaleMs; }

 signals:
  void sigScroll(int a_MoveMs);

 protected:
  void paintEvent(QPaintEvent* ev) override;
  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;
  void mouseReleaseEvent(QMouseEvent* ev) override;

 private:
  int m_ScaleMs = 20;
  int m_BeginMs = 0;
  CRulerDrag m_Drag;
};

}  // namespace NmDisplayAudio::NmComm
