#pragma once
// Pixel rules of the modification scene, free of items: the two columns of a
// row, the connection arrow's line and heads, which end of an arrow a pointer
// grabs, and the row list built from the dialogue halves.
// Threads: any.

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace UIDrawMtrl::UiDrawScriptModi {

// Target column at margin, native column at margin + width + gap.
struct SModiColumns {
  int width = 0;
  int gap = 0;
  int margin = 0;
};
SModiColumns ModiColumns(int sceneWidth, bool bitmapRow);

// An arrow from the native half to the target half: the line from the target
// half's right edge to the native half's left edge (both at half height) and
// a head at each end. shown is false when the halves overlap.
struct SArrowGeom {
  bool shown = false;
  QLineF line;
  QPolygonF heads[2];
};
SArrowGeom ArrowGeom(const QRectF& targetRect, const QRectF& nativeRect, bool overlap);
// The bounding rectangle of an arrow of that line drawn with a pen of penWidth.
QRectF ArrowBounds(const QLineF& line, double penWidth);

// Which end of line a pointer at p grabs: -1 none (both ends 15 pixels or
// farther), 1 the first point, 2 the second (on a tie the second is grabbed,
// the first stays fixed).
int GrabbedArrowEnd(const QLineF& line, const QPointF& p);
// Whether p lies within 15 pixels of either end of line.
bool NearArrowEnd(const QLineF& line, const QPointF& p);

// One dialogue half as the row list sees it.
struct SRowHalf {
  int index = -1;
  int kind = 1;  // 1 target, 2 native
  bool emptyNativeText = false;
  int top = 0;
  int bottom = 0;
};
// The rows from the smallest to the largest index held by a contributing
// half (every half but native text halves with empty text): the target
// half's extent, else a native half's, else (-1, -1). first: the smallest index.
struct SModiRows {
  int first = 0;
  std::vector<std::pair<int, int>> rows;
};
SModiRows BuildModiRows(const std::vector<SRowHalf>& halves);

}  // namespace UIDrawMtrl::UiDrawScriptModi
