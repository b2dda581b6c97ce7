/*
 * Drives the dialogue editor's strip. It opens and closes the material through the base class and
 * keeps the active item, which is a dialogue, a new selection or a time. It also keeps the pending
 * new selection and turns mouse presses, moves and releases into edge drags, new selections and
 * clicks. Dragging an existing dialogue writes its begin and end at once through m_Modify, while a
 * new selection lives only in m_NewSelBeginMs and m_NewSelEndMs. Each change redraws at level Sel
 * through DrawImages and is reported by sigDrawActvPosChanged or sigDrawDilgTimeChanged; a new
 * scale redraws at level All, where ComputeAll also recomputes the delimiters.
 */
#include "display/waveform/FDrawAudioModiDilg.h"

#include <QMouseEvent>
#include <algorithm>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"

namespace NmDisplayAudio::NmDilg {

using NmComm::CWaveView;
using NmGlblDef::NmModiDilg::ModiDilgExist;
using NmGlblDef::NmModiDilg::ModiDilgNew;
using NmGlblDef::NmModiDilg::ModiDilgTimePos;
using namespace NmPlay::NmDrawAudio;

// Hands m_Areas to the base, which keeps it by reference as its waveform drawer.
FDrawAudioModiDilg::FDrawAudioModiDilg(QWidget* parent) : FDrawAudioModiBase(parent, m_Areas) {}

FDrawAudioModiDilg::~FDrawAudioModiDilg() { CloseMtrl(); }

void FDrawAudioModiDilg::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) { m_Mtrl = a_Mtrl; }

int FDrawAudioModiDilg::OpenMtrl() {
  Trace(1, "OpenMtrl", "++\n");
  // The material is copied before CloseMtrl so the same one is reopened; a null material returns
  // -1 before m_bOpened is set, leaving the strip closed with its active item and selection
  // already reset.
  NmMtrlInfo::IMtrlInfo* mtrl = m_Mtrl;
  CloseMtrl();
  OpenBase(mtrl);
  m_ActvPos = SActvModiDilgPos();
  m_bNewSel = false;
  m_NewSelBeginMs = m_NewSelEndMs = -1;
  m_DragMode = kDrag_None;
  if (!mtrl) return -1;
  // Without its audio the material is still shown and edited, over an empty
  // waveform.
  const int rc = m_Areas.SetMtrl(mtrl, PeakFolder());
  if (rc != 0) Trace(4, "OpenMtrl", "cannot open the audio file\n");
  m_Dlmts.SetMtrl(mtrl);
  m_bOpened = true;
  // A begin of -1 differs from what ScrollTo(0) sets, so SetBegin sees a change and the first full
  // drawing happens.
  m_BeginMs = -1;
  ScrollTo(0);
  Trace(1, "OpenMtrl", "--\n");
  return rc;
}

void FDrawAudioModiDilg::CloseMtrl() {
  // A drag still in progress is ended before the parts it works on are closed.
  if (m_DragMode != kDrag_None) releaseMouse();
  m_DragMode = kDrag_None;
  m_Areas.CloseMtrl();
  m_Dlmts.CloseMtrl();
  m_bNewSel = false;
  m_ActvPos = SActvModiDilgPos();
  CloseBase();
}

void FDrawAudioModiDilg::ResizeParts(int width, int height) {
  m_Areas.SetSize(width, height);
  m_Dlmts.SetSize(width, height);
}

void FDrawAudioModiDilg::SetActvPos(const SActvModiDilgPos& a_Pos) {
  m_ActvPos = a_Pos;
  // Only a new-selection position also becomes the pending selection; other kinds leave a pending
  // selection as it was.
  if (a_Pos.type == ModiDilgNew) {
    m_bNewSel = true;
    m_NewSelBeginMs = a_Pos.beginMs;
    m_NewSelEndMs = a_Pos.endMs;
  }
  ShowActive();
}

