#pragma once
// The strip of the dialogue waveform editor: dialogues, delimiters, the
// editor's window and a red line at the middle of the active position. A left
// press inside the window drags it (sigScrollBlck); elsewhere it reports the
// dialogue under the pointer, or the time there, as the new active position.
// Threads: event thread only.

#include "display/thumbnail/WThumbnailBase.h"
#include "material/facade/ActvModiDilgPos.h"

namespace NmPlay::NmThumbnail {

class WThumbnailModiDilg : public WThumbnailBase {
  Q_OBJECT
 public:
  using SActvModiDilgPos = NmGlblDef::NmModiDilg::SActvModiDilgPos;

  explicit WThumbnailModiDilg(QWidget* parent = nullptr);

  // Redraws the markers when the middle of the position's range moves to
  // another column.
  void SetActvPos(const SActvModiDilgPos& pos);
  const SActvModiDilgPos& ActvPos() const { return m_ActvPos; }

 signals:
  void sigThumbnailModiDilgClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);

 protected:
  int CurItemColumn() const override;
  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;

 private:
  SActvModiDilgPos m_ActvPos;
};

}  // namespace NmPlay::NmThumbnail
