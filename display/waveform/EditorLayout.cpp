/*
 * Builds a waveform editor's layout. The drawing area sits above the 16-pixel ruler and thumbnail
 * strips in one column with no gaps. A vertical zoom slider sits to the right, limited to
 * CWaveView's slider range and started at the given value.
 */
#include "display/waveform/internal/EditorLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "display/waveform/CWaveView.h"
#include "widgets/TVrkSlider.h"

namespace NmDisplayAudio::NmComm {

void LayOutWaveEditor(QWidget* editor, QWidget* draw, QFrame* ruler, QFrame* thumbnail,
                      UIBase::TVrkSlider* slider, int sliderValue) {
  for (QFrame* strip : {ruler, thumbnail}) {
    strip->setFixedHeight(16);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  // A stretch of 1 gives the drawing all the height the two fixed strips leave.
  column->addWidget(draw, 1);
  column->addWidget(ruler);
  column->addWidget(thumbnail);
  auto* row = new QHBoxLayout(editor);
  row->setSpacing(1);
  row->setContentsMargins(0, 0, 0, 0);
  row->addLayout(column);
  row->addSpacing(10);
  row->addWidget(slider);
  slider->SetOrientation(Qt::Vertical);
  // NoFocus keeps keyboard focus off the slider when it is clicked.
  slider->setFocusPolicy(Qt::NoFocus);
  slider->SetMinimum(CWaveView::kSliderMin);
  slider->SetMaximum(CWaveView::kSliderMax);
  slider->SetValue(sliderValue);
  editor->setMinimumSize(200, 64);
  // The height is capped at 400, so extra space in the parent is not taken by the editor.
  editor->setMaximumHeight(400);
}

}  // namespace NmDisplayAudio::NmComm
