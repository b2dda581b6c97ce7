#pragma once
// Base of the modification strips (under the waveform editors): the thumbnail
// parts on a light grey background, plus the editor's window overlaid in red.
// A left press inside the window drags it: each move reports the ms the editor
// must scroll by (sigScrollBlck); the release, or a move without the left
// button, ends the drag.
// Threads: event thread only.

#include "display/thumbnail/ThumbDrawWaveBlck.h"
#include "display/thumbnail/WThumbnailFrame.h"

namespace NmPlay::NmThumbnail {

class WThumbnailBase : public WThumbnailFrame {
  Q_OBJECT
 public:
  // The part of the material the waveform editor shows; redraws the items.
  void SetWindow(int beginMs, int endMs);
  const CThumbDrawWaveBlck& WindowPart() const { return m_Window; }

 signals:
  void sigScrollBlck(int a_DiffMs);

 protected:
  WThumbnailBase(QWidget* parent, std::unique_ptr<CThumbDrawDilgBase> dilg,
                 std::unique_ptr<CThumbDrawPrgpDlmtBase> dlmt);

  void DrawItems(QPainter& painter) override;
  bool InWindow(int column) const { return IsOpened() && m_Window.Contains(column, Scale()); }
  void StartDrag(int column) { m_Window.StartDrag(column); }
  // While dragging with the left button held: reports the move and answers
  // true. A move without the button ends the drag (its release was lost).
  bool DragTo(int column, Qt::MouseButtons buttons);
  void mouseReleaseEvent(QMouseEvent* ev) override;

 private:
  CThumbDrawWaveBlck m_Window;
};

}  // namespace NmPlay::NmThumbnail
