#include "display/waveform/CTimeGrid.h"

namespace NmDisplayAudio::NmComm {

int GridStepMs(int scaleMs) {
  if (scaleMs <= 20) return 1000;
  if (scaleMs > 100) return 10000;
  return 5000;
}

std::vector<SGridColumn> CalcTimeGrid(int scaleMs, int beginMs, int width) {
  std::vector<SGridColumn> grid;
  if (scaleMs <= 0 || width <= 0) return grid;
  const qint64 step = GridStepMs(scaleMs);
  const qint64 b = beginMs;
  // The first multiple of 100 at or after B, then the first grid time from it
  // (the walk in 100 ms steps meets the grid times only).
  qint64 t = b >= 0 ? (b + 99) / 100 * 100 : -(-b / 100 * 100);
  t = t >= 0 ? (t + step - 1) / step * step : -(-t / step * step);
  for (;; t += step) {
    const qint64 x = (t - b) / scaleMs;
    if (x > width) break;
    if (x >= 0 && x < width) grid.push_back({static_cast<int>(x), static_cast<int>(t)});
  }
  return grid;
}

QString FormatTimeLabel(int ms) {
  const int h = ms / 3600000;
  const int m = ms / 60000 - 60 * h;
  const int s = ms / 1000 - 60 * (ms / 60000);
  auto two = [](int v) { return v < 10 ? QString("0%1").arg(v) : QString::number(v); };
  if (h > 0) return QString("%1:%2:%3").arg(h).arg(two(m), two(s));
  return QString("%1:%2").arg(two(m), two(s));
}

int CRulerDrag::Move(int column, bool leftHeld, int scaleMs) {
  if (m_Column < 0) return 0;
  if (!leftHeld) {
    m_Column = -1;
    return 0;
  }
  const int diff = (m_Column - column) * scaleMs;
  m_Column = column;
  return diff;
}

}  // namespace NmDisplayAudio::NmComm
