/*
 * Implements the position column of the time variant. MarkerTimes wraps the material's dialogue
 * and paragraph times as callables. Dialogue rows clicked here emit their index. New entries or a
 * new play position recompute the marker through ComputePosMarker, and paint draws faint row
 * bands, the separator lines, and the marker on top.
 */
#include "display/script/WDrawLabelLrnPos.h"

#include <QMouseEvent>
#include <QPainter>

#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawLabel {

SPosMarkerTimes MarkerTimes(NmMtrlInfo::IMtrlInfo* mtrl) {
  NmMtrlInfo::IMtrlInfoFixed* fixed = mtrl->GetFixed();
  NmMtrlInfo::IMtrlInfoModify* modify = mtrl->GetModify();
  SPosMarkerTimes times;
  times.dilgCount = fixed->GetDilgCount();
  times.prgpCount = fixed->GetPrgpCount();
  // The callables capture the interface pointers, so times are read when ComputePosMarker calls
  // them.
  times.dilgBeginMs = [fixed](int i) { return fixed->getDilgBeginMs(i); };
  times.dilgEndMs = [fixed](int i) { return fixed->getDilgEndMs(i); };
  times.prgpEndMs = [modify](int p) {
    // Starts at 0, so a paragraph whose end the call does not write yields 0.
    int ms = 0;
    modify->getPrgpEndMs(p, &ms);
    return ms;
  };
  return times;
}

void WDrawLabelPosBase::mouseReleaseEvent(QMouseEvent* event) {
  WDrawLabelBase::mouseReleaseEvent(event);
  const int i = DilgAt(event->position().toPoint().y());
  // Clicks outside any dialogue row, separators included, emit nothing.
  if (i >= 0) emit sigLabelDilgClicked(i);
}

WDrawLabelLrnPos::WDrawLabelLrnPos(QWidget* parent) : WDrawLabelPosBase(parent) {}

void WDrawLabelLrnPos::SetEntries(const std::vector<SLabelEntry>& entries) {
  mEntries = entries;
  // Unlike the base, the entries change the marker too, so it is recomputed; Recompute also
  // repaints.
  Recompute();
}

void WDrawLabelLrnPos::SetPos(int type, int indx, int ms) {
  mType = type;
  mIndx = indx;
  mMs = ms;
  Recompute();
}

void WDrawLabelLrnPos::Recompute() {
  // Reset first, so a missing or closed material shows no marker.
  mMarker = SPosMarker();
  if (mMtrl && mMtrl->IsOpened()) mMarker = ComputePosMarker(mEntries, mType, mIndx, mMs, MarkerTimes(mMtrl));
  update();
}

void WDrawLabelLrnPos::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor pos(Qt::blue);
  const int w = width();
  for (const SLabelEntry& e : mEntries) {
    if (e.type == kEntry_Dilg) {
      painter.setOpacity(0.2);
      // The band is one pixel shorter than the row, which leaves a gap between neighbouring rows.
      painter.fillRect(QRect(0, e.top, w, e.bottom - 1 - e.top), pos.lighter(180));
    } else {
      painter.setOpacity(0.8);
      painter.setPen(QColor(Qt::black).lighter(220));
      const int mid = (e.top + e.bottom) / 2;
      painter.drawLine(0, mid, w, mid);
      painter.drawLine(w / 4, mid - 5, w * 3 / 4, mid - 5);
      painter.drawLine(w / 4, mid + 5, w * 3 / 4, mid + 5);
    }
  }
  // Painted last, so the marker lies over the row bands.
  if (mMarker.shown) {
    painter.setOpacity(0.8);
    painter.fillRect(QRect(0, mMarker.top, w, mMarker.bottom - 1 - mMarker.top), pos.lighter(140));
  }
}

}  // namespace UIDrawMtrl::UiDrawLabel