void FDrawAudioModiDilg::RefreshActvPos(const SActvModiDilgPos* a_Pos) {
  // The pending selection is dropped in every case; a null position keeps the current active item
  // and only shows it again.
  m_bNewSel = false;
  m_NewSelBeginMs = m_NewSelEndMs = -1;
  if (a_Pos) m_ActvPos = *a_Pos;
  ShowActive();
}

void FDrawAudioModiDilg::RefreshActvDilgTime() {
  // Re-reads the active dialogue's times from the material, clamping negative answers to 0; other
  // kinds are only shown again.
  if (m_ActvPos.type == ModiDilgExist && m_Fixed) {
    m_ActvPos.beginMs = std::max(0, m_Fixed->getDilgBeginMs(m_ActvPos.dilgIndx));
    m_ActvPos.endMs = std::max(0, m_Fixed->getDilgEndMs(m_ActvPos.dilgIndx));
  }
  ShowActive();
}

void FDrawAudioModiDilg::SetNewSelTime(int a_BeginMs, int a_EndMs) {
  // Ignored unless the active item is the pending new selection; then both take the new times.
  if (m_ActvPos.type != ModiDilgNew || !m_bNewSel) return;
  m_NewSelBeginMs = m_ActvPos.beginMs = a_BeginMs;
  m_NewSelEndMs = m_ActvPos.endMs = a_EndMs;
  ShowActive();
}

void FDrawAudioModiDilg::ShowActive() {
  if (!m_bOpened) return;
  // A time position without a time (beginMs below 0) keeps the current begin, only re-clamped for
  // the view; every other item is brought into view as a range.
  if (m_ActvPos.type == ModiDilgTimePos && m_ActvPos.beginMs < 0)
    ShowBegin(CWaveView::ClampBegin(m_BeginMs, View(), ClampRule()), kDraw_Sel);
  else
    ShowRange(m_ActvPos.beginMs, m_ActvPos.endMs);
}

void FDrawAudioModiDilg::ShowRange(int a_BeginMs, int a_EndMs) {
  ShowBegin(CWaveView::ShowRangeBegin(a_BeginMs, a_EndMs, View()), kDraw_Sel);
}

void FDrawAudioModiDilg::ScrollTo(int a_BeginMs) {
  // The two signals bracket the scroll so the owner can tell begin changes made during it.
  emit sigScrollingStts(true);
  SetBegin(CWaveView::ClampBegin(a_BeginMs, View(), ClampRule()));
  emit sigScrollingStts(false);
}

void FDrawAudioModiDilg::SetScale(int a_ScaleMs) {
  // Zero, negative and unchanged scales are ignored, and a closed strip only stores the scale.
  // Otherwise the begin is picked as ShowActive would pick it, and the redraw is at level All
  // because every column's time changed.
  if (a_ScaleMs == m_ScaleMs || a_ScaleMs <= 0) return;
  m_ScaleMs = a_ScaleMs;
  if (!m_bOpened) return;
  const bool range = !(m_ActvPos.type == ModiDilgTimePos && m_ActvPos.beginMs < 0);
  const int begin = range ? CWaveView::ShowRangeBegin(m_ActvPos.beginMs, m_ActvPos.endMs, View())
                          : CWaveView::ClampBegin(m_BeginMs, View(), ClampRule());
  ShowBegin(begin, kDraw_All);
}

void FDrawAudioModiDilg::ComputeAll() {
  FDrawAudioModiBase::ComputeAll();
  // Delimiters are placed after the base recompute, at the current begin and scale.
  m_Dlmts.CalcDlmts(m_BeginMs, m_ScaleMs);
}

void FDrawAudioModiDilg::ComposeSel() {
  // The active-item description is rebuilt from the current state on each Sel redraw, so the
  // highlight follows m_ActvPos and the pending selection.
  CDrawDilgAreas::SActive active;
  active.kind = m_ActvPos.type;
  active.dilgIndx = m_ActvPos.dilgIndx;
  active.hasNewSel = m_bNewSel;
  active.newSelBeginMs = m_NewSelBeginMs;
  active.newSelEndMs = m_NewSelEndMs;
  m_Areas.UpdateAreas(active);
  m_Areas.ComposeInto(Pixels());
}

