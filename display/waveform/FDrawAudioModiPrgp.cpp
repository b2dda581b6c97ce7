/*
 * Drives the paragraph editor's strip. It keeps the active delimiter, which is none, an existing
 * one by paragraph index, or a new one, and the time of a pending new delimiter. It turns presses
 * and drags into delimiter moves. Dragging an existing delimiter writes its time at once through
 * m_Modify, while a new delimiter lives only in m_NewDlmtMs. On each Sel redraw ComposeSel
 * recomputes the delimiter marks from this state before composing the dialogues into the strip's
 * pixels. Changes are reported by sigDrawActiveDlmtChanged or sigDrawPrgpDlmtTimeChanged.
 */
#include "display/waveform/FDrawAudioModiPrgp.h"

#include <QMouseEvent>
#include <QRandomGenerator>
#include <algorithm>

#include "material/facade/IMtrlInfo.h"

namespace NmDisplayAudio::NmPrgp {

using NmComm::CWaveView;
using NmGlblDef::NmModiPrgp::PrgpDlmtExist;
using NmGlblDef::NmModiPrgp::PrgpDlmtNew;
using NmGlblDef::NmModiPrgp::PrgpDlmtNone;
using namespace NmPlay::NmDrawAudio;

// Hands m_Dilgs to the base, which keeps it by reference as its waveform drawer.
FDrawAudioModiPrgp::FDrawAudioModiPrgp(QWidget* parent) : FDrawAudioModiBase(parent, m_Dilgs) {
  setMinimumHeight(80);
}

FDrawAudioModiPrgp::~FDrawAudioModiPrgp() { CloseMtrl(); }

void FDrawAudioModiPrgp::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) { m_Mtrl = a_Mtrl; }

int FDrawAudioModiPrgp::OpenMtrl(int a_StartMs) {
  Trace(1, "OpenMtrl", "++\n");
  NmMtrlInfo::IMtrlInfo* mtrl = m_Mtrl;
  // CloseMtrl clears the active and pending delimiter; a null material returns -1 before m_bOpened
  // is set.
  CloseMtrl();
  OpenBase(mtrl);
  if (!mtrl) return -1;
  // Without its audio the material is still shown and edited, over an empty
  // waveform.
  const int rc = m_Dilgs.SetMtrl(mtrl, PeakFolder());
  if (rc != 0) Trace(4, "OpenMtrl", "cannot open the audio file\n");
  m_Dlmts.SetMtrl(mtrl);
  m_bOpened = true;
  m_BeginMs = -1;
  ScrollTo(0);
  // The delimiter found at the start time becomes active with exactly that time, and any pending
  // new delimiter is dropped.
  if (a_StartMs >= 0) {
    SActvPrgpDlmt dlmt = NmGlblDef::NmModiPrgp::PrgpDlmtAt(a_StartMs, *m_Fixed);
    dlmt.ms = a_StartMs;
    SetActvDlmt(dlmt, true);
  }
  Trace(1, "OpenMtrl", "--\n");
  return rc;
}

void FDrawAudioModiPrgp::CloseMtrl() {
  m_DragMode = kDrag_None;
  m_Dilgs.CloseMtrl();
  m_Dlmts.CloseMtrl();
  m_ActvDlmt = SActvPrgpDlmt();
  m_bNewDlmt = false;
  m_NewDlmtMs = -1;
  CloseBase();
}

void FDrawAudioModiPrgp::ResizeParts(int width, int height) {
  m_Dilgs.SetSize(width, height);
  m_Dlmts.SetSize(width, height);
}

void FDrawAudioModiPrgp::SetActvDlmt(const SActvPrgpDlmt& a_Dlmt, bool a_DropNew) {
  m_ActvDlmt = a_Dlmt;
  if (a_Dlmt.type == PrgpDlmtNew) {
    m_bNewDlmt = true;
    m_NewDlmtMs = a_Dlmt.ms;
  } else if (a_DropNew) {
    m_bNewDlmt = false;
    m_NewDlmtMs = -1;
  }
  ShowActive();
}

