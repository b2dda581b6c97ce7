// The modification panels' layout rules, the scene's pixel rules and the
// paragraph column's choices, without widgets.

#include <gtest/gtest.h>

#include "display/script/CModiLayout.h"
#include "display/script/CModiSceneGeom.h"
#include "display/script/CPrgpColumn.h"

namespace {

using namespace UIDrawMtrl;
using namespace UIDrawMtrl::UiDrawScriptModi;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

// Rows of rowHeight pixels; full when height < bottom + 20, as the scene decides.
class CFakeHost : public ILrnLayoutHost {
 public:
  bool shown = true;
  int height = 600;
  int rowHeight = 40;
  int layouts = 0;
  int scrollValue = -1;
  std::vector<SLabelEntry> entries;

  bool IsShown() const override { return shown; }
  int PageHeight() const override { return height; }
  void BeginDraw(int) override { ++layouts; }
  bool DrawDilg(int, int y, int* bottom) override { return Draw(y, rowHeight, bottom); }
  bool DrawPrgpDlmt(int, int y, int* bottom) override { return Draw(y, 36, bottom); }
  void EndDraw(const std::vector<SLabelEntry>& e) override { entries = e; }
  void SetScrollValue(int value, bool) override { scrollValue = value; }

 private:
  bool Draw(int y, int h, int* bottom) {
    *bottom = y + h;
    return height < *bottom + 20;
  }
};

struct ModiLayoutTest : testing::Test {
  CFakeHost host;
  CLrnLayout layout{&host, CModiLayout::kRowGap};
  CModiLayout modi{layout, host, false};
  CModiLayout prgp{layout, host, true};

