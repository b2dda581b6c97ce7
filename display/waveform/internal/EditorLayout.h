#pragma once
// The layout both waveform editors share: the drawing widget over the time
// ruler and the thumbnail (16-pixel sunken strips), the zoom slider to their
// right.

class QFrame;
class QWidget;

namespace UIBase {
class TVrkSlider;
}

namespace NmDisplayAudio::NmComm {

// Lays the parts out in editor (which becomes their layout's owner) and sets
// the slider's range and its starting value sliderValue.
void LayOutWaveEditor(QWidget* editor, QWidget* draw, QFrame* ruler, QFrame* thumbnail,
                      UIBase::TVrkSlider* slider, int sliderValue);

}  // namespace NmDisplayAudio::NmComm
