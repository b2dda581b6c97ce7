#pragma once
// A row of on/off cells used as a count-down: StepUp lights the next cell,
// StepDown puts the last lit one out. A count that has run past either end
// wraps without changing any cell.
// Threads: event thread only.

#include <QList>
#include <QWidget>

namespace UIBase {

class FDrawIcon;

class FColorProgressBar : public QWidget {
  Q_OBJECT
 public:
  // cellCount cells (none for a negative count).
  FColorProgressBar(QWidget* parent, int cellCount);

  // All cells off, lit count 0.
  void Reset();
  // Cell [count] on and count + 1; a count outside 0..N-1 becomes 0 instead.
  void StepUp();
  // count - 1 and that cell off; below 0 the count becomes N - 1 instead.
  void StepDown();

  int GetCount() const { return m_Count; }
  int CellCount() const { return static_cast<int>(m_Cells.size()); }
  bool IsCellOn(int i) const;

 private:
  QList<FDrawIcon*> m_Cells;
  int m_Count = 0;
};

}  // namespace UIBase
