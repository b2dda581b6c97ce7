#include <gtest/gtest.h>

#include "display/script/CLrnLayout.h"
#include "display/script/CScrollKeyGate.h"

namespace {

using namespace UIDrawMtrl;

// Rows of a fixed height in a view of a given height; a view is full when its
// height < bottom + 20, as the script views decide.
class CFakeHost : public ILrnLayoutHost {
 public:
  bool shown = true;
  bool linesShown = true;  // false: both languages hidden, nothing draws
  int height = 200;
  int rowHeight = 40;
  int layouts = 0;
  int scrollValue = -1;
  bool lastSelfMove = false;
  std::vector<SLabelEntry> entries;

  bool IsShown() const override { return shown; }
  int PageHeight() const override { return height; }
  void BeginDraw(int) override { ++layouts; }
  bool DrawDilg(int, int y, int* bottom) override { return Draw(y, rowHeight, bottom); }
  bool DrawPrgpDlmt(int, int y, int* bottom) override { return Draw(y, 36, bottom); }
  void EndDraw(const std::vector<SLabelEntry>& e) override { entries = e; }
  void SetScrollValue(int value, bool selfMove) override {
    scrollValue = value;
    lastSelfMove = selfMove;
  }

 private:
  bool Draw(int y, int h, int* bottom) {
    *bottom = linesShown ? y + h : y;
    return linesShown && height < *bottom + 20;
  }
};

struct LrnLayoutTest : testing::Test {
  CFakeHost host;
  CLrnLayout layout{&host};

