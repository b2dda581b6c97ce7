#pragma once
// The strip of the time-based playing frame: dialogues, delimiters and a red
// line at the play position. A left click reports the time under the pointer
// unless it is the time reported last and the position has not moved since.
// Threads: event thread only.

#include "display/thumbnail/WThumbnailLrnBase.h"

namespace NmPlay::NmThumbnail {

class WThumbnailLrnTime : public WThumbnailLrnBase {
  Q_OBJECT
 public:
  explicit WThumbnailLrnTime(QWidget* parent = nullptr);

  // The play position (-1: none); redraws the items.
  void SetCurPosMs(int ms);
  int CurPosMs() const { return m_CurPosMs; }

  void OnMtrlOpened() override;

 signals:
  void sigThumbnailPosMsClicked(int a_PosMs);

 protected:
  int CurItemColumn() const override;
  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;

 private:
  int m_CurPosMs = -1;
  int m_LastClickedMs = -1;
};

}  // namespace NmPlay::NmThumbnail
