/*
 * Assembles the dialogue editor from a drawing strip, a time ruler, a thumbnail of the whole
 * material and a zoom slider, and keeps them in step. It holds its own begin B, scale S and length
 * L. The slider sets S through the zoom rule, and the ruler and thumbnail scroll the strip. Each
 * change of B from the strip goes to the ruler and to the thumbnail as the window B..B+S·W.
 * Active-item changes reach the thumbnail and leave as sigDisplayActvPosChanged, time edits as
 * sigDisplayDilgTimeChanged, and thumbnail rebuilds after edits are merged into one per event-loop
 * turn.
 */
#include "display/waveform/WDisplayAudioModiDilg.h"

#include <QTimer>

#include "display/thumbnail/WThumbnailModiDilg.h"
#include "display/waveform/FAudioTimeScale.h"
#include "display/waveform/FDrawAudioModiDilg.h"
#include "display/waveform/internal/EditorLayout.h"
#include "material/facade/IMtrlInfo.h"
#include "widgets/TVrkSlider.h"

namespace NmDisplayAudio::NmDilg {

using NmComm::CWaveView;
using NmGlblDef::NmModiDilg::ModiDilgTimePos;

WDisplayAudioModiDilg::WDisplayAudioModiDilg(QWidget* parent)
    : QWidget(parent),
      mAudioDraw(new FDrawAudioModiDilg(this)),
      mAudioTimeScale(new NmComm::FAudioTimeScale(this)),
      mThumbnailModiDilg(new NmPlay::NmThumbnail::WThumbnailModiDilg(this)),
      mSliderTimeScale(new UIBase::TVrkSlider(this)) {
  NmComm::LayOutWaveEditor(this, mAudioDraw, mAudioTimeScale, mThumbnailModiDilg, mSliderTimeScale,
                           CWaveView::kDilgEditorSlider);

  connect(mAudioDraw, &FDrawAudioModiDilg::sigBeginTimeChanged, this,
          &WDisplayAudioModiDilg::mAudioDraw_sigBeginTimeChanged);
  connect(mAudioDraw, &FDrawAudioModiDilg::sigScrollingStts, this,
          &WDisplayAudioModiDilg::mAudioDraw_sigScrollingStts);
  connect(mAudioDraw, &FDrawAudioModiDilg::sigDrawActvPosChanged, this,
          &WDisplayAudioModiDilg::mAudioDraw_sigDrawActvPosChanged);
  connect(mAudioDraw, &FDrawAudioModiDilg::sigDrawDilgTimeChanged, this,
          &WDisplayAudioModiDilg::mAudioDraw_sigDrawDilgTimeChanged);
  connect(mSliderTimeScale, &UIBase::TVrkSlider::valueChanged, this,
          &WDisplayAudioModiDilg::mSliderTimeScale_valueChanged);
  connect(mAudioTimeScale, &NmComm::FAudioTimeScale::sigScroll, this,
          &WDisplayAudioModiDilg::mAudioTimeScale_sigScroll);
  connect(mThumbnailModiDilg, &NmPlay::NmThumbnail::WThumbnailModiDilg::sigThumbnailModiDilgClicked, this,
          &WDisplayAudioModiDilg::mThumbnailModiDilg_sigThumbnailClicked);
  connect(mThumbnailModiDilg, &NmPlay::NmThumbnail::WThumbnailModiDilg::sigScrollBlck, this,
          &WDisplayAudioModiDilg::mThumbnailModiDilg_sigScrollBlck);
}

WDisplayAudioModiDilg::~WDisplayAudioModiDilg() = default;

void WDisplayAudioModiDilg::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) {
  // Only stores the material and hands it on; OpenMtrl must follow to read its length and show it.
  m_Mtrl = a_Mtrl;
  m_Fixed = a_Mtrl ? a_Mtrl->GetFixed() : nullptr;
  mAudioDraw->SetMtrl(a_Mtrl);
  mThumbnailModiDilg->SetMtrl(a_Mtrl);
}

void WDisplayAudioModiDilg::OpenMtrl() {
  // The length is read first because the zoom rule needs it. The scale goes to the ruler and the
  // strip before the strip opens, so the strip's first drawing uses it.
  m_LengthMs = m_Fixed ? std::max(0, m_Fixed->GetAudioDurMs()) : 0;
  m_ScaleMs = ZoomScale();
  mAudioTimeScale->SetScale(m_ScaleMs);
  mAudioDraw->SetScale(m_ScaleMs);
  mAudioDraw->OpenMtrl();
  mThumbnailModiDilg->OnMtrlOpened();
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
  // The strip's begin is clamped to 0 because the strip answers -1 when nothing was opened.
  m_BeginMs = std::max(0, mAudioDraw->BeginMs());
  TellWindow();
}

void WDisplayAudioModiDilg::CloseMtrl() {
  mAudioDraw->CloseMtrl();
  mThumbnailModiDilg->OnMtrlClosed();
  m_LengthMs = 0;
}

void WDisplayAudioModiDilg::SetActvPos(const SActvModiDilgPos& a_Pos) {
  mAudioDraw->SetActvPos(a_Pos);
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
}

void WDisplayAudioModiDilg::RefreshActvPos(std::optional<SActvModiDilgPos> a_Pos) {
  mAudioDraw->RefreshActvPos(a_Pos ? &*a_Pos : nullptr);
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
  RedrawThumbnailLater();
}

void WDisplayAudioModiDilg::RefreshActvDilgTime() {
  mAudioDraw->RefreshActvDilgTime();
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
  RedrawThumbnailLater();
}

