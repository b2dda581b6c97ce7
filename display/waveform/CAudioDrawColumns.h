#pragma once
// The column arithmetic of the small waveform displays (a dialogue, a
// recording): PCM of lengthMs is cut into columns of whole frames, each shown
// by its first sample, joined by lines across the width.
// Plain values and functions, no pixels; see FAudioDraw for the drawing.

#include <cstdint>

namespace NmDisplayAudio::NmComm {

class CAudioDrawColumns {
 public:
  // Frame bytes F = ((bits + 7) / 8) x channels; bytes per column
  // C = F x ceil(trunc(lengthMs x rate / 1000 / (width + 0.5) x F / 2) / F), at
  // least F; columns N = trunc(lengthMs x rate x F / 1000 / C), at least 1;
  // x step = width / N.
  void Setup(int lengthMs, int rate, int channels, int bits, int width);

  int FrameBytes() const { return m_FrameBytes; }
  int ColumnBytes() const { return m_ColumnBytes; }
  int ColumnCount() const { return m_ColumnCount; }
  double Step() const { return m_Step; }

  // The column's first sample: signed 16-bit, unsigned 8-bit, 0 for other widths.
  static int FirstSample(const char* column, int bits);
  // The row of a sample: height / 2 + sample x scale / 10000.
  static int Row(int sample, int height, int scale);
  // The time-scale slider's value (20..100) as the display's scale:
  // trunc((v^3 - 20^3) / (100^3 - 20^3) x 246 + 10), 10 at 20, 39 at 50, 256 at 100.
  static int ScaleForSlider(int value);

 private:
  int m_FrameBytes = 2;
  int m_ColumnBytes = 2;
  int m_ColumnCount = 1;
  double m_Step = 0;
};

}  // namespace NmDisplayAudio::NmComm
