/*
 * A QFrame that caches three images: background, items drawn on a copy of it, and markers drawn on
 * a copy of the items. paintEvent only blits the last one. Redraw cascades, so a lower level also
 * redoes every higher one. The material pointer comes from SetMtrl and the open state from
 * OnMtrlOpened; tables are built only when both are present. Subclasses fill in the current
 * column, the selected delimiter, a hook after rebuilds and their own items.
 */
#include "display/thumbnail/WThumbnailFrame.h"

#include <QPainter>
#include <cmath>

#include "material/facade/IMtrlInfo.h"

namespace NmPlay::NmThumbnail {

WThumbnailFrame::WThumbnailFrame(QWidget* parent, const QColor& background,
                                 std::unique_ptr<CThumbDrawDilgBase> dilg,
                                 std::unique_ptr<CThumbDrawPrgpDlmtBase> dlmt)
    : QFrame(parent), m_BgColor(background), m_Dilg(std::move(dilg)), m_Dlmt(std::move(dlmt)) {
  // Mouse tracking delivers move events without a pressed button, which the mouse marker needs.
  setMouseTracking(true);
  setMinimumHeight(12);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WThumbnailFrame::sizeHint() const { return QSize(300, 16); }

void WThumbnailFrame::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) { m_Mtrl = mtrl; }

void WThumbnailFrame::UpdateScale() {
  m_Width = width();
  // Without an open material the scale falls back to kNoMtrlScale.
  m_Scale = m_Opened && m_Mtrl ? ThumbScale(m_Width, m_Mtrl->GetFixed()->GetAudioDurMs()) : kNoMtrlScale;
}

void WThumbnailFrame::OnMtrlOpened() {
  // Opening without a material set leaves the strip closed.
  m_Opened = m_Mtrl != nullptr;
  m_Marker.Reset();
  Redraw(kRedraw_All);
}

void WThumbnailFrame::OnMtrlClosed() {
  m_Opened = false;
  m_Marker.Reset();
  Redraw(kRedraw_All);
}

void WThumbnailFrame::Redraw(int level) {
  const QSize size(width(), height());
  // A size change forces level 0 whatever was asked, since the tables and images depend on the
  // width.
  if (level <= kRedraw_All || m_Background.size() != size) {
    UpdateScale();
    m_Background = QImage(size, QImage::Format_RGB32);
    m_Background.fill(m_BgColor);
    if (m_Opened) {
      const NmMtrlInfo::IMtrlInfoFixed& fixed = *m_Mtrl->GetFixed();
      m_Dilg->Build(ReadDilgRanges(fixed), m_Width, m_Scale);
      m_Dlmt->Build(ReadPrgpDlmts(fixed), m_Width, m_Scale);
    } else {
      m_Dilg->Clear();
      m_Dlmt->Clear();
    }
    // The hook runs after both a build and a clear.
    OnTablesBuilt();
    // This cascades into the items and marker levels.
    level = kRedraw_All;
  }
  if (level <= kRedraw_Items) {
    m_Items = m_Background.copy();
    // A zero-sized strip yields a null image, which is not painted on.
    if (m_Opened && !m_Items.isNull()) {
      QPainter painter(&m_Items);
      m_Dilg->Draw(painter, size.height());
      m_Dlmt->Draw(painter, size.height(), SelectedPrgp());
      DrawItems(painter);
    }
  }
  // The current column is recomputed at every level, so a subclass that only moved its current
  // item can ask for level 2.
  m_Marker.SetCurColumn(m_Opened ? CurItemColumn() : -1);
  if (!m_Opened) m_Marker.SetMouseColumn(-1);
  m_Picture = m_Items.copy();
  if (!m_Picture.isNull()) {
    QPainter painter(&m_Picture);
    m_Marker.Draw(painter, size.height());
  }
  update();
}

void WThumbnailFrame::DrawItems(QPainter&) {}

// floor keeps a pointer at x -0.5 on column -1; a plain cast would truncate it to 0.
int WThumbnailFrame::ColumnAt(const QPointF& pos) const { return static_cast<int>(std::floor(pos.x())); }

void WThumbnailFrame::ShowMouseMarker(int column) {
  // An unchanged column causes no repaint.
  if (column == m_Marker.MouseColumn()) return;
  m_Marker.SetMouseColumn(column);
  Redraw(kRedraw_Markers);
}

void WThumbnailFrame::paintEvent(QPaintEvent* ev) {
  QFrame::paintEvent(ev);
  QPainter painter(this);
  painter.drawImage(0, 0, m_Picture);
}

void WThumbnailFrame::resizeEvent(QResizeEvent* ev) {
  QFrame::resizeEvent(ev);
  Redraw(kRedraw_All);
}

void WThumbnailFrame::leaveEvent(QEvent* ev) {
  QFrame::leaveEvent(ev);
  // Leaving the strip hides the mouse marker.
  ShowMouseMarker(-1);
}

}  // namespace NmPlay::NmThumbnail
