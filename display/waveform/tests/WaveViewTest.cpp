// Zoom, scroll clamps, showing items and following playback on the waveform
// editors' strips, as tables.
#include <gtest/gtest.h>

#include "display/waveform/CWaveView.h"

namespace {

using NmDisplayAudio::NmComm::CRulerScrollSum;
using NmDisplayAudio::NmComm::CWaveView;
using View = CWaveView::SView;

TEST(WaveView, ZoomScale) {
  struct SCase {
    int slider, lengthMs, width, scale;
  };
  const SCase cases[] = {
      {20, 0, 0, 5},         {35, 0, 0, 6},          {50, 0, 0, 10}, {75, 0, 0, 23},
      {100, 0, 0, 50},       {100, 30000, 1000, 31},  // 30 s in 1000 columns: the whole material fits
      {50, 30000, 1000, 10}, {100, 1000, 500, 5},     // never below 5
      {20, 3000, 1000, 5},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CWaveView::ZoomScale(c.slider, c.lengthMs, c.width), c.scale)
        << c.slider << " " << c.lengthMs << " " << c.width;
  EXPECT_EQ(CWaveView::ZoomScale(CWaveView::kDilgEditorSlider, 0, 0), 10);
  EXPECT_EQ(CWaveView::ZoomScale(CWaveView::kPrgpEditorSlider, 0, 0), 23);
}

TEST(WaveView, BeginClamps) {
  const View open{0, 10, 500, 60000, true};  // at most L - W S = 55000
  struct SCase {
    int t;
    View v;
    int dilg, prgp;
  };
  const SCase cases[] = {
      {-5, open, 0, 0},
      {1000, open, 1000, 1000},
      {58000, open, 55000, 55000},
      {61000, open, 59000, 55000},  // beyond the end: 1000 ms before it in the dialogue editor
      {61000, {0, 10, 500, 60000, false}, 61000, 61000},
      {1000, {0, 10, 500, 3000, true}, 0, 0},  // shorter than the strip
      {600, {0, 10, 500, 500, true}, 0, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CWaveView::ClampBegin(c.t, c.v, CWaveView::kClamp_Dilg), c.dilg) << c.t;
    EXPECT_EQ(CWaveView::ClampBegin(c.t, c.v, CWaveView::kClamp_Prgp), c.prgp) << c.t;
  }
}

TEST(WaveView, ShowingARange) {
  const View v{10000, 10, 500, 60000, true};
  struct SCase {
    int a, b;
    View view;
    int begin;
  };
  const SCase cases[] = {
      {12000, 13000, v, 10000},  // well inside
      {10300, 10500, v, 8700},   // near the left edge: a third of the free width before it
      {14500, 14800, v, 12940},  // near the right edge
      {9000, 9500, v, 7500},     // begins before the strip
      {10600, 20000, v, 10600},  // longer than the strip: at its begin
      {200, 400, v, 0},
      {59000, 59500, v, 55000},
      {10300, 10400, {10000, 10, 2000, 60000, true}, 6300},  // at most 400 columns before it
  };
  for (const SCase& c : cases) EXPECT_EQ(CWaveView::ShowRangeBegin(c.a, c.b, c.view), c.begin) << c.a;
}

TEST(WaveView, ShowingADelimiter) {
  const View v{10000, 10, 400, 60000, true};
  struct SCase {
    int t, r, begin;
  };
  const SCase cases[] = {
      {10300, 0, 9300},      // left of column 50: to column W / 4
      {10300, 32767, 8300},  // ... up to W / 2
      {12000, 0, 10000},     // inside: unchanged
      {13900, 0, 10000},     // near the right edge: unchanged
      {14100, 0, 13100},     // off the strip
      {500, 16000, 0},
  };
  for (const SCase& c : cases) EXPECT_EQ(CWaveView::ShowDlmtBegin(c.t, v, c.r), c.begin) << c.t << " " << c.r;
}

TEST(WaveView, FollowingPlaybackPagesTheStrip) {
  const View v{10000, 10, 500, 60000, true};  // [10000, 15000]
  struct SCase {
    int ms, dilg, prgp;
  };
  const SCase cases[] = {
      {10000, 10000, 10000}, {15000, 10000, 10000}, {15001, 15001, 15001},
      {9999, 9999, 9999},    {59500, 55000, 55000}, {61000, 59000, 55000},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CWaveView::PlayBegin(c.ms, v, CWaveView::kClamp_Dilg), c.dilg) << c.ms;
    EXPECT_EQ(CWaveView::PlayBegin(c.ms, v, CWaveView::kClamp_Prgp), c.prgp) << c.ms;
  }
}

TEST(WaveView, RulerMovesDuringAScrollAddUp) {
  CRulerScrollSum sum;
  EXPECT_EQ(sum.Add(100, 5000, true), -1);
  EXPECT_EQ(sum.Add(50, 5000, true), -1);
  EXPECT_EQ(sum.Pending(), 150);
  EXPECT_EQ(sum.Add(20, 5000, false), 5170);
  EXPECT_EQ(sum.Pending(), 0);
  EXPECT_EQ(sum.Add(-30, 5170, false), 5140);
}

}  // namespace
