/*
 * Pure arithmetic for the waveform editors' view. ZoomScale turns a slider value into ms per
 * column. The begin-time helpers derive B for showing a range, showing a delimiter or following
 * playback, and each sends a moved result through ClampBegin so it stays inside the material.
 * CRulerScrollSum is the only part with state: it holds ruler moves during a scroll and returns
 * one target once the scroll ends.
 */
#include "display/waveform/CWaveView.h"

#include <algorithm>

namespace NmDisplayAudio::NmComm {

int CWaveView::ZoomScale(int sliderValue, int lengthMs, int width) {
  const double v = sliderValue;
  const double lo = static_cast<double>(kSliderMin) * kSliderMin * kSliderMin;
  const double hi = static_cast<double>(kSliderMax) * kSliderMax * kSliderMax;
  // The cubic curve gives fine steps at low zoom, for example slider 50: (125000 - 8000) / 992000
  // x 45 + 5 = 10.3, truncated to 10.
  int scale = static_cast<int>((v * v * v - lo) / (hi - lo) * 45 + 5);
  // The product is taken in long long so W x S cannot overflow int. Example: L = 3000, W = 600, S
  // = 10 gives 3000 < 6000, so S becomes 3000 / 600 + 1 = 6.
  if (lengthMs > 0 && width > 0 && static_cast<long long>(lengthMs) < static_cast<long long>(width) * scale)
    scale = lengthMs / width + 1;
  return std::max(scale, kMinScale);
}

int CWaveView::ClampBegin(int t, const SView& v, EClamp rule) {
  if (t < 0) t = 0;
  if (v.opened) {
    if (rule == kClamp_Dilg && t > v.lengthMs)
      t = v.lengthMs - 1000;
    else
      t = std::min(t, v.lengthMs - v.width * v.scaleMs);
  }
  return std::max(t, 0);
}

int CWaveView::ShowRangeBegin(int a, int b, const SView& v) {
  if (v.scaleMs <= 0) return v.beginMs;
  const int w = v.width;
  // Columns are relative to B, and integer division truncates toward zero.
  const int x1 = (a - v.beginMs) / v.scaleMs;
  const int x2 = (b - v.beginMs) / v.scaleMs;
  // Scroll when the range starts inside the left 50-column margin, ends inside the right one, or
  // runs past either edge.
  const bool scroll = (x1 < 50 && x2 < w - 50) || (x1 > 50 && x2 > w - 50) || x1 < 0 || x2 > w;
  if (!scroll) return v.beginMs;
  // Example: W = 600 with a 3000 ms range at S = 10 spans 300 columns, so f = 100 and a lands at
  // column 100. A range wider than the strip makes f negative, and the clamp raises it to 0.
  int f = (w - (b - a) / v.scaleMs) / 3;
  f = std::clamp(f, 0, 400);
  return ClampBegin(std::max(a - v.scaleMs * f, 0), v, kClamp_Dilg);
}

int CWaveView::ShowDlmtBegin(int t, const SView& v, int r) {
  if (v.scaleMs <= 0) return v.beginMs;
  const int w = v.width;
  const int x = (t - v.beginMs) / v.scaleMs;
  if (!((x < 50 && x < w - 50) || x < 0 || x > w)) return v.beginMs;
  // Example: with W = 800 this is 200 + r x 200 / 32767, so r = 0 gives column 200 and r = 32767
  // gives column 400.
  const int column = w / 4 + r * (w / 2 - w / 4) / 32767;
  return ClampBegin(std::max(t - v.scaleMs * column, 0), v, kClamp_Prgp);
}

int CWaveView::PlayBegin(int ms, const SView& v, EClamp rule) {
  // The window is inclusive at both ends.
  if (v.beginMs <= ms && ms <= v.beginMs + v.scaleMs * v.width) return v.beginMs;
  return ClampBegin(ms, v, rule);
}

int CRulerScrollSum::Add(int moveMs, int beginMs, bool scrolling) {
  if (scrolling) {
    // The move is kept for later, and -1 tells the caller there is no target yet.
    m_Sum += moveMs;
    return -1;
  }
  // The sum is cleared here, so each held move is applied exactly once.
  const int target = beginMs + m_Sum + moveMs;
  m_Sum = 0;
  return target;
}

}  // namespace NmDisplayAudio::NmComm
