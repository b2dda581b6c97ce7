// The small waveform display: drawing at once and as data arrives, the play
// line, the selection, and redrawing on resize and on a new scale.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/waveform/FAudioDraw.h"
#include "tests/support/TestSupport.h"

namespace {

using NmDisplayAudio::NmComm::FAudioDraw;

std::vector<int16_t> Tone(int ms) {
  std::vector<int16_t> s(static_cast<size_t>(22050 * ms / 1000));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(20000 * std::sin(i * 0.05));
  return s;
}

void Add(FAudioDraw& d, const std::vector<int16_t>& s, size_t from, size_t to) {
  d.AddData(reinterpret_cast<const char*>(s.data() + from), static_cast<int>((to - from) * 2));
}

TEST(AudioDraw, DrawsAtOnceAndPlacesThePlayLine) {
  FAudioDraw d;
  d.resize(400, 100);
  d.show();
  d.SetFormat(22050, 1, 16);
  d.Reset(1000);
  const std::vector<int16_t> tone = Tone(1000);
  Add(d, tone, 0, tone.size());
  d.SeekPlayPos(500);
  EXPECT_EQ(d.PlayLineX(), -1);  // not drawn yet
  d.DrawAll(true);
  EXPECT_EQ(d.State(), FAudioDraw::kState_Complete);
  EXPECT_EQ(d.ColumnsDrawn(), d.Columns().ColumnCount());
  EXPECT_NE(d.Picture().pixel(200, 50), d.Picture().pixel(0, 0));  // the wave crosses the middle
  struct {
    int posMs, x;
  } lines[] = {{500, 200}, {250, 100}, {0, -1}, {1000, -1}, {999, 399}};
  for (const auto& l : lines) {
    d.SeekPlayPos(l.posMs);
    EXPECT_EQ(d.PlayLineX(), l.x) << l.posMs;
  }
  d.RemovePlayLine();
  EXPECT_EQ(d.PlayLineX(), -1);

  // The selection is drawn over the picture, not into it.
  d.SetSelection(600, 900);
  const QImage shown = d.grab().toImage();
  EXPECT_NE(shown.pixel(300, 2), d.Picture().pixel(300, 2));
  EXPECT_EQ(shown.pixel(100, 2), d.Picture().pixel(100, 2));

  // A resize and a new scale redraw everything from the stored PCM.
  d.resize(640, 120);
  EXPECT_EQ(d.Picture().size(), QSize(640, 120));
  EXPECT_EQ(d.State(), FAudioDraw::kState_Complete);
  EXPECT_EQ(d.ColumnsDrawn(), d.Columns().ColumnCount());
  const QImage before = d.Picture();
  d.SetScale(256);
  EXPECT_EQ(d.ColumnsDrawn(), d.Columns().ColumnCount());
  EXPECT_NE(d.Picture(), before);
}

TEST(AudioDraw, DrawsAsDataArrivesAndFinishesWithWhatCame) {
  FAudioDraw d;
  d.resize(300, 80);
  d.show();
  d.SetFormat(22050, 1, 16);
  d.Reset(1200);
  const std::vector<int16_t> tone = Tone(1200);
  d.DrawAll(false);
  EXPECT_EQ(d.ColumnsDrawn(), 0);
  Add(d, tone, 0, tone.size() / 2);
  ASSERT_TRUE(NmTest::WaitFor([&] { return d.ColumnsDrawn() >= d.Columns().ColumnCount() / 2 - 1; }));
  EXPECT_EQ(d.State(), FAudioDraw::kState_Drawing);
  d.FinishDraw();
  EXPECT_EQ(d.State(), FAudioDraw::kState_Complete);
  EXPECT_LT(d.ColumnsDrawn(), d.Columns().ColumnCount());
  d.SeekPlayPos(600);
  EXPECT_EQ(d.PlayLineX(), 150);
  // A resize of a finished part keeps it finished and draws the same share.
  d.resize(600, 80);
  EXPECT_EQ(d.State(), FAudioDraw::kState_Complete);
  EXPECT_GE(d.ColumnsDrawn(), d.Columns().ColumnCount() / 2 - 1);
  d.Clear();
  EXPECT_EQ(d.State(), FAudioDraw::kState_Idle);
  EXPECT_EQ(d.ColumnsDrawn(), 0);
  EXPECT_EQ(d.LengthMs(), 1200);
}

}  // namespace