  void Open(int n, int prgpLen = 0) {
    layout.Reset(n, false);
    std::vector<std::pair<int, int>> ranges;
    if (prgpLen == 0) ranges.push_back({0, n - 1});
    for (int f = 0; prgpLen > 0 && f < n; f += prgpLen) ranges.push_back({f, std::min(f + prgpLen, n) - 1});
    layout.Dlmts().Recalc(n, ranges);
  }
  // A view height that shows count rows of 40 pixels, the last one partly.
  static int HeightFor(int count) { return 10 + (count - 1) * 60 + 30; }
};

TEST_F(ModiLayoutTest, RowsAndSeparatorsStand20PixelsApart) {
  Open(30, 5);
  ASSERT_EQ(modi.LayoutFrom(5), 0);
  ASSERT_GE(host.entries.size(), 3u);
  EXPECT_EQ(host.entries[0].type, kEntry_PrgpDlmt);  // the header: paragraph 1 opens at 5
  EXPECT_EQ(host.entries[0].top, 12);
  EXPECT_EQ(host.entries[1].top, host.entries[0].bottom + 20);
  EXPECT_EQ(host.entries[2].top, host.entries[1].bottom + 20);
  EXPECT_EQ(host.scrollValue, 5);
  // Nothing fits below the header: laid out again without it.
  host.height = 60;
  modi.LayoutFrom(5);
  EXPECT_EQ(host.entries[0].type, kEntry_Dilg);
  EXPECT_EQ(layout.Count(), 1);
}

TEST_F(ModiLayoutTest, PageDownKeepsMoreRowsOfContextOnLongerPages) {
  struct SCase {
    int visible;
    int first;
  };
  // From dialogue 20: k = 1 below 5 visible rows, 2 for 5 to 8, 3 from 9 on.
  for (const SCase& c :
       {SCase{3, 22}, SCase{4, 23}, SCase{5, 23}, SCase{8, 26}, SCase{9, 26}, SCase{10, 27}}) {
    Open(500);
    host.height = HeightFor(c.visible);
    modi.LayoutFrom(20);
    ASSERT_EQ(layout.Count(), c.visible) << c.visible;
    modi.PageDown();
    EXPECT_EQ(layout.First(), c.first) << c.visible;
    EXPECT_EQ(host.scrollValue, c.first);
  }
}

TEST_F(ModiLayoutTest, PageUpEndsWithTheOldFirstRowInSight) {
  Open(500);
  host.height = HeightFor(10);
  modi.LayoutFrom(200);
  modi.PageUp();
  // b = 10, adj = 1: from 191, so dialogue 200 is the last visible one.
  EXPECT_EQ(layout.First(), 191);
  EXPECT_LT(200, layout.First() + layout.Count());
  // At the end of the material the page is estimated from the height.
  modi.LayoutFrom(495);
  modi.PageUp();
  EXPECT_EQ(layout.First(), 495 - host.height / 100);
  // At the top nothing turns forever.
  modi.LayoutFrom(0);
  modi.PageUp();
  EXPECT_EQ(layout.First(), 0);
}

TEST_F(ModiLayoutTest, LayoutAroundTheActiveDialogueShowsTwoRowsAbove) {
  Open(100);
  host.height = HeightFor(6);
  modi.LayoutAround(50);
  EXPECT_EQ(layout.First(), 48);
  EXPECT_EQ(host.scrollValue, 50);
  host.height = HeightFor(2);  // two rows: from 49
  modi.LayoutAround(50);
  EXPECT_EQ(layout.First(), 49);
  host.height = 50;  // not even one row: the active one without the header
  modi.LayoutAround(50);
  EXPECT_EQ(layout.First(), 50);
}

TEST_F(ModiLayoutTest, EnsureVisibleMovesOnlyForRowsAtTheEdges) {
  Open(100);
  host.height = HeightFor(8);
  modi.EnsureVisible(30);  // nothing laid out yet
  EXPECT_EQ(layout.First(), 28);
  const int layouts = host.layouts;
  modi.EnsureVisible(31);  // inside: only the scroll bar
  EXPECT_EQ(host.layouts, layouts);
  EXPECT_EQ(host.scrollValue, 31);
  modi.EnsureVisible(28);  // the first row counts as an edge
  EXPECT_EQ(layout.First(), 26);
  modi.EnsureVisible(33);  // the partly visible last row too
  EXPECT_EQ(layout.First(), 31);
  // The paragraph panel leaves the view alone for the row below the first.
  const int before = host.layouts;
  host.scrollValue = -1;
  prgp.EnsureVisible(32);
  EXPECT_EQ(host.layouts, before);
  EXPECT_EQ(host.scrollValue, -1);
  // Hidden: nothing is laid out and nothing is remembered for later.
  host.shown = false;
  modi.EnsureVisible(80);
  host.shown = true;
  EXPECT_EQ(layout.First(), 31);
}

TEST(ModiSceneGeomTest, ColumnsFollowTheSceneWidth) {
  struct SCase {
    int width;
    bool bitmap;
    int column, gap, margin;
  };
  for (const SCase& c :
       {SCase{800, false, 345, 100, 5}, SCase{801, false, 345, 100, 5}, SCase{140, false, 20, 35, 0},
        SCase{1400, true, 400, 100, 5}, SCase{141, true, 20, 35, 0}, SCase{0, false, 20, 0, 0}}) {
    const SModiColumns cols = ModiColumns(c.width, c.bitmap);
    EXPECT_EQ(cols.width, c.column) << c.width;
    EXPECT_EQ(cols.gap, c.gap) << c.width;
    EXPECT_EQ(cols.margin, c.margin) << c.width;
  }
}

TEST(ModiSceneGeomTest, ArrowRunsBetweenTheFacingEdgesWithAHeadAtEachEnd) {
  const SArrowGeom g = ArrowGeom(QRectF(5, 10, 200, 40), QRectF(305, 20, 200, 60), false);
  ASSERT_TRUE(g.shown);
  EXPECT_EQ(g.line.p1(), QPointF(205, 30));
  EXPECT_EQ(g.line.p2(), QPointF(305, 50));
  // Each head is a triangle whose apex is the end point and whose base lies
  // towards the other end, 15 pixels long.
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(g.heads[k].size(), 3);
    const QPointF apex = k == 0 ? g.line.p1() : g.line.p2();
    EXPECT_EQ(g.heads[k][0], apex);
    for (int v = 1; v < 3; ++v) {
      EXPECT_NEAR(QLineF(apex, g.heads[k][v]).length(), 15.0, 1e-6);
      const double towards = k == 0 ? g.heads[k][v].x() - apex.x() : apex.x() - g.heads[k][v].x();
      EXPECT_GT(towards, 0) << k << v;
    }
  }
  EXPECT_FALSE(ArrowGeom(QRectF(0, 0, 50, 50), QRectF(40, 0, 50, 50), true).shown);
  const QRectF bounds = ArrowBounds(g.line, 2);
  EXPECT_EQ(bounds, QRectF(QPointF(194, 19), QPointF(316, 61)));
}

