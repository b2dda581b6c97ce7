#pragma once
// The paragraph separator of the script scenes: a dash-dot-dot line across the
// scene 18 pixels below y with the captions of the paragraphs on either side.
// Threads: event thread only.

class QGraphicsScene;

namespace UIDrawMtrl {

// Adds the separator after paragraph prevPrgp (-1: the one that opens
// paragraph 0) at y to a scene of that width; the separator ends at y + 36.
void AddPrgpDlmtItems(QGraphicsScene* scene, int width, int prevPrgp, int y);

}  // namespace UIDrawMtrl
