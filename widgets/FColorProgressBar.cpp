/*
 * Builds a row of FDrawIcon cells and tracks a lit count. StepUp and StepDown switch one cell at
 * the count, and the count wraps when it runs past either end.
 */
#include "widgets/FColorProgressBar.h"

#include <QHBoxLayout>

#include "widgets/internal/FDrawIcon.h"

namespace UIBase {

FColorProgressBar::FColorProgressBar(QWidget* parent, int cellCount) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (int i = 0; i < cellCount; ++i) {
    m_Cells.append(new FDrawIcon(this));
    layout->addWidget(m_Cells.last());
  }
  layout->addStretch(1);
}

void FColorProgressBar::Reset() {
  for (FDrawIcon* cell : m_Cells) cell->SetOn(false);
  m_Count = 0;
}

void FColorProgressBar::StepUp() {
  // With 3 cells and count 3, this step only resets the count to 0: every cell stays on, and the
  // next StepUp lights cell 0 again.
  if (m_Count < 0 || m_Count >= CellCount()) {
    m_Count = 0;
    return;
  }
  m_Cells[m_Count++]->SetOn(true);
}

void FColorProgressBar::StepDown() {
  // From count 0 the count becomes N-1 and no cell changes. With no cells, it becomes -1, which
  // the next StepUp resets to 0.
  if (--m_Count < 0) {
    m_Count = CellCount() - 1;
    return;
  }
  m_Cells[m_Count]->SetOn(false);
}

bool FColorProgressBar::IsCellOn(int i) const { return i >= 0 && i < CellCount() && m_Cells[i]->IsOn(); }

}  // namespace UIBase