void FDrawAudioModiPrgp::RefreshDlmt(const SActvPrgpDlmt& a_Dlmt) {
  // The active existing delimiter re-reads its time from m_Modify, keeping the old one if the read
  // fails. A new delimiter replaces the pending one, and its time goes into the active item only
  // when that is new too. Any other kind only redraws.
  if (a_Dlmt.type == PrgpDlmtExist && m_ActvDlmt.type == PrgpDlmtExist &&
      a_Dlmt.prgpIndx == m_ActvDlmt.prgpIndx) {
    int ms = -1;
    if (m_Modify && m_Modify->getPrgpEndMs(m_ActvDlmt.prgpIndx, &ms) == 0) m_ActvDlmt.ms = ms;
    ShowDlmt(m_ActvDlmt.ms);
  } else if (a_Dlmt.type == PrgpDlmtNew) {
    m_bNewDlmt = true;
    m_NewDlmtMs = a_Dlmt.ms;
    if (m_ActvDlmt.type == PrgpDlmtNew) m_ActvDlmt.ms = a_Dlmt.ms;
    ShowDlmt(a_Dlmt.ms);
  } else {
    DrawImages(kDraw_Sel);
  }
}

NmGlblDef::NmModiPrgp::SActvPrgpDlmt FDrawAudioModiPrgp::GetActvDlmt() const {
  // A copy whose time is read fresh from the material for an existing delimiter, since drags write
  // the material; a failed read keeps the stored time.
  SActvPrgpDlmt dlmt = m_ActvDlmt;
  int ms = -1;
  if (dlmt.type == PrgpDlmtExist && m_Modify && m_Modify->getPrgpEndMs(dlmt.prgpIndx, &ms) == 0) dlmt.ms = ms;
  return dlmt;
}

void FDrawAudioModiPrgp::ShowActive() {
  if (!m_bOpened) return;
  // A delimiter with a time is shown with ShowDlmt; otherwise the begin is only re-clamped for the
  // view.
  if (m_ActvDlmt.type != PrgpDlmtNone && m_ActvDlmt.ms >= 0)
    ShowDlmt(m_ActvDlmt.ms);
  else
    ShowBegin(CWaveView::ClampBegin(m_BeginMs, View(), ClampRule()), kDraw_Sel);
}

void FDrawAudioModiPrgp::ShowDlmt(int a_Ms) {
  // A fresh value in 0..32767 is drawn on each call and passed to ShowDlmtBegin.
  const int r = static_cast<int>(QRandomGenerator::global()->bounded(32768));
  ShowBegin(CWaveView::ShowDlmtBegin(a_Ms, View(), r), kDraw_Sel);
}

void FDrawAudioModiPrgp::ScrollTo(int a_BeginMs) {
  emit sigScrollingStts(true);
  SetBegin(CWaveView::ClampBegin(a_BeginMs, View(), ClampRule()));
  emit sigScrollingStts(false);
}

void FDrawAudioModiPrgp::SetScale(int a_ScaleMs) {
  // Zero, negative and unchanged scales are ignored, and a closed strip only stores the scale. The
  // redraw is at level All because every column's time changed.
  if (a_ScaleMs == m_ScaleMs || a_ScaleMs <= 0) return;
  m_ScaleMs = a_ScaleMs;
  if (!m_bOpened) return;
  const int r = static_cast<int>(QRandomGenerator::global()->bounded(32768));
  const int begin = m_ActvDlmt.type != PrgpDlmtNone && m_ActvDlmt.ms >= 0
                        ? CWaveView::ShowDlmtBegin(m_ActvDlmt.ms, View(), r)
                        : CWaveView::ClampBegin(m_BeginMs, View(), ClampRule());
  ShowBegin(begin, kDraw_All);
}

void FDrawAudioModiPrgp::ComputeAll() {
  FDrawAudioModiBase::ComputeAll();
  // Dialogues are recomputed after the base recompute, for the new begin or scale.
  m_Dilgs.UpdateDilgs();
}

void FDrawAudioModiPrgp::CalcDlmts() {
  CDrawDlmtMarks::SActive active;
  active.kind = m_ActvDlmt.type;
  active.prgpIndx = m_ActvDlmt.prgpIndx;
  active.hasNew = m_bNewDlmt;
  active.newMs = m_NewDlmtMs;
  m_Dlmts.CalcDlmts(m_BeginMs, m_ScaleMs, active);
}

void FDrawAudioModiPrgp::ComposeSel() {
  // Delimiters are recomputed on every Sel redraw, not only at All, because their marks depend on
  // the active and pending delimiter.
  CalcDlmts();
  m_Dilgs.ComposeInto(Pixels());
}

