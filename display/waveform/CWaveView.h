#pragma once
// Where the waveform editors' strips stand, without widgets: the scale a zoom
// slider value gives, the begin time B a scroll, the showing of an item or the
// following of playback lead to, and the sum of ruler moves that arrive while
// a scroll is under way. W columns from B ms at S ms per column over a
// material of L ms.
// Threads: any.

namespace NmDisplayAudio::NmComm {

class CWaveView {
 public:
  static constexpr int kMinScale = 5;
  static constexpr int kSliderMin = 20;
  static constexpr int kSliderMax = 100;
  static constexpr int kDilgEditorSlider = 50;  // the dialogue editor's start
  static constexpr int kPrgpEditorSlider = 75;  // the paragraph editor's start

  // trunc((v^3 - 20^3) / (100^3 - 20^3) x 45 + 5): 5 at 20, 10 at 50, 23 at 75,
  // 50 at 100; L / W + 1 when the whole material fits (L < W S); at least 5.
  static int ZoomScale(int sliderValue, int lengthMs, int width);

  // The two editors clamp a begin time differently: the dialogue editor puts
  // a time beyond the material 1000 ms before its end.
  enum EClamp { kClamp_Dilg, kClamp_Prgp };
  struct SView {
    int beginMs = -1;  // B
    int scaleMs = 20;  // S
    int width = 0;     // W
    int lengthMs = 0;  // L
    bool opened = false;
  };
  // ScrollTo's begin for t: not below 0; when opened, L - 1000 for t > L
  // (dialogue editor), else at most L - W S; never below 0.
  static int ClampBegin(int t, const SView& v, EClamp rule);
  // The begin that shows the range [a, b] in the dialogue editor: unchanged
  // unless the range sits near or over an edge, else a third of the free width
  // before a (at most 400 columns), clamped.
  static int ShowRangeBegin(int a, int b, const SView& v);
  // The begin that shows the delimiter at t in the paragraph editor: unchanged
  // unless its column is left of 50 (and of W - 50) or off the strip, else t at
  // a column between W / 4 and W / 2 chosen by r (0 ... 32767), clamped.
  static int ShowDlmtBegin(int t, const SView& v, int r);
  // The begin while following playback at ms: unchanged when ms lies in
  // [B, B + S W], else ms clamped (the strip pages to put it at column 0).
  static int PlayBegin(int ms, const SView& v, EClamp rule);
};

// Ruler moves received while a scroll is under way are added up; the next move
// outside a scroll scrolls to B + the sum + its own move and clears the sum.
class CRulerScrollSum {
 public:
  // The target begin, or -1 while scrolling (the move is kept).
  int Add(int moveMs, int beginMs, bool scrolling);
  int Pending() const { return m_Sum; }

 private:
  int m_Sum = 0;
};

}  // namespace NmDisplayAudio::NmComm
