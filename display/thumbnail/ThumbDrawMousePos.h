#pragma once
// The marker part of a thumbnail strip: the column of the current item (a red
// line 2 pixels wide) and the column of the mouse (a black dotted line); -1
// hides a marker. Each remembers the column it was last drawn at.
// Threads: event thread only (owned by a strip).

class QPainter;

namespace NmPlay::NmThumbnail {

class CThumbDrawMousePos {
 public:
  void SetCurColumn(int column) { m_Cur = column; }
  void SetMouseColumn(int column) { m_Mouse = column; }
  int CurColumn() const { return m_Cur; }
  int MouseColumn() const { return m_Mouse; }
  int DrawnCurColumn() const { return m_DrawnCur; }
  int DrawnMouseColumn() const { return m_DrawnMouse; }
  void Reset();

  void Draw(QPainter& painter, int height);

 private:
  int m_Cur = -1, m_Mouse = -1;
  int m_DrawnCur = -1, m_DrawnMouse = -1;
};

}  // namespace NmPlay::NmThumbnail