void WDisplayAudioModiDilg::PlayTo(int a_State, int a_Ms) { mAudioDraw->PlayTo(a_State, a_Ms); }

void WDisplayAudioModiDilg::SetNewSelTime(int a_BeginMs, int a_EndMs) {
  mAudioDraw->SetNewSelTime(a_BeginMs, a_EndMs);
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
}

int WDisplayAudioModiDilg::GetActvPos(SActvModiDilgPos* a_Pos) const {
  // a_Pos must not be null. A time position yields 0..0 and returns -1; any other kind copies its
  // times and returns 0.
  const SActvModiDilgPos& pos = mAudioDraw->ActvPos();
  a_Pos->type = pos.type;
  a_Pos->dilgIndx = pos.dilgIndx;
  if (pos.type == ModiDilgTimePos) {
    a_Pos->beginMs = a_Pos->endMs = 0;
    return -1;
  }
  a_Pos->beginMs = pos.beginMs;
  a_Pos->endMs = pos.endMs;
  return 0;
}

void WDisplayAudioModiDilg::RedrawThumbnailLater() {
  // A run of changes (a batch of edits, a drag) rebuilds the thumbnail's
  // tables of the whole material once, when the event loop comes round.
  if (m_bThumbPending) return;
  m_bThumbPending = true;
  QTimer::singleShot(0, this, &WDisplayAudioModiDilg::FlushThumbnail);
}

void WDisplayAudioModiDilg::FlushThumbnail() {
  // The flag check makes a call without a pending rebuild do nothing; the active item is passed
  // again after the rebuild.
  if (!m_bThumbPending) return;
  m_bThumbPending = false;
  mThumbnailModiDilg->Redraw(0);
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
}

int WDisplayAudioModiDilg::ZoomScale() const {
  // The scale comes from the slider's value, the length and the strip's current width.
  return CWaveView::ZoomScale(mSliderTimeScale->GetValue(), m_LengthMs, mAudioDraw->width());
}

void WDisplayAudioModiDilg::resizeEvent(QResizeEvent* ev) {
  QWidget::resizeEvent(ev);
  // The strip's new width may change whether the whole material fits: the
  // scale follows the zoom rule at the new width.
  if (m_LengthMs > 0) mSliderTimeScale_valueChanged(mSliderTimeScale->GetValue());
}

void WDisplayAudioModiDilg::TellWindow() {
  mAudioTimeScale->SetBeginMs(m_BeginMs);
  // The window ends at B + S·W; for example, B 10000, S 20 and 500 columns give 10000..20000.
  mThumbnailModiDilg->SetWindow(m_BeginMs, m_BeginMs + m_ScaleMs * mAudioDraw->Columns());
}

void WDisplayAudioModiDilg::mAudioDraw_sigBeginTimeChanged(int a_BeginMs) {
  m_BeginMs = a_BeginMs;
  TellWindow();
}

void WDisplayAudioModiDilg::mAudioDraw_sigScrollingStts(bool a_bInDrawing) { m_bScrolling = a_bInDrawing; }

void WDisplayAudioModiDilg::mAudioDraw_sigDrawActvPosChanged(SActvModiDilgPos a_ActiveSel) {
  mThumbnailModiDilg->SetActvPos(a_ActiveSel);
  emit sigDisplayActvPosChanged(a_ActiveSel);
}

void WDisplayAudioModiDilg::mAudioDraw_sigDrawDilgTimeChanged(SActvModiDilgPos a_ActvPos) {
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
  RedrawThumbnailLater();
  // Only the kind and the dialogue index leave; the times are read from the material.
  emit sigDisplayDilgTimeChanged(static_cast<NmGlblDef::NmModiDilg::EnActvModiDilgPosType>(a_ActvPos.type),
                                 a_ActvPos.dilgIndx);
}

void WDisplayAudioModiDilg::mSliderTimeScale_valueChanged(int a_TimeScale) {
  const int scale = CWaveView::ZoomScale(a_TimeScale, m_LengthMs, mAudioDraw->width());
  // An unchanged scale does nothing.
  if (scale == m_ScaleMs) return;
  m_ScaleMs = scale;
  mAudioTimeScale->SetScale(scale);
  const int before = mAudioDraw->BeginMs();
  mAudioDraw->SetScale(scale);
  // When the strip's begin stayed the same, the window's width still changed with the scale, so it
  // is passed on here.
  if (mAudioDraw->BeginMs() == before) TellWindow();
}

void WDisplayAudioModiDilg::mAudioTimeScale_sigScroll(int a_MoveMs) {
  // m_RulerSum works out the target from B and the ruler's moves; while a strip scroll is running
  // the move is only added, not applied.
  const int target = m_RulerSum.Add(a_MoveMs, m_BeginMs, m_bScrolling);
  if (!m_bScrolling) mAudioDraw->ScrollTo(target);
}

void WDisplayAudioModiDilg::mThumbnailModiDilg_sigThumbnailClicked(SActvModiDilgPos a_ActvModiDilgPos) {
  // The thumbnail is given the strip's resulting active item, which is also what leaves by signal.
  mAudioDraw->SetActvPos(a_ActvModiDilgPos);
  mThumbnailModiDilg->SetActvPos(mAudioDraw->ActvPos());
  emit sigDisplayActvPosChanged(mAudioDraw->ActvPos());
}

void WDisplayAudioModiDilg::mThumbnailModiDilg_sigScrollBlck(int a_DiffMs) {
  // Scrolls by the thumbnail's difference from the current B; ScrollTo clamps the target.
  mAudioDraw->ScrollTo(m_BeginMs + a_DiffMs);
}

}  // namespace NmDisplayAudio::NmDilg
