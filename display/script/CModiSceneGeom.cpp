/*
 * Computes the modification scene's pixel geometry from plain values and keeps no state between
 * calls. This covers column sizes, the arrow and its hit test, and the row extents per dialogue
 * index.
 */
#include "display/script/CModiSceneGeom.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace UIDrawMtrl::UiDrawScriptModi {

namespace {
constexpr double kPi = 3.14159;
constexpr double kPi2 = 6.28318;
constexpr double kHeadAngle = 1.3194678;  // 0.42 Pi
constexpr double kHeadLen = 15.0;
constexpr double kGrabDist = 15.0;
}  // namespace

SModiColumns ModiColumns(int sceneWidth, bool bitmapRow) {
  SModiColumns cols;
  // Two columns share the width left after the 100-pixel gap and the margins: width 1000 gives
  // 445.
  cols.width = (sceneWidth - 100) / 2 - 5;
  cols.gap = 100;
  cols.margin = 5;
  if (bitmapRow) cols.width = std::min(cols.width, 400);
  // In a narrow scene the columns shrink to 20. For example, width 120 gives gap 30 and margin 0.
  if (cols.width < 20) {
    cols.width = 20;
    cols.gap = sceneWidth / 4;
    cols.margin = 0;
  }
  return cols;
}

SArrowGeom ArrowGeom(const QRectF& targetRect, const QRectF& nativeRect, bool overlap) {
  SArrowGeom geom;
  if (overlap) return geom;
  geom.shown = true;
  const QPointF p1(targetRect.x() + targetRect.width(), targetRect.y() + targetRect.height() / 2);
  const QPointF p2(nativeRect.x(), nativeRect.y() + nativeRect.height() / 2);
  geom.line = QLineF(p1, p2);
  const double length = geom.line.length();
  // acos gives 0..pi. For dy >= 0 (y grows downwards) the angle is mirrored to 2pi - angle.
  double angle = length > 0 ? std::acos(geom.line.dx() / length) : 0.0;
  if (geom.line.dy() >= 0) angle = kPi2 - angle;
  // For a rightward horizontal line, a is about (14.5, 3.7) and b about (14.5, -3.7). The head at
  // p1 then points left and the head at p2 points right.
  const QPointF a(std::sin(angle + kHeadAngle) * kHeadLen, std::cos(angle + kHeadAngle) * kHeadLen);
  const QPointF b(std::sin(angle + kPi - kHeadAngle) * kHeadLen,
                  std::cos(angle + kPi - kHeadAngle) * kHeadLen);
  geom.heads[0] << p1 << p1 + a << p1 + b;
  geom.heads[1] << p2 << p2 - a << p2 - b;
  return geom;
}

QRectF ArrowBounds(const QLineF& line, double penWidth) {
  // The pad is half the pen plus 10 on every side; a pen of 2 gives 11.
  const double extra = (penWidth + 20) / 2.0;
  return QRectF(line.p1(), line.p2()).normalized().adjusted(-extra, -extra, extra, extra);
}

int GrabbedArrowEnd(const QLineF& line, const QPointF& p) {
  const double d1 = QLineF(p, line.p1()).length();
  const double d2 = QLineF(p, line.p2()).length();
  if (d1 >= kGrabDist && d2 >= kGrabDist) return -1;
  // On a tie d1 < d2 fails, so the second end is grabbed.
  return d1 < d2 ? 1 : 2;
}

bool NearArrowEnd(const QLineF& line, const QPointF& p) { return GrabbedArrowEnd(line, p) > 0; }

SModiRows BuildModiRows(const std::vector<SRowHalf>& halves) {
  SModiRows out;
  int lo = INT_MAX, hi = INT_MIN;
  for (const SRowHalf& h : halves) {
    // Native halves with empty text neither widen the index range nor give an extent.
    if (h.kind == 2 && h.emptyNativeText) continue;
    lo = std::min(lo, h.index);
    hi = std::max(hi, h.index);
  }
  if (lo > hi) return out;
  out.first = lo;
  // Indices with no contributing half keep (-1, -1).
  out.rows.assign(static_cast<size_t>(hi - lo + 1), {-1, -1});
  std::vector<bool> fromTarget(out.rows.size(), false);
  for (const SRowHalf& h : halves) {
    if (h.kind == 2 && h.emptyNativeText) continue;
    const size_t k = static_cast<size_t>(h.index - lo);
    // A target half overrides any native one whatever the order. Among native halves, the first
    // one seen wins.
    if (h.kind == 1) {
      out.rows[k] = {h.top, h.bottom};
      fromTarget[k] = true;
    } else if (!fromTarget[k] && out.rows[k].first == -1) {
      out.rows[k] = {h.top, h.bottom};
    }
  }
  return out;
}

}  // namespace UIDrawMtrl::UiDrawScriptModi