TEST(ModiSceneGeomTest, APointerGrabsTheNearerEndWithin15Pixels) {
  const QLineF line(QPointF(100, 50), QPointF(200, 50));
  struct SCase {
    QPointF p;
    int grabbed;
  };
  for (const SCase& c : {SCase{{100, 50}, 1}, SCase{{110, 55}, 1}, SCase{{188, 50}, 2}, SCase{{150, 50}, -1},
                         SCase{{115, 50}, -1}, SCase{{100, 64}, 1}}) {
    EXPECT_EQ(GrabbedArrowEnd(line, c.p), c.grabbed) << c.p.x() << "," << c.p.y();
  }
  // Both ends equally near: the second one moves, the first stays.
  EXPECT_EQ(GrabbedArrowEnd(QLineF(QPointF(0, 0), QPointF(10, 0)), QPointF(5, 0)), 2);
}

TEST(ModiSceneGeomTest, RowsComeFromTargetHalvesFirstAndSkipEmptyNativeTexts) {
  const SModiRows rows = BuildModiRows({
      {4, 2, false, 200, 230},  // native of 4 only
      {3, 1, false, 100, 140},  // target of 3
      {3, 2, false, 95, 150},   // its native half does not count
      {6, 2, true, 400, 420},   // an empty native text does not count
      {7, 1, false, 500, 530},
  });
  EXPECT_EQ(rows.first, 3);
  const std::vector<std::pair<int, int>> want = {{100, 140}, {200, 230}, {-1, -1}, {-1, -1}, {500, 530}};
  EXPECT_EQ(rows.rows, want);
  EXPECT_TRUE(BuildModiRows({{2, 2, true, 0, 10}}).rows.empty());
}

// Dialogue i from 1000 + 1000 i to 1600 + 1000 i; paragraph p ends at 3800 + 3000 p.
SPrgpColumnTimes Times() {
  SPrgpColumnTimes t;
  t.dilgCount = 12;
  t.prgpCount = 4;
  t.dilgBeginMs = [](int i) { return 1000 + 1000 * i; };
  t.dilgEndMs = [](int i) { return 1600 + 1000 * i; };
  t.prgpEndMs = [](int p) { return 3800 + 3000 * p; };
  t.prgpAt = [](int ms) { return ms < 3800 ? -1 : (ms - 3800) / 3000; };
  return t;
}

std::vector<int> Fields(const SActvPrgpDlmt& d) { return {d.type, d.prgpIndx, d.ms}; }