  // n dialogues in paragraphs of prgpLen dialogues (0: one paragraph).
  void Open(int n, int prgpLen = 0, bool bitmap = false) {
    layout.Reset(n, bitmap);
    std::vector<std::pair<int, int>> ranges;
    if (prgpLen == 0) ranges.push_back({0, n - 1});
    for (int f = 0; prgpLen > 0 && f < n; f += prgpLen) ranges.push_back({f, std::min(f + prgpLen, n) - 1});
    layout.Dlmts().Recalc(n, ranges);
  }
  bool Visible(int i) const { return i >= layout.First() && i < layout.First() + layout.Count(); }
};

TEST_F(LrnLayoutTest, LaysOutWhatFitsWithPartlyVisibleLastRow) {
  Open(100);
  ASSERT_EQ(layout.LayoutFrom(0, true), 0);
  // y 10, 60, 110, 160: the fourth row (bottom 200) fills the 200-pixel view.
  EXPECT_EQ(layout.First(), 0);
  EXPECT_EQ(layout.Count(), 4);
  ASSERT_EQ(host.entries.size(), 4u);
  EXPECT_EQ(host.entries[0].top, 12);
  EXPECT_EQ(host.entries[0].bottom, 52);
  EXPECT_EQ(host.entries[3].index, 3);
  // At the end the count runs one past the last dialogue.
  layout.LayoutFrom(98, true);
  EXPECT_EQ(layout.Count(), 3);
  // Out-of-range first indexes are clamped.
  layout.LayoutFrom(1000, true);
  EXPECT_EQ(layout.First(), 99);
  layout.LayoutFrom(-5, true);
  EXPECT_EQ(layout.First(), 0);
}

TEST_F(LrnLayoutTest, SeparatorsAtTheTopOnlyWithTheHeader) {
  Open(12, 3);
  host.height = 1000;
  layout.LayoutFrom(3, true);  // dialogue 3 opens paragraph 1
  ASSERT_GE(host.entries.size(), 3u);
  EXPECT_EQ(host.entries[0].type, kEntry_PrgpDlmt);
  EXPECT_EQ(host.entries[0].index, 0);
  EXPECT_EQ(host.entries[1].type, kEntry_Dilg);
  EXPECT_EQ(host.entries[1].top, host.entries[0].bottom + 10);
  // After dialogue 5 the separator of paragraph 2, never twice.
  int dlmts = 0;
  for (const SLabelEntry& e : host.entries) dlmts += e.type == kEntry_PrgpDlmt;
  EXPECT_EQ(dlmts, 3);  // before 3, after 5, after 8
  layout.LayoutFrom(3, false);
  EXPECT_EQ(host.entries[0].type, kEntry_Dilg);
  // Dialogue 0 with the header: the separator of paragraph 0 above it.
  layout.LayoutFrom(0, true);
  EXPECT_EQ(host.entries[0].type, kEntry_PrgpDlmt);
  EXPECT_EQ(host.entries[0].index, -1);
}

TEST_F(LrnLayoutTest, HiddenLinesStillGiveRowsOf25Pixels) {
  Open(50);
  host.linesShown = false;
  layout.LayoutFrom(0, true);
  ASSERT_GE(host.entries.size(), 2u);
  EXPECT_EQ(host.entries[0].bottom - host.entries[0].top, 25);
  EXPECT_EQ(host.entries[1].top, host.entries[0].bottom + 10);
}

TEST_F(LrnLayoutTest, EnsureVisibleShowsTwoDialoguesAbove) {
  Open(5000, 100);
  layout.EnsureVisible(4999);
  EXPECT_EQ(layout.First(), 4997);
  EXPECT_EQ(host.scrollValue, 4999);
  EXPECT_FALSE(host.lastSelfMove);
  // Strictly inside the view: only the scroll bar moves.
  layout.EnsureVisible(2050);
  EXPECT_EQ(layout.First(), 2048);
  EXPECT_EQ(layout.Count(), 4);
  const int layouts = host.layouts;
  layout.EnsureVisible(2049);
  EXPECT_EQ(host.layouts, layouts);
  EXPECT_EQ(host.scrollValue, 2049);
  // The partly visible last row is not "inside": the view moves on.
  layout.EnsureVisible(2051);
  EXPECT_GT(host.layouts, layouts);
  EXPECT_EQ(layout.First(), 2049);
}

TEST_F(LrnLayoutTest, EnsureVisibleCascadesWhenTheContextDoesNotFit) {
  Open(100);
  host.height = 110;  // two rows at most: 10..50 and 60..100 (full)
  layout.EnsureVisible(50);
  // From 48 the count is 2 (< 3): from 49 it is 2 as well, so 50 stays hidden
  // behind 49 unless the cascade reaches it; from 50 itself it is shown.
  EXPECT_TRUE(Visible(50));
  host.height = 50;  // not even one row fits: the first row is still laid out
  layout.LayoutFrom(10, true);
  EXPECT_EQ(layout.Count(), 1);
}

TEST_F(LrnLayoutTest, HiddenRequestIsCarriedOutOnShow) {
  Open(300);
  host.shown = false;
  layout.EnsureVisible(120);
  EXPECT_EQ(layout.First(), -1);
  EXPECT_TRUE(layout.Pending());
  EXPECT_EQ(host.layouts, 0);
  host.shown = true;
  layout.Relayout();
  EXPECT_FALSE(layout.Pending());
  EXPECT_EQ(layout.First(), 118);
  EXPECT_EQ(host.scrollValue, 120);
  // A later resize lays out again from the same first dialogue.
  host.height = 400;
  layout.Relayout();
  EXPECT_EQ(layout.First(), 118);
  EXPECT_EQ(layout.Count(), 8);
}

TEST_F(LrnLayoutTest, PageDownMakesTheLastRowTheFirst) {
  Open(100);
  layout.ScrollToIndex(10);
  EXPECT_TRUE(host.lastSelfMove);
  EXPECT_EQ(host.scrollValue, 10);
  layout.PageDown();
  EXPECT_EQ(layout.First(), 13);
  layout.StepDown();
  EXPECT_EQ(layout.First(), 14);
  layout.StepUp();
  layout.StepUp();
  EXPECT_EQ(layout.First(), 12);
}

TEST_F(LrnLayoutTest, PageUpKeepsTheOldFirstAsTheLastVisible) {
  Open(100);
  layout.ScrollToIndex(50);
  layout.PageUp();  // b = 4: from 46 the last row is 49, so one more: from 47
  EXPECT_EQ(layout.First(), 47);
  EXPECT_EQ(layout.First() + layout.Count() - 1, 50);
  EXPECT_EQ(layout.AveragedPage(), 4);
  EXPECT_TRUE(Visible(50));
}

TEST_F(LrnLayoutTest, PageUpFromTheEndEstimatesHeightOver80) {
  Open(100);
  host.height = 800;  // 16 rows of 50 pixels
  layout.ScrollToIndex(95);
  ASSERT_GE(layout.First() + layout.Count(), 99);
  layout.PageUp();
  EXPECT_EQ(layout.AveragedPage(), 10);  // 800 / 80
  EXPECT_EQ(layout.First(), 85);
  // Away from the end the estimate is the count, averaged with the last one:
  // (16 + 10) / 2.
  layout.ScrollToIndex(50);
  layout.PageUp();
  EXPECT_EQ(layout.AveragedPage(), 13);
}

TEST_F(LrnLayoutTest, PageUpOnBitmapsStepsBackLess) {
  struct SCase {
    int height;
    int expectFirst;
  } cases[] = {{800, 87}, {400, 94}, {200, 97}};  // b 16 (+3), 8 (+2), 4 (+1)
  for (const SCase& c : cases) {
    CLrnLayout fresh(&host);  // no averaged page size yet
    fresh.Reset(200, true);
    host.height = c.height;
    fresh.ScrollToIndex(100);
    fresh.PageUp();
    EXPECT_EQ(fresh.First(), c.expectFirst) << c.height;
    EXPECT_EQ(fresh.First() + fresh.Count() - 1 >= 100, true) << c.height;
  }
}

TEST_F(LrnLayoutTest, EmptyMaterialAndHiddenViewDoNothing) {
  Open(0);
  EXPECT_EQ(layout.LayoutFrom(0, true), -1);
  layout.EnsureVisible(3);
  layout.PageUp();
  layout.PageDown();
  layout.ScrollToIndex(2);
  layout.Relayout();
  EXPECT_EQ(host.layouts, 0);
  EXPECT_EQ(host.scrollValue, -1);
  Open(10);
  host.shown = false;
  EXPECT_EQ(layout.LayoutFrom(0, true), -1);
  layout.PageUp();
  EXPECT_EQ(host.layouts, 0);
}

TEST(ScrollKeyGateTest, KeysWithin500MicrosecondsAreSwallowed) {
  double now = 1000.0;
  CScrollKeyGate gate;
  gate.SetClock([&now] { return now; });
  EXPECT_EQ(gate.Check(true), CScrollKeyGate::kAct);
  now += 499.9;
  EXPECT_EQ(gate.Check(true), CScrollKeyGate::kSwallow);
  now += 0.2;  // 500.1 after the handled key: the swallowed one did not renew
  EXPECT_EQ(gate.Check(true), CScrollKeyGate::kAct);
  now += 100;
  EXPECT_EQ(gate.Check(false), CScrollKeyGate::kPass);  // renews the time
  now += 450;
  EXPECT_EQ(gate.Check(true), CScrollKeyGate::kSwallow);
  now += 50;
  EXPECT_EQ(gate.Check(true), CScrollKeyGate::kAct);
}

}  // namespace
