#pragma once
// The drawing widget of the paragraph waveform editor: the dialogues in their
// look, the paragraph delimiters as marks that are dragged to move them
// (written at once through the material's modification part), a click
// elsewhere marks the place of a new delimiter; the time grid, the play
// cursor and a mouse line away from the marks.
// Threads: event thread only.

#include "display/waveform/FDrawAudioModiBase.h"
#include "material/facade/ActvPrgpDlmt.h"

namespace NmDisplayAudio::NmPrgp {

class FDrawAudioModiPrgp : public NmComm::FDrawAudioModiBase {
  Q_OBJECT
 public:
  using SActvPrgpDlmt = NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
  enum EnDrag { kDrag_None = 0, kDrag_Dlmt = 1, kDrag_NewDlmt = 2 };

  explicit FDrawAudioModiPrgp(QWidget* parent = nullptr);
  ~FDrawAudioModiPrgp() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl);
  // Opens the audio; with a start time the delimiter there becomes active and
  // is shown. The result of opening the audio.
  int OpenMtrl(int a_StartMs = -1);
  void CloseMtrl();
  // Kind 2 sets the pending new delimiter to its time; with dropNew a kind
  // other than 2 drops the pending new delimiter.
  void SetActvDlmt(const SActvPrgpDlmt& a_Dlmt, bool a_DropNew);
  void RefreshDlmt(const SActvPrgpDlmt& a_Dlmt);
  SActvPrgpDlmt GetActvDlmt() const;
  bool HasNewDlmt() const { return m_bNewDlmt; }
  int NewDlmtMs() const { return m_NewDlmtMs; }
  int DragMode() const { return m_DragMode; }

  void SetScale(int a_ScaleMs) override;
  void ScrollTo(int a_BeginMs) override;
  // Scrolls so that the delimiter at t lands between a quarter and a half of
  // the width when it is near the left edge or off the strip.
  void ShowDlmt(int a_Ms);

  const NmPlay::NmDrawAudio::CDrawAudioDilg& Dilgs() const { return m_Dilgs; }
  const NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt& Dlmts() const { return m_Dlmts; }

 signals:
  void sigDrawActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
  void sigDrawPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

 protected:
  void ResizeParts(int width, int height) override;
  void ComposeSel() override;
  void DrawSelMarks(QPainter& painter) override;
  void ComputeAll() override;
  void ShowActive() override;
  NmComm::CWaveView::EClamp ClampRule() const override { return NmComm::CWaveView::kClamp_Prgp; }

  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;
  void mouseReleaseEvent(QMouseEvent* ev) override;

 private:
  void DragTo(int column);
  void CalcDlmts();

  NmPlay::NmDrawAudio::CDrawAudioDilg m_Dilgs;
  NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt m_Dlmts;
  SActvPrgpDlmt m_ActvDlmt;
  bool m_bNewDlmt = false;
  int m_NewDlmtMs = -1;
  int m_DragMode = kDrag_None;
};

}  // namespace NmDisplayAudio::NmPrgp
