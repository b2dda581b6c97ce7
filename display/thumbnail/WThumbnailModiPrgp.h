#pragma once
// The strip of the paragraph waveform editor: dialogues, delimiters (the
// active one in magenta), the editor's window and a red line at the active
// delimiter. A left press on a delimiter selects it; inside the window it
// drags the window (sigScrollBlck); elsewhere it selects the time there as the
// place of a new delimiter.
// Threads: event thread only.

#include "display/thumbnail/WThumbnailBase.h"
#include "material/facade/ActvPrgpDlmt.h"

namespace NmPlay::NmThumbnail {

class WThumbnailModiPrgp : public WThumbnailBase {
  Q_OBJECT
 public:
  using SActvPrgpDlmt = NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

  explicit WThumbnailModiPrgp(QWidget* parent = nullptr);

  // The active delimiter; redraws the items.
  void SetActvDlmt(const SActvPrgpDlmt& dlmt);
  const SActvPrgpDlmt& ActvDlmt() const { return m_ActvDlmt; }
  const CThumbDrawPrgpDlmtModi& DlmtPart() const { return *m_DlmtPart; }

 signals:
  void sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);

 protected:
  int CurItemColumn() const override;
  int SelectedPrgp() const override;
  void OnTablesBuilt() override;
  void mousePressEvent(QMouseEvent* ev) override;
  void mouseMoveEvent(QMouseEvent* ev) override;

 private:
  // dlmt: handed to the base, which owns it.
  WThumbnailModiPrgp(QWidget* parent, CThumbDrawPrgpDlmtModi* dlmt);

  CThumbDrawPrgpDlmtModi* m_DlmtPart;  // owned by the base
  SActvPrgpDlmt m_ActvDlmt;
};

}  // namespace NmPlay::NmThumbnail
