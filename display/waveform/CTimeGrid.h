#pragma once
// The time grid of the waveform editors and their time ruler, without pixels:
// the grid step for a scale, the grid columns of a strip, the label of a time,
// where the ruler puts a tick and its label, and the scroll a ruler drag asks.
// Threads: any.

#include <QString>
#include <vector>

namespace NmDisplayAudio::NmComm {

struct SGridColumn {
  int x = 0;
  int ms = 0;
  bool operator==(const SGridColumn& o) const { return x == o.x && ms == o.ms; }
};

// 1000 ms up to 20 ms per column, 10000 ms above 100, else 5000.
int GridStepMs(int scaleMs);

// The multiples of the step from B (rounded up to 100 ms) on, at their columns
// (t - B) / S inside [0, W); the walk ends at the first column beyond W.
std::vector<SGridColumn> CalcTimeGrid(int scaleMs, int beginMs, int width);

// "m:ss" below an hour, else "h:mm:ss"; minutes and seconds with two digits.
QString FormatTimeLabel(int ms);

// The ruler: a tick from (x, 0) to (x, kTickBottom), the label horizontally
// centred on x but not left of 0, on the baseline kLabelBaseline.
struct SRulerLayout {
  static constexpr int kTickBottom = 6;
  static constexpr int kLabelBaseline = 12;
  static int LabelLeft(int x, int textWidth) {
    const int left = x - textWidth / 2;
    return left < 0 ? 0 : left;
  }
};

// A left-button drag on the ruler: each move with the button held asks to
// scroll by (previous column - current column) x S ms, so dragging to the left
// moves forward in time. A move without the button ends the drag.
class CRulerDrag {
 public:
  void Press(int column) { m_Column = column; }
  // The ms to scroll by (0 when not dragging).
  int Move(int column, bool leftHeld, int scaleMs);
  void Release() { m_Column = -1; }
  bool IsDragging() const { return m_Column >= 0; }

 private:
  int m_Column = -1;
};

}  // namespace NmDisplayAudio::NmComm