TEST(PrgpColumnTest, AClickChoosesADelimiterOrAPlaceForOne) {
  // Separator of paragraph 0 on top, dialogues 0 to 2, separator 0, dialogue 3.
  const std::vector<SLabelEntry> entries = {{kEntry_PrgpDlmt, -1, 12, 48},  {kEntry_Dilg, 0, 68, 108},
                                            {kEntry_Dilg, 1, 128, 168},     {kEntry_Dilg, 2, 188, 228},
                                            {kEntry_PrgpDlmt, 0, 248, 284}, {kEntry_Dilg, 3, 304, 344}};
  struct SCase {
    int y;
    std::vector<int> want;  // empty: no result
  };
  const SCase cases[] = {
      {20, {0, -1, 0}},                   // the top separator of paragraph 0
      {100, {0, -1, 1300}},               // dialogue 0's row: its middle
      {260, {1, 0, 3800}},                // a separator: that paragraph's end
      {178, {2, -1, (2600 + 3000) / 2}},  // between dialogues 1 and 2
      {238, {2, -1, (3600 + 3800) / 2}},  // between dialogue 2 and the separator
      {294, {2, 0, (3800 + 4000) / 2}},   // between the separator and dialogue 3
      {58, {2, -1, (0 + 1000) / 2}},      // between the top separator and dialogue 0
      {68, {}},                           // on a border
      {400, {}},                          // below everything
  };
  for (const SCase& c : cases) {
    SActvPrgpDlmt d;
    const bool found = PrgpPosAt(entries, c.y, Times(), &d);
    EXPECT_EQ(found, !c.want.empty()) << c.y;
    if (found) {
      EXPECT_EQ(Fields(d), c.want) << c.y;
    }
  }
}

TEST(PrgpColumnTest, TheMarkerFindsTheActiveDelimiter) {
  const std::vector<SLabelEntry> entries = {{kEntry_Dilg, 1, 10, 50},
                                            {kEntry_Dilg, 2, 70, 110},
                                            {kEntry_PrgpDlmt, 0, 130, 166},
                                            {kEntry_Dilg, 3, 186, 226}};
  auto dlmt = [](int type, int prgp, int ms) {
    SActvPrgpDlmt d;
    d.type = type;
    d.prgpIndx = prgp;
    d.ms = ms;
    return d;
  };
  struct SCase {
    SActvPrgpDlmt pos;
    bool shown;
    int top, bottom;
  };
  const SCase cases[] = {
      {dlmt(0, 0, 3800), false, 0, 0},     // none
      {dlmt(1, 0, 3800), true, 130, 166},  // the separator of paragraph 0
      {dlmt(1, 2, 9800), false, 0, 0},     // not laid out
      {dlmt(2, 0, 3300), true, 70, 110},   // inside dialogue 2
      {dlmt(2, 0, 3000), true, 70, 110},   // at its begin
      {dlmt(2, 0, 2800), true, 50, 70},    // in the gap after dialogue 1
      {dlmt(2, 0, 3700), true, 110, 130},  // between dialogue 2 and the separator
      {dlmt(2, 1, 4600), true, 186, 226},  // at the last entry's end
      {dlmt(2, -1, 500), false, 0, 0},     // before, but the first row is not dialogue 0
      {dlmt(2, 3, 13000), false, 0, 0},    // after, but the last row is not the last dialogue
  };
  for (const SCase& c : cases) {
    const SPosMarker m = PrgpMarker(entries, c.pos, Times());
    EXPECT_EQ(m.shown, c.shown) << c.pos.type << " " << c.pos.ms;
    if (m.shown && c.shown) {
      EXPECT_EQ(m.top, c.top) << c.pos.ms;
      EXPECT_EQ(m.bottom, c.bottom) << c.pos.ms;
    }
  }
  // Before dialogue 0 and after the last dialogue.
  const std::vector<SLabelEntry> ends = {{kEntry_Dilg, 0, 10, 50}, {kEntry_Dilg, 11, 70, 110}};
  const SPosMarker before = PrgpMarker(ends, dlmt(2, -1, 500), Times());
  EXPECT_TRUE(before.shown);
  EXPECT_EQ(before.top, 2);
  EXPECT_EQ(before.bottom, 10);
  const SPosMarker after = PrgpMarker(ends, dlmt(2, 3, 12700), Times());
  EXPECT_TRUE(after.shown);
  EXPECT_EQ(after.top, 110);
  EXPECT_EQ(after.bottom, 130);
}

}  // namespace