void FDrawAudioModiDilg::DrawSelMarks(QPainter& painter) {
  m_Areas.DrawMarks(painter);
  m_Dlmts.DrawMarks(painter);
}

void FDrawAudioModiDilg::mousePressEvent(QMouseEvent* ev) {
  // Non-left presses and presses with no material are ignored. An edge starts a resize drag, the
  // inside of an inactive item makes it active, and a gap starts a new selection.
  if (ev->button() != Qt::LeftButton || !m_bOpened) return;
  setFocus(Qt::MouseFocusReason);
  const int column = static_cast<int>(ev->position().x());
  const SDrawAreaHit hit = m_Areas.HitTest(column);
  if (hit.part == kPart_Begin || hit.part == kPart_End) {
    m_DragMode = hit.part == kPart_Begin ? kDrag_Begin : kDrag_End;
    m_DragItem.type = hit.kind;
    m_DragItem.dilgIndx = hit.dilgIndx;
    // A dialogue's drag starts from its stored times and the pending selection's from its own.
    // m_bDragActive records whether the dragged item is the active one, so DragTo mirrors its
    // times into m_ActvPos.
    if (hit.kind == kArea_Dilg) {
      m_DragItem.beginMs = m_Fixed->getDilgBeginMs(hit.dilgIndx);
      m_DragItem.endMs = m_Fixed->getDilgEndMs(hit.dilgIndx);
    } else {
      m_DragItem.beginMs = m_NewSelBeginMs;
      m_DragItem.endMs = m_NewSelEndMs;
    }
    m_bDragActive = hit.active;
    setCursor(Qt::SizeHorCursor);
    return;
  }
  if (hit.part == kPart_Inside) {
    // Pressing inside the item that is already active changes nothing.
    if (hit.active) return;
    if (hit.kind == kArea_Dilg) {
      m_ActvPos = NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(hit.dilgIndx, *m_Fixed);
    } else {
      m_ActvPos.type = ModiDilgNew;
      m_ActvPos.beginMs = m_NewSelBeginMs;
      m_ActvPos.endMs = m_NewSelEndMs;
      // The selection's dialogue index is the play position at its midpoint; for example,
      // 1000..3000 ms looks up 2000.
      m_ActvPos.dilgIndx = NmMtrlInfo::LocatePlayPos((m_NewSelBeginMs + m_NewSelEndMs) / 2, *m_Fixed).index;
    }
    ShowRange(m_ActvPos.beginMs, m_ActvPos.endMs);
    emit sigDrawActvPosChanged(m_ActvPos);
    return;
  }
  // A gap: a new selection starts here.
  const int t = TimeOfColumn(column);
  m_bNewSel = true;
  m_NewSelBeginMs = m_NewSelEndMs = t;
  m_AnchorColumn = column;
  m_DragMode = kDrag_NewSel;
  m_DragItem = {ModiDilgNew, -1, t, t};
  m_bDragActive = true;
  // The active item becomes a zero-length new selection at t; with no dialogues its index is
  // forced to -1 whatever DilgIndexAt answered.
  m_ActvPos = {ModiDilgNew, NmMtrlInfo::DilgIndexAt(t, *m_Fixed), t, t};
  if (m_Fixed->GetDilgCount() == 0) m_ActvPos.dilgIndx = -1;
  // The mouse line is hidden while dragging.
  SetMouseLine(false, -1);
  DrawImages(kDraw_Sel);
  emit sigDrawActvPosChanged(m_ActvPos);
}

