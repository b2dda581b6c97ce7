/*
 * Implements the column arithmetic declared in its header. Setup stores the frame size, column
 * size, column count and x step, and the static helpers depend on none of them.
 */
#include "display/waveform/CAudioDrawColumns.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NmDisplayAudio::NmComm {

void CAudioDrawColumns::Setup(int lengthMs, int rate, int channels, int bits, int width) {
  m_FrameBytes = std::max(1, ((bits + 7) / 8) * channels);
  const double f = m_FrameBytes;
  // Example: 1000 ms at 8000 Hz, mono 16-bit, width 99 gives F = 2 and inner = trunc(8000 / 99.5 x
  // 2 / 2) = 80. Then C = 2 x 40 = 80 bytes, 16000 bytes make N = 200, and the step is 0.495.
  const double inner = std::trunc(static_cast<double>(lengthMs) * rate / 1000.0 / (width + 0.5) * f / 2.0);
  m_ColumnBytes = std::max(m_FrameBytes, m_FrameBytes * static_cast<int>(std::ceil(inner / f)));
  const int64_t total = int64_t{lengthMs} * rate * m_FrameBytes / 1000;
  m_ColumnCount = static_cast<int>(std::max<int64_t>(1, total / m_ColumnBytes));
  m_Step = static_cast<double>(std::max(0, width)) / m_ColumnCount;
}

int CAudioDrawColumns::FirstSample(const char* column, int bits) {
  if (bits == 16) {
    int16_t s;
    std::memcpy(&s, column, sizeof s);
    return s;
  }
  if (bits == 8) return static_cast<uint8_t>(column[0]);
  return 0;
}

int CAudioDrawColumns::Row(int sample, int height, int scale) { return height / 2 + sample * scale / 10000; }

int CAudioDrawColumns::ScaleForSlider(int value) {
  const double v3 = static_cast<double>(value) * value * value;
  return static_cast<int>((v3 - 8000.0) / (1000000.0 - 8000.0) * 246.0 + 10.0);
}

}  // namespace NmDisplayAudio::NmComm
