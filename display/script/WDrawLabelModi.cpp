/*
 * Draws and drives the two side columns of the modification panels. Each column keeps the row
 * entries it was last given and its position state; SetEntries or SetPos stores the new input,
 * then Recompute rebuilds the marker from it and schedules a repaint. paintEvent draws the stored
 * entries and marker through the shared PaintColumn. The paragraph column also maps a mouse height
 * to a delimiter with PrgpPosAt: on move it picks the cursor, and on release it emits
 * sigActvPosChanged. Neither column shows a marker unless a material is open.
 */
#include "display/script/WDrawLabelModi.h"

#include <QMouseEvent>
#include <QPainter>

#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawLabel {

namespace {

// Both columns: the marker, the dialogue numbers, the separator marks.
void PaintColumn(QWidget* w, const std::vector<SLabelEntry>& entries, const SPosMarker& marker) {
  QPainter painter(w);
  const int width = w->width();
  // The marker is painted first, so the numbers and separator marks drawn after it stay on top of
  // it.
  if (marker.shown) {
    painter.setOpacity(0.8);
    // A QRect built from two points includes both corners, so bottom - 1 keeps the fill to the
    // rows from top up to but not including bottom.
    painter.fillRect(QRect(QPoint(0, marker.top), QPoint(width - 1, marker.bottom - 1)),
                     QColor(Qt::blue).lighter(140));
  }
  painter.setOpacity(1.0);
  painter.setFont(QFont(QStringLiteral("Times"), 14));
  painter.setPen(QColor(Qt::black).lighter(180));
  for (const SLabelEntry& e : entries) {
    if (e.type != kEntry_Dilg) continue;
    painter.drawText(QRect(QPoint(0, e.top), QPoint(width - 1, e.bottom - 1)), Qt::AlignCenter,
                     QString::number(e.index));
  }
  painter.setOpacity(0.8);
  painter.setPen(QColor(Qt::black).lighter(220));
  for (const SLabelEntry& e : entries) {
    if (e.type != kEntry_PrgpDlmt) continue;
    const int mid = (e.top + e.bottom) / 2;
    painter.drawLine(0, mid, width, mid);
    painter.drawLine(width / 4, mid - 5, width * 3 / 4, mid - 5);
    painter.drawLine(width / 4, mid + 5, width * 3 / 4, mid + 5);
  }
}

}  // namespace

WDrawLabelDilgIndx::WDrawLabelDilgIndx(QWidget* parent) : WDrawLabelPosBase(parent) {}

void WDrawLabelDilgIndx::SetEntries(const std::vector<SLabelEntry>& entries) {
  mEntries = entries;
  Recompute();
}

void WDrawLabelDilgIndx::SetPos(int type, int indx, int ms) {
  mType = type;
  mIndx = indx;
  mMs = ms;
  Recompute();
}

void WDrawLabelDilgIndx::Recompute() {
  // The marker is reset first, so a missing or closed material leaves no marker from an earlier
  // state.
  mMarker = SPosMarker();
  if (mMtrl && mMtrl->IsOpened()) mMarker = ComputePosMarker(mEntries, mType, mIndx, mMs, MarkerTimes(mMtrl));
  update();
}

void WDrawLabelDilgIndx::paintEvent(QPaintEvent*) { PaintColumn(this, mEntries, mMarker); }

WDrawLabelModiPrgp::WDrawLabelModiPrgp(QWidget* parent) : WDrawLabelBase(parent) { mPos.type = 0; }

SPrgpColumnTimes WDrawLabelModiPrgp::Times() const {
  SPrgpColumnTimes times;
  // Without an open material the default times are returned and prgpAt stays empty.
  if (!mMtrl || !mMtrl->IsOpened()) return times;
  const SPosMarkerTimes base = MarkerTimes(mMtrl);
  NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  times.dilgCount = base.dilgCount;
  times.prgpCount = base.prgpCount;
  times.dilgBeginMs = base.dilgBeginMs;
  times.dilgEndMs = base.dilgEndMs;
  times.prgpEndMs = base.prgpEndMs;
  // The lambda captures the fixed-material pointer rather than its data, so each call reads the
  // material as it is at that moment.
  times.prgpAt = [fixed](int ms) { return NmGlblDef::NmModiPrgp::PrgpDlmtAt(ms, *fixed).prgpIndx; };
  return times;
}

void WDrawLabelModiPrgp::SetEntries(const std::vector<SLabelEntry>& entries) {
  mEntries = entries;
  Recompute();
}

void WDrawLabelModiPrgp::SetPos(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& pos) {
  mPos = pos;
  Recompute();
}

void WDrawLabelModiPrgp::Recompute() {
  mMarker = SPosMarker();
  if (mMtrl && mMtrl->IsOpened()) mMarker = PrgpMarker(mEntries, mPos, Times());
  update();
}

bool WDrawLabelModiPrgp::PrgpPosAt(int y, NmGlblDef::NmModiPrgp::SActvPrgpDlmt* pos) const {
  if (!mMtrl || !mMtrl->IsOpened()) return false;
  return UIDrawMtrl::PrgpPosAt(mEntries, y, Times(), pos);
}

void WDrawLabelModiPrgp::paintEvent(QPaintEvent*) { PaintColumn(this, mEntries, mMarker); }

void WDrawLabelModiPrgp::mouseMoveEvent(QMouseEvent* event) {
  NmGlblDef::NmModiPrgp::SActvPrgpDlmt pos;
  // The hand cursor shows only at heights where a release would choose a delimiter.
  setCursor(PrgpPosAt(event->position().toPoint().y(), &pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void WDrawLabelModiPrgp::mouseReleaseEvent(QMouseEvent* event) {
  // The base handler runs first; the signal goes out only when the release height maps to a
  // delimiter.
  QWidget::mouseReleaseEvent(event);
  NmGlblDef::NmModiPrgp::SActvPrgpDlmt pos;
  if (PrgpPosAt(event->position().toPoint().y(), &pos)) emit sigActvPosChanged(pos);
}

}  // namespace UIDrawMtrl::UiDrawLabel
