#pragma once
// The strip of the dialogue-based playing frames: dialogues, delimiters and an
// arrow and a red line at the current dialogue. A left click on another
// dialogue reports it and makes it current.
// Threads: event thread only.

#include "display/thumbnail/WThumbnailLrnBase.h"

namespace NmPlay::NmThumbnail {

class WThumbnailLrnDilg : public WThumbnailLrnBase {
  Q_OBJECT
 public:
  explicit WThumbnailLrnDilg(QWidget* parent = nullptr);

  // The current dialogue (-1: none); redraws the items.
  void SetCurDilg(int index);
  int CurDilg() const { return m_CurDilg; }

 signals:
  void sigThumbnailDilgIndxClicked(int a_DilgIndx);

 protected:
  int CurItemColumn() const override;
  void DrawItems(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;

 private:
  int m_CurDilg = -1;
};

}  // namespace NmPlay::NmThumbnail