void FDrawAudioModiDilg::DragTo(int column) {
  // For an edge drag the dragged edge takes the pointer's time.
  const int t = TimeOfColumn(column);
  SActvModiDilgPos& item = m_DragItem;
  if (m_DragMode == kDrag_Begin || m_DragMode == kDrag_End) {
    (m_DragMode == kDrag_Begin ? item.beginMs : item.endMs) = t;
    if (item.beginMs > item.endMs) {
      // The edge passed the other one: they change places, and the drag goes
      // on with the edge under the pointer.
      std::swap(item.beginMs, item.endMs);
      m_DragMode = m_DragMode == kDrag_Begin ? kDrag_End : kDrag_Begin;
    }
  } else if (m_DragMode == kDrag_NewSel) {
    // The anchor is kept as a column, so its time is taken at the current begin. For example, an
    // anchor at 2000 ms and the pointer at 1500 ms give 1500..2000.
    const int anchor = TimeOfColumn(m_AnchorColumn);
    item.beginMs = std::min(anchor, t);
    item.endMs = std::max(anchor, t);
  } else {
    return;
  }
  // An existing dialogue is written through m_Modify at once, and only for an edge whose time
  // differs; a new selection only updates the pending times.
  if (item.type == ModiDilgExist) {
    if (m_Fixed->getDilgBeginMs(item.dilgIndx) != item.beginMs)
      m_Modify->setDilgBeginMs(item.dilgIndx, item.beginMs);
    if (m_Fixed->getDilgEndMs(item.dilgIndx) != item.endMs) m_Modify->setDilgEndMs(item.dilgIndx, item.endMs);
  } else {
    m_NewSelBeginMs = item.beginMs;
    m_NewSelEndMs = item.endMs;
  }
  if (m_bDragActive) {
    m_ActvPos.beginMs = item.beginMs;
    m_ActvPos.endMs = item.endMs;
  }
  DrawImages(kDraw_Sel);
  emit sigDrawDilgTimeChanged(item);
}

void FDrawAudioModiDilg::EndDrag(int column) {
  // The mode is read before it is reset so that a click can be told from a drag.
  const int mode = m_DragMode;
  DragTo(column);
  m_DragMode = kDrag_None;
  unsetCursor();
  // Only the column is compared, so a drag that returns to the anchor column also counts as a
  // click.
  if (mode == kDrag_NewSel && column == m_AnchorColumn) {
    // A click in a gap without moving: the time there, no selection.
    m_ActvPos = NmGlblDef::NmModiDilg::ActvModiDilgPosAt(TimeOfColumn(column), *m_Fixed);
    m_bNewSel = false;
    m_NewSelBeginMs = m_NewSelEndMs = -1;
    DrawImages(kDraw_Sel);
    emit sigDrawActvPosChanged(m_ActvPos);
  }
}

void FDrawAudioModiDilg::mouseMoveEvent(QMouseEvent* ev) {
  if (!m_bOpened) return;
  const int column = static_cast<int>(ev->position().x());
  // During a drag the pointer only moves the drag, or ends it.
  if (m_DragMode != kDrag_None) {
    // Without the left button the release was lost: the drag ends here.
    if (ev->buttons() & Qt::LeftButton)
      DragTo(column);
    else
      EndDrag(column);
    return;
  }
  // Outside a drag the cursor shows what a press would do there, and the mouse line shows only
  // over gaps.
  const SDrawAreaHit hit = m_Areas.HitTest(column);
  if (hit.part == kPart_Begin || hit.part == kPart_End)
    setCursor(Qt::SizeHorCursor);
  else if (hit.part == kPart_Inside)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  SetMouseLine(hit.part == kPart_Nothing, column);
}

void FDrawAudioModiDilg::mouseReleaseEvent(QMouseEvent* ev) {
  // Only a left-button release ends a drag, and the release position is applied as the last move.
  if (ev->button() != Qt::LeftButton || m_DragMode == kDrag_None) return;
  EndDrag(static_cast<int>(ev->position().x()));
}

}  // namespace NmDisplayAudio::NmDilg
