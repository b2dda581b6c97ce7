/*
 * Shows the active delimiter or new-delimiter place and reports presses as selection changes. The
 * Modi delimiter part is kept both as the frame's owned part and as m_DlmtPart, for HitAt and
 * SetSelected. A press on a delimiter column selects it, a press inside the editor window starts a
 * drag, and any other column proposes a new delimiter there.
 */
#include "display/thumbnail/WThumbnailModiPrgp.h"

#include <QMouseEvent>

namespace NmPlay::NmThumbnail {

using NmGlblDef::NmModiPrgp::PrgpDlmtExist;
using NmGlblDef::NmModiPrgp::PrgpDlmtNew;
using NmGlblDef::NmModiPrgp::PrgpDlmtNone;

// Delegates so that one object is both owned by the frame and reachable through m_DlmtPart.
WThumbnailModiPrgp::WThumbnailModiPrgp(QWidget* parent)
    : WThumbnailModiPrgp(parent, new CThumbDrawPrgpDlmtModi) {}

WThumbnailModiPrgp::WThumbnailModiPrgp(QWidget* parent, CThumbDrawPrgpDlmtModi* dlmt)
    : WThumbnailBase(parent, std::make_unique<CThumbDrawDilgModiPrgp>(),
                     std::unique_ptr<CThumbDrawPrgpDlmtBase>(dlmt)),
      m_DlmtPart(dlmt) {}

void WThumbnailModiPrgp::SetActvDlmt(const SActvPrgpDlmt& dlmt) {
  m_ActvDlmt = dlmt;
  // The hit table's flags are updated before the redraw, whose delimiter colour comes from
  // SelectedPrgp.
  m_DlmtPart->SetSelected(SelectedPrgp());
  Redraw(kRedraw_Items);
}

int WThumbnailModiPrgp::SelectedPrgp() const {
  // Only an existing delimiter is drawn as selected; a proposed place selects none.
  return m_ActvDlmt.type == PrgpDlmtExist ? m_ActvDlmt.prgpIndx : -1;
}

int WThumbnailModiPrgp::CurItemColumn() const {
  // With no active delimiter, or a negative time, the red line is hidden.
  if (m_ActvDlmt.type == PrgpDlmtNone || m_ActvDlmt.ms < 0) return -1;
  return ClampColumn(ColumnOfMs(m_ActvDlmt.ms, Scale()), StripWidth());
}

// A level 0 rebuild refills the hit table without flags, so the selection is applied again.
void WThumbnailModiPrgp::OnTablesBuilt() { m_DlmtPart->SetSelected(SelectedPrgp()); }

void WThumbnailModiPrgp::mousePressEvent(QMouseEvent* ev) {
  if (ev->button() != Qt::LeftButton || !IsOpened()) return;
  const int x = ColumnAt(ev->position());
  // A column outside the strip answers type 0, which matches none of the cases below.
  const SThumbDlmtHit hit = m_DlmtPart->HitAt(x);
  // A delimiter wins over the window, so delimiters inside the window stay clickable.
  if (hit.type == PrgpDlmtExist) {
    emit sigSelChanged({PrgpDlmtExist, hit.prgp, hit.ms});
  } else if (InWindow(x)) {
    StartDrag(x);
  } else if (hit.type == PrgpDlmtNew) {
    emit sigSelChanged({PrgpDlmtNew, hit.prgp, hit.ms});
  }
}

void WThumbnailModiPrgp::mouseMoveEvent(QMouseEvent* ev) {
  const int x = ColumnAt(ev->position());
  if (DragTo(x, ev->buttons())) return;
  const bool onDlmt = IsOpened() && m_DlmtPart->HitAt(x).type == PrgpDlmtExist;
  // Over a delimiter the window cursor is not shown.
  const bool inWindow = !onDlmt && InWindow(x);
  setCursor(onDlmt ? Qt::PointingHandCursor : inWindow ? Qt::SizeHorCursor : Qt::ArrowCursor);
  // The marker shows on delimiters, even inside the window, and is hidden elsewhere in the window.
  ShowMouseMarker(!inWindow && IsOpened() && x >= 0 && x < StripWidth() ? x : -1);
}

}  // namespace NmPlay::NmThumbnail