void FDrawAudioModiPrgp::DrawSelMarks(QPainter& painter) {
  m_Dilgs.DrawMarks(painter);
  m_Dlmts.DrawMarks(painter);
}

void FDrawAudioModiPrgp::mousePressEvent(QMouseEvent* ev) {
  // A delimiter under the pointer starts a drag and becomes active unless it already was.
  // Elsewhere the press sets the pending new delimiter at that time and starts no drag.
  if (ev->button() != Qt::LeftButton || !m_bOpened) return;
  setFocus(Qt::MouseFocusReason);
  const int column = static_cast<int>(ev->position().x());
  const SDrawDlmtHit hit = m_Dlmts.HitTest(column);
  bool wasSelected = false;
  if (hit.kind == kDlmt_Exist) {
    m_DragMode = kDrag_Dlmt;
    wasSelected = hit.selected;
    if (!wasSelected) m_ActvDlmt = {PrgpDlmtExist, hit.prgpIndx, hit.ms};
  } else if (hit.kind == kDlmt_New) {
    m_DragMode = kDrag_NewDlmt;
    wasSelected = hit.selected;
    if (!wasSelected) m_ActvDlmt = {PrgpDlmtNew, hit.prgpIndx, hit.ms};
  } else {
    const int t = TimeOfColumn(column);
    m_bNewDlmt = true;
    m_NewDlmtMs = t;
    // The record's paragraph is the one before the new delimiter's time.
    const SActvPrgpDlmt at = NmGlblDef::NmModiPrgp::PrgpDlmtAt(t, *m_Fixed);
    // The paragraph of a new delimiter from PrgpDlmtAt is used; otherwise the active item's
    // previous paragraph index is kept.
    m_ActvDlmt = {PrgpDlmtNew, at.type == PrgpDlmtNew ? at.prgpIndx : m_ActvDlmt.prgpIndx, t};
  }
  if (m_DragMode != kDrag_None) setCursor(Qt::SizeHorCursor);
  SetMouseLine(false, -1);
  DrawImages(kDraw_Sel);
  // Pressing the already selected delimiter to drag it reports nothing.
  if (!wasSelected) emit sigDrawActiveDlmtChanged(m_ActvDlmt);
}

void FDrawAudioModiPrgp::DragTo(int column) {
  const int t = TimeOfColumn(column);
  // An unchanged time returns early, so moves within one column neither write nor signal. An
  // existing delimiter's new time is written at once through m_Modify.
  if (m_DragMode == kDrag_Dlmt) {
    if (m_ActvDlmt.ms == t) return;
    m_ActvDlmt.ms = t;
    m_Modify->SetPrgpDelimitMs(m_ActvDlmt.prgpIndx, t);
  } else if (m_DragMode == kDrag_NewDlmt) {
    if (m_ActvDlmt.ms == t && m_NewDlmtMs == t) return;
    m_NewDlmtMs = t;
    m_ActvDlmt.ms = t;
  } else {
    return;
  }
  DrawImages(kDraw_Sel);
  emit sigDrawPrgpDlmtTimeChanged(m_ActvDlmt);
}

void FDrawAudioModiPrgp::mouseMoveEvent(QMouseEvent* ev) {
  if (!m_bOpened) return;
  const int column = static_cast<int>(ev->position().x());
  if (m_DragMode != kDrag_None) {
    // The position is applied before the button check, so the move that shows a lost release still
    // counts.
    DragTo(column);
    // Without the left button the release was lost: the drag ends here.
    if (!(ev->buttons() & Qt::LeftButton)) {
      m_DragMode = kDrag_None;
      unsetCursor();
    }
    return;
  }
  const SDrawDlmtHit hit = m_Dlmts.HitTest(column);
  if (hit.kind != kDlmt_None)
    setCursor(Qt::SizeHorCursor);
  else
    unsetCursor();
  SetMouseLine(hit.kind == kDlmt_None, column);
}

void FDrawAudioModiPrgp::mouseReleaseEvent(QMouseEvent* ev) {
  if (ev->button() != Qt::LeftButton || m_DragMode == kDrag_None) return;
  // The release position is applied as the last move before the drag ends.
  DragTo(static_cast<int>(ev->position().x()));
  m_DragMode = kDrag_None;
  unsetCursor();
}

}  // namespace NmDisplayAudio::NmPrgp
