#pragma once
// What every thumbnail strip shares: a thin strip under a player or a waveform
// that shows the whole open material. It works in pixel columns at the scale
// s = width / material length (ThumbColumns.h) and paints in three levels:
// 0 recomputes the column tables and the background, 1 repaints the items
// (dialogues, delimiters, the strip's own items) on a copy of the background,
// 2 only the markers (current item, mouse) on a copy of the items.
// The material is read through the facade's fixed part; it is not owned.
// Threads: event thread only.

#include <QFrame>
#include <QImage>
#include <memory>

#include "display/thumbnail/ThumbDrawDilg.h"
#include "display/thumbnail/ThumbDrawMousePos.h"
#include "display/thumbnail/ThumbDrawPrgpDlmt.h"

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmPlay::NmThumbnail {

class WThumbnailFrame : public QFrame {
  Q_OBJECT
 public:
  enum EnRedraw { kRedraw_All = 0, kRedraw_Items = 1, kRedraw_Markers = 2 };

  // The material the strip shows once OnMtrlOpened is called.
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // Takes the scale from the material's length and draws it from scratch.
  virtual void OnMtrlOpened();
  // Forgets the material's tables; the strip shows only its background.
  virtual void OnMtrlClosed();
  virtual void Redraw(int level);

  bool IsOpened() const { return m_Opened; }
  double Scale() const { return m_Scale; }
  // What the strip shows.
  const QImage& Picture() const { return m_Picture; }
  const CThumbDrawDilgBase& DilgPart() const { return *m_Dilg; }
  const CThumbDrawMousePos& MarkerPart() const { return m_Marker; }

  QSize sizeHint() const override;

 protected:
  WThumbnailFrame(QWidget* parent, const QColor& background, std::unique_ptr<CThumbDrawDilgBase> dilg,
                  std::unique_ptr<CThumbDrawPrgpDlmtBase> dlmt);

  // The column of the current item, -1 for none (level 1 and 2 redraws).
  virtual int CurItemColumn() const = 0;
  // The delimiter drawn as selected.
  virtual int SelectedPrgp() const { return -1; }
  // Called after the tables were rebuilt.
  virtual void OnTablesBuilt() {}
  // The strip's own items, drawn over the dialogues and delimiters.
  virtual void DrawItems(QPainter& painter);

  int ColumnAt(const QPointF& pos) const;
  int StripWidth() const { return m_Width; }
  NmMtrlInfo::IMtrlInfo* Mtrl() const { return m_Mtrl; }
  // Shows the mouse marker at column (-1 hides it); redraws the markers when
  // it moved.
  void ShowMouseMarker(int column);

  void paintEvent(QPaintEvent* ev) override;
  void resizeEvent(QResizeEvent* ev) override;
  void leaveEvent(QEvent* ev) override;

 private:
  void UpdateScale();

  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  double m_Scale = kNoMtrlScale;
  int m_Width = 0;
  QImage m_Background, m_Items, m_Picture;
  QColor m_BgColor;
  bool m_Opened = false;
  std::unique_ptr<CThumbDrawDilgBase> m_Dilg;
  std::unique_ptr<CThumbDrawPrgpDlmtBase> m_Dlmt;
  CThumbDrawMousePos m_Marker;
};

}  // namespace NmPlay::NmThumbnail
