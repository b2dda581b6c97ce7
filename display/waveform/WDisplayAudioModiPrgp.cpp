/*
 * Builds the paragraph waveform editor from the drawing widget, the time ruler, the thumbnail
 * strip and the zoom slider, and keeps them in step. The drawing widget owns the visible window:
 * its begin-time signal updates m_BeginMs, and TellWindow passes that begin to the ruler and the
 * begin-to-end span to the thumbnail. A delimiter chosen in the drawing widget or in the thumbnail
 * is passed to the other part and re-emitted to the paragraph editor. SetMtrl must come before
 * OpenMtrl, which reads the length and the scale before it opens the audio.
 */
#include "display/waveform/WDisplayAudioModiPrgp.h"

#include "display/thumbnail/WThumbnailModiPrgp.h"
#include "display/waveform/FAudioTimeScale.h"
#include "display/waveform/FDrawAudioModiPrgp.h"
#include "display/waveform/internal/EditorLayout.h"
#include "material/facade/IMtrlInfo.h"
#include "widgets/TVrkSlider.h"

namespace NmDisplayAudio::NmPrgp {

using NmComm::CWaveView;

WDisplayAudioModiPrgp::WDisplayAudioModiPrgp(QWidget* parent)
    : QWidget(parent),
      mAudioDraw(new FDrawAudioModiPrgp(this)),
      mAudioTimeScale(new NmComm::FAudioTimeScale(this)),
      mPrgpThumbnail(new NmPlay::NmThumbnail::WThumbnailModiPrgp(this)),
      mSliderTimeScale(new UIBase::TVrkSlider(this)) {
  // Besides placing the parts, this gives the slider its range and the paragraph editor's starting
  // value.
  NmComm::LayOutWaveEditor(this, mAudioDraw, mAudioTimeScale, mPrgpThumbnail, mSliderTimeScale,
                           CWaveView::kPrgpEditorSlider);

  connect(mAudioDraw, &FDrawAudioModiPrgp::sigBeginTimeChanged, this,
          &WDisplayAudioModiPrgp::mAudioDraw_sigBeginTimeChanged);
  connect(mAudioDraw, &FDrawAudioModiPrgp::sigScrollingStts, this,
          &WDisplayAudioModiPrgp::mAudioDraw_sigScrollingStts);
  connect(mAudioDraw, &FDrawAudioModiPrgp::sigDrawActiveDlmtChanged, this,
          &WDisplayAudioModiPrgp::mAudioDraw_sigDrawActiveDlmtChanged);
  connect(mAudioDraw, &FDrawAudioModiPrgp::sigDrawPrgpDlmtTimeChanged, this,
          &WDisplayAudioModiPrgp::mAudioDraw_sigDrawPrgpDlmtTimeChanged);
  connect(mSliderTimeScale, &UIBase::TVrkSlider::valueChanged, this,
          &WDisplayAudioModiPrgp::mSliderTimeScale_valueChanged);
  connect(mAudioTimeScale, &NmComm::FAudioTimeScale::sigScroll, this,
          &WDisplayAudioModiPrgp::mAudioTimeScale_sigScroll);
  connect(mPrgpThumbnail, &NmPlay::NmThumbnail::WThumbnailModiPrgp::sigSelChanged, this,
          &WDisplayAudioModiPrgp::mPrgpThumbnail_sigSelChanged);
  connect(mPrgpThumbnail, &NmPlay::NmThumbnail::WThumbnailModiPrgp::sigScrollBlck, this,
          &WDisplayAudioModiPrgp::mPrgpThumbnail_sigScrollBlck);
}

WDisplayAudioModiPrgp::~WDisplayAudioModiPrgp() = default;

void WDisplayAudioModiPrgp::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) {
  m_Mtrl = a_Mtrl;
  // With no material m_Fixed stays null, so OpenMtrl then takes the length as 0.
  m_Fixed = a_Mtrl ? a_Mtrl->GetFixed() : nullptr;
  mAudioDraw->SetMtrl(a_Mtrl);
  mPrgpThumbnail->SetMtrl(a_Mtrl);
}

void WDisplayAudioModiPrgp::OpenMtrl(std::optional<int> a_StartMs) {
  m_LengthMs = m_Fixed ? std::max(0, m_Fixed->GetAudioDurMs()) : 0;
  // The scale depends on the length, so the length must be read first; here the drawing widget's
  // pixel width stands for the column count.
  m_ScaleMs = CWaveView::ZoomScale(mSliderTimeScale->GetValue(), m_LengthMs, mAudioDraw->width());
  mAudioTimeScale->SetScale(m_ScaleMs);
  mAudioDraw->SetScale(m_ScaleMs);
  // -1 tells the drawing widget that no start time was given.
  mAudioDraw->OpenMtrl(a_StartMs.value_or(-1));
  mPrgpThumbnail->OnMtrlOpened();
  mPrgpThumbnail->SetActvDlmt(mAudioDraw->GetActvDlmt());
  // The begin is read back after opening because opening at a start time may move the window.
  m_BeginMs = std::max(0, mAudioDraw->BeginMs());
  TellWindow();
}

