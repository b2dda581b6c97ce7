#pragma once
// The drawing widget of the dialogue waveform editor: dialogues as areas whose
// edges are dragged to change their times (written at once through the
// material's modification part), a new selection drawn by dragging over a
// gap, the paragraph delimiters, the time grid, the play cursor and a mouse
// line over gaps. Clicks and drags are reported by signals.
// Threads: event thread only.

#include "display/waveform/FDrawAudioModiBase.h"
#include "material/facade/ActvModiDilgPos.h"

namespace NmDisplayAudio::NmDilg {

class FDrawAudioModiDilg : public NmComm::FDrawAudioModiBase {
  Q_OBJECT
 public:
  using SActvModiDilgPos = NmGlblDef::NmModiDilg::SActvModiDilgPos;
  // The drag modes.
  enum EnDrag { kDrag_None = 0, kDrag_Begin = 1, kDrag_End = 2, kDrag_NewSel = 3 };

  explicit FDrawAudioModiDilg(QWidget* parent = nullptr);
  ~FDrawAudioModiDilg() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl);
  // Reads the length, opens the audio and shows the material from its start;
  // the result of opening the audio (0, or nothing is drawn).
  int OpenMtrl();
  void CloseMtrl();
  void SetActvPos(const SActvModiDilgPos& a_Pos);
  void RefreshActvPos(const SActvModiDilgPos* a_Pos);
  void RefreshActvDilgTime();
  void SetNewSelTime(int a_BeginMs, int a_EndMs);
  const SActvModiDilgPos& ActvPos() const { return m_ActvPos; }
  bool HasNewSel() const { return m_bNewSel; }
  int NewSelBeginMs() const { return m_NewSelBeginMs; }
  int NewSelEndMs() const { return m_NewSelEndMs; }
  int DragMode() const { return m_DragMode; }

  void SetScale(int a_ScaleMs) override;
  void ScrollTo(int a_BeginMs) override;
  // Scrolls when the range sits near or over an edge of the strip.
  void ShowRange(int a_BeginMs, int a_EndMs);

  const NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg& Areas() const { return m_Areas; }
  const NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt& Dlmts() const { return m_Dlmts; }

 signals:
  void sigDrawActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveDilg);
  void sigDrawDilgTimeChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);

 protected:
  void ResizeParts(int width, int height) override;
  void ComposeSel() override;
  void DrawSelMarks(QPainter& painter) override;
  void ComputeAll() override;
  void ShowActive() override;
  NmComm::CWaveView::EClamp ClampRule() const override { return NmComm::CWaveView::kClamp_Dilg; }

  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;
  void mouseReleaseEvent(QMouseEvent* ev) override;

 private:
  void DragTo(int column);
  void EndDrag(int column);

  NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg m_Areas;
  NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt m_Dlmts;
  SActvModiDilgPos m_ActvPos;
  bool m_bNewSel = false;
  int m_NewSelBeginMs = -1;
  int m_NewSelEndMs = -1;
  int m_DragMode = kDrag_None;
  SActvModiDilgPos m_DragItem;
  bool m_bDragActive = false;
  int m_AnchorColumn = -1;
};

}  // namespace NmDisplayAudio::NmDilg