void WDisplayAudioModiPrgp::CloseMtrl() {
  mAudioDraw->CloseMtrl();
  mPrgpThumbnail->OnMtrlClosed();
  // A zoom step after closing computes its scale from length 0 until the next OpenMtrl.
  m_LengthMs = 0;
}

void WDisplayAudioModiPrgp::SetActvDlmt(const SActvPrgpDlmt& a_Dlmt) {
  mAudioDraw->SetActvDlmt(a_Dlmt, false);
  mPrgpThumbnail->SetActvDlmt(a_Dlmt);
}

void WDisplayAudioModiPrgp::SetActvDlmtOnly(const SActvPrgpDlmt& a_Dlmt) {
  // Passing true drops a pending new delimiter unless the record is kind 2.
  mAudioDraw->SetActvDlmt(a_Dlmt, true);
  mPrgpThumbnail->Redraw(0);
  mPrgpThumbnail->SetActvDlmt(a_Dlmt);
}

void WDisplayAudioModiPrgp::RefreshDlmt(const SActvPrgpDlmt& a_Dlmt) {
  mAudioDraw->RefreshDlmt(a_Dlmt);
  mPrgpThumbnail->Redraw(0);
  // The thumbnail takes the active delimiter as the drawing widget holds it after the refresh, not
  // a_Dlmt as given.
  mPrgpThumbnail->SetActvDlmt(mAudioDraw->GetActvDlmt());
}

NmGlblDef::NmModiPrgp::SActvPrgpDlmt WDisplayAudioModiPrgp::GetActvDlmt() const {
  return mAudioDraw->GetActvDlmt();
}

void WDisplayAudioModiPrgp::PlayTo(int a_State, int a_Ms) { mAudioDraw->PlayTo(a_State, a_Ms); }

void WDisplayAudioModiPrgp::TellWindow() {
  mAudioTimeScale->SetBeginMs(m_BeginMs);
  // The window ends one scale per column after its begin, e.g. begin 10000, scale 20 and 1000
  // columns give 10000..30000 ms.
  mPrgpThumbnail->SetWindow(m_BeginMs, m_BeginMs + m_ScaleMs * mAudioDraw->Columns());
}

void WDisplayAudioModiPrgp::mAudioDraw_sigBeginTimeChanged(int a_BeginMs) {
  m_BeginMs = a_BeginMs;
  TellWindow();
}

void WDisplayAudioModiPrgp::mAudioDraw_sigScrollingStts(bool a_bInDrawing) { m_bScrolling = a_bInDrawing; }

void WDisplayAudioModiPrgp::mAudioDraw_sigDrawActiveDlmtChanged(SActvPrgpDlmt a_PrgpPos) {
  mPrgpThumbnail->SetActvDlmt(a_PrgpPos);
  emit sigDisplayActiveDlmtChanged(a_PrgpPos);
}

void WDisplayAudioModiPrgp::mAudioDraw_sigDrawPrgpDlmtTimeChanged(SActvPrgpDlmt a_PrgpDlmt) {
  mPrgpThumbnail->Redraw(0);
  mPrgpThumbnail->SetActvDlmt(a_PrgpDlmt);
  emit sigDisplayPrgpDlmtTimeChanged(a_PrgpDlmt);
}

void WDisplayAudioModiPrgp::mSliderTimeScale_valueChanged(int a_TimeScale) {
  const int scale = CWaveView::ZoomScale(a_TimeScale, m_LengthMs, mAudioDraw->Columns());
  // An unchanged scale leaves the ruler, the drawing and the thumbnail as they are.
  if (scale == m_ScaleMs) return;
  m_ScaleMs = scale;
  mAudioTimeScale->SetScale(scale);
  const int before = mAudioDraw->BeginMs();
  mAudioDraw->SetScale(scale);
  // When the begin did not move, no begin-time signal arrives, so the thumbnail is told the new
  // window width here.
  if (mAudioDraw->BeginMs() == before) TellWindow();
}

void WDisplayAudioModiPrgp::mAudioTimeScale_sigScroll(int a_MoveMs) {
  // While the drawing widget is still scrolling, drags are only added into the sum; the next drag
  // after the scroll ends jumps to the summed target.
  const int target = m_RulerSum.Add(a_MoveMs, m_BeginMs, m_bScrolling);
  if (!m_bScrolling) mAudioDraw->ScrollTo(target);
}

void WDisplayAudioModiPrgp::mPrgpThumbnail_sigSelChanged(SActvPrgpDlmt a_PrgpPos) {
  mAudioDraw->SetActvDlmt(a_PrgpPos, false);
  mPrgpThumbnail->SetActvDlmt(a_PrgpPos);
  emit sigDisplayActiveDlmtChanged(a_PrgpPos);
}

void WDisplayAudioModiPrgp::mPrgpThumbnail_sigScrollBlck(int a_DiffMs) {
  // The thumbnail reports an offset from the current begin, not an absolute time.
  mAudioDraw->ScrollTo(m_BeginMs + a_DiffMs);
}

}  // namespace NmDisplayAudio::NmPrgp
