// The waveform editors' overlays as tables: visible dialogues, areas with
// their looks and hits, the choice among overlapping hits, delimiters, the
// time grid and labels, the ruler, and the marks' shapes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "display/waveform/CDrawDilgAreas.h"
#include "display/waveform/CDrawDlmtMarks.h"
#include "display/waveform/CTimeGrid.h"
#include "display/waveform/DrawMarkShapes.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

using namespace NmPlay::NmDrawAudio;
using NmDisplayAudio::NmComm::CalcTimeGrid;
using NmDisplayAudio::NmComm::CRulerDrag;
using NmDisplayAudio::NmComm::FormatTimeLabel;
using NmDisplayAudio::NmComm::GridStepMs;
using NmDisplayAudio::NmComm::SGridColumn;
using NmDisplayAudio::NmComm::SRulerLayout;

using Ints = std::vector<int>;

FnDilgMs Of(const std::vector<SDrawDilgMs>& dilgs) {
  return [dilgs](int i) { return dilgs[static_cast<size_t>(i)]; };
}
Ints Fields(const SDrawDilgArea& a) { return {a.x1, a.x2, a.dilgIndx, a.kind, a.active ? 1 : 0}; }
Ints Fields(const SDrawAreaHit& h) { return {h.part, h.kind, h.active ? 1 : 0, h.dilgIndx}; }
Ints Fields(const SDrawDlmtHit& h) { return {h.kind, h.prgpIndx, h.ms, h.selected ? 1 : 0}; }

// A strip of 100 columns from 1000 ms at 10 ms a column: [1000, 2000].
const SDrawStrip kStrip{1000, 10, 100};
// 0 before the window, 1 reaching into it from before, 2 and 3 touching at
// column 40, 4 reaching out of it, 5 after it.
const std::vector<SDrawDilgMs> kDilgs = {{200, 600},   {900, 1100},  {1150, 1400},
                                         {1400, 1700}, {1900, 2300}, {2500, 2600}};

TEST(WaveOverlay, VisibleDialoguesHaveAnEndInTheWindow) {
  struct SCase {
    const char* what;
    std::vector<SDrawDilgMs> dilgs;
    std::vector<Ints> areas;  // x1, x2, index, kind, active
  };
  const SCase cases[] = {
      {"mixed", kDilgs, {{-10, 10, 1, 0, 0}, {15, 40, 2, 0, 0}, {40, 70, 3, 0, 0}, {90, 130, 4, 0, 0}}},
      {"ends on the window's edges", {{100, 1000}, {2000, 2100}}, {{-90, 0, 0, 0, 0}, {100, 110, 1, 0, 0}}},
      {"covering the window", {{100, 300}, {500, 2500}, {3000, 3100}}, {}},
      {"none", {}, {}},
      {"all before", {{0, 10}, {20, 30}, {40, 999}}, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Ints> got;
    for (const SDrawDilgArea& a : VisibleDilgs(static_cast<int>(c.dilgs.size()), Of(c.dilgs), kStrip))
      got.push_back(Fields(a));
    EXPECT_EQ(got, c.areas);
  }
  // Many dialogues: the bisection finds the few in the window.
  std::vector<SDrawDilgMs> many;
  for (int i = 0; i < 5000; ++i) many.push_back({i * 700 + 13, i * 700 + 513});
  const SDrawStrip far{2000000, 5, 300};  // [2000000, 2001500]
  const std::vector<SDrawDilgArea> areas = VisibleDilgs(5000, Of(many), far);
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0].dilgIndx, 2857);  // 1999913 - 2000413
  EXPECT_EQ(Fields(areas[2]), (Ints{(2001313 - 2000000) / 5, (2001813 - 2000000) / 5, 2859, 0, 0}));
}

TEST(WaveOverlay, AreasLooksAndHits) {
  CDrawDilgAreas areas;
  CDrawDilgAreas::SActive active;
  active.kind = kArea_Dilg;
  active.dilgIndx = 2;
  active.hasNewSel = true;
  active.newSelBeginMs = 1750;  // columns 75 to 85
  active.newSelEndMs = 1850;
  areas.Update(6, Of(kDilgs), kStrip, active);
  ASSERT_EQ(areas.Areas().size(), 5u);
  EXPECT_EQ(Fields(areas.Areas()[1]), (Ints{15, 40, 2, 0, 1}));
  EXPECT_EQ(Fields(areas.Areas()[4]), (Ints{75, 85, -1, 1, 0}));
  const std::vector<SDrawLookRun> runs = {{1, 0, 10},  {0, 10, 15}, {2, 15, 40}, {1, 40, 70},
                                          {0, 70, 75}, {1, 75, 85}, {0, 85, 90}, {1, 90, 100}};
  EXPECT_EQ(areas.LookRuns(), runs);

  struct SCase {
    int x;
    Ints hit;  // part, kind, active, index
  };
  const SCase cases[] = {
      {-1, {3, 2, 0, -1}}, {100, {3, 2, 0, -1}},  // outside the strip
      {0, {2, 0, 0, 1}},    // dialogue 1's begin edge lies off the strip and takes no column
      {12, {0, 0, 1, 2}},   // dialogue 1's end and the active 2's begin: the active one
      {40, {1, 0, 1, 2}},   // 2's end and 3's begin: the active one
      {20, {0, 0, 1, 2}},   // an edge before the inside
      {25, {2, 0, 1, 2}},   // the inside alone
      {72, {1, 0, 0, 3}},   // 3's end 2 away (+10 outside) before the selection's begin 3 away (+10)
      {80, {0, 1, 0, -1}},  // the selection's two edges 5 away: the first
      {99, {2, 0, 0, 4}},   // 4's end lies off the strip
  };
  for (const SCase& c : cases) EXPECT_EQ(Fields(areas.HitTest(c.x)), c.hit) << c.x;
  EXPECT_EQ(areas.HitsAt(12).size(), 2u);
  EXPECT_EQ(areas.HitsAt(-3).size(), 0u);
}

// Without an active area the nearest edge wins; an edge seen from outside its
// own area counts 10 columns further; on equal distances the first.
TEST(WaveOverlay, NearestEdgeWithoutAnActiveArea) {
  CDrawDilgAreas areas;
  areas.Update(6, Of(kDilgs), kStrip, CDrawDilgAreas::SActive());
  struct SCase {
    int x;
    Ints hit;
  };
  const SCase cases[] = {
      {39, {1, 0, 0, 2}},  // 2's end 1 away, 3's begin 1 + 10
      {41, {0, 0, 0, 3}},  // the other way round
      {40, {1, 0, 0, 2}},  // both 0: the first
      {37, {1, 0, 0, 2}},  // 2's end and inside, 3's begin from outside
  };
  for (const SCase& c : cases) EXPECT_EQ(Fields(areas.HitTest(c.x)), c.hit) << c.x;

  // A selection inside a dialogue: without edges the first inside wins.
  CDrawDilgAreas::SActive sel;
  sel.kind = kArea_NewSel;
  sel.hasNewSel = true;
  sel.newSelBeginMs = 1500;  // columns 50 to 70 inside dialogue 3 (40 to 70)
  sel.newSelEndMs = 1700;
  areas.Update(6, Of(kDilgs), kStrip, sel);
  EXPECT_EQ(Fields(areas.HitTest(60)), (Ints{2, 0, 0, 3}));
  EXPECT_EQ(Fields(areas.HitTest(52)), (Ints{0, 1, 1, -1}));  // the active selection's begin
  EXPECT_EQ(Fields(areas.HitTest(68)), (Ints{1, 1, 1, -1}));  // both end at 70: the active one

  areas.Clear();
  EXPECT_EQ(Fields(areas.HitTest(10)), (Ints{3, 2, 0, -1}));
  EXPECT_TRUE(areas.LookRuns().empty());
}

TEST(WaveOverlay, ParagraphPictureLooks) {
  const std::vector<SDrawDilgArea> visible = VisibleDilgs(6, Of(kDilgs), kStrip);
  const std::vector<SDrawLookRun> runs = {{1, 0, 10}, {0, 10, 15}, {1, 15, 70}, {0, 70, 90}, {1, 90, 100}};
  EXPECT_EQ(DilgLookRuns(visible, 100), runs);
  EXPECT_EQ(DilgLookRuns({}, 3), (std::vector<SDrawLookRun>{{0, 0, 3}}));
}

TEST(WaveOverlay, DelimitersInsideTheWindowAndTheirHits) {
  // Delimiters at B (not shown), 1500, 1995, at B + W S (not shown), after.
  const Ints ends = {1000, 1500, 1995, 2000, 2500};
  CDrawDlmtMarks marks;
  CDrawDlmtMarks::SActive active;
  active.kind = kDlmt_Exist;
  active.prgpIndx = 1;
  active.hasNew = true;
  active.newMs = 1520;  // column 52
  marks.Calc(
      6, [&ends](int i) { return ends[static_cast<size_t>(i)]; }, kStrip, active);
  std::vector<Ints> got;
  for (const SDrawDlmtMark& m : marks.Marks())
    got.push_back({m.kind, m.prgpIndx, m.ms, m.x, m.selected ? 1 : 0});
  EXPECT_EQ(got, (std::vector<Ints>{{1, 1, 1500, 50, 1}, {1, 2, 1995, 99, 0}, {2, 1, 1520, 52, 0}}));
  struct SCase {
    int x;
    Ints hit;
  };
  const SCase cases[] = {
      {44, {0, -1, -1, 0}},  {45, {1, 1, 1500, 1}}, {46, {1, 1, 1500, 1}},
      {47, {2, 1, 1520, 0}},  // the new mark covers the delimiter next to it
      {57, {2, 1, 1520, 0}}, {58, {0, -1, -1, 0}},  {94, {1, 2, 1995, 0}},
      {99, {1, 2, 1995, 0}}, {100, {0, -1, -1, 0}}, {-1, {0, -1, -1, 0}},
  };
  for (const SCase& c : cases) EXPECT_EQ(Fields(marks.HitTest(c.x)), c.hit) << c.x;

  // A new mark far off the strip takes no column.
  active.newMs = 5000;
  active.kind = kDlmt_New;
  marks.Calc(
      6, [&ends](int i) { return ends[static_cast<size_t>(i)]; }, kStrip, active);
  EXPECT_EQ(marks.Marks().back().x, 400);
  EXPECT_TRUE(marks.Marks().back().selected);
  EXPECT_EQ(marks.HitTest(99).kind, kDlmt_Exist);
}

TEST(WaveOverlay, DelimitersOfAMaterial) {
  QTemporaryDir dir;
  const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "dlmt", 5, 2);  // delimiter at 2800 ms
  ASSERT_FALSE(path.isEmpty());
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
  CDrawDlmtMarks marks;
  marks.Calc(*mtrl->GetFixed(), *mtrl->GetModify(), {2000, 10, 100}, CDrawDlmtMarks::SActive());
  ASSERT_EQ(marks.Marks().size(), 1u);
  EXPECT_EQ(marks.Marks()[0].x, 80);
  EXPECT_EQ(marks.Marks()[0].ms, 2800);
  // The end of the last paragraph is the material's end, never a delimiter.
  marks.Calc(*mtrl->GetFixed(), *mtrl->GetModify(), {2000, 100, 100}, CDrawDlmtMarks::SActive());
  EXPECT_EQ(marks.Marks().size(), 1u);
}

TEST(WaveOverlay, GridStepsAndColumns) {
  struct SCase {
    int scale;
    int step;
  };
  for (const SCase& c : {SCase{5, 1000}, SCase{20, 1000}, SCase{21, 5000}, SCase{50, 5000}, SCase{100, 5000},
                         SCase{101, 10000}, SCase{150, 10000}}) {
    EXPECT_EQ(GridStepMs(c.scale), c.step) << c.scale;
  }
  struct SGrid {
    int scale, begin, width;
    std::vector<SGridColumn> grid;
  };
  const SGrid grids[] = {
      {20, 1250, 300, {{37, 2000}, {87, 3000}, {137, 4000}, {187, 5000}, {237, 6000}, {287, 7000}}},
      {50, 0, 250, {{0, 0}, {100, 5000}, {200, 10000}}},
      {150, 61234, 100, {{58, 70000}}},
      {20, 0, 50, {{0, 0}}},  // 1000 ms lies at column 50 = W: not shown
      {50, 3, 100, {{99, 5000}}},
      {20, 5, 0, {}},
  };
  for (const SGrid& g : grids) {
    SCOPED_TRACE(testing::Message() << g.scale << " " << g.begin << " " << g.width);
    EXPECT_EQ(CalcTimeGrid(g.scale, g.begin, g.width), g.grid);
  }
}

TEST(WaveOverlay, TimeLabels) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"},       {5999, "00:05"},      {65000, "01:05"},     {600000, "10:00"},
      {3599999, "59:59"}, {3600000, "1:00:00"}, {3725000, "1:02:05"}, {36061000, "10:01:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTimeLabel(c.first), QString(c.second)) << c.first;
}

TEST(WaveOverlay, RulerLabelsAndDrags) {
  EXPECT_EQ(SRulerLayout::LabelLeft(3, 30), 0);
  EXPECT_EQ(SRulerLayout::LabelLeft(100, 31), 85);
  CRulerDrag drag;
  EXPECT_EQ(drag.Move(10, true, 20), 0);  // no press
  drag.Press(50);
  EXPECT_EQ(drag.Move(40, true, 20), 200);  // to the left: forward in time
  EXPECT_EQ(drag.Move(45, true, 20), -100);
  EXPECT_EQ(drag.Move(30, false, 20), 0);  // the release went elsewhere
  EXPECT_FALSE(drag.IsDragging());
  EXPECT_EQ(drag.Move(20, true, 20), 0);
  drag.Press(5);
  drag.Release();
  EXPECT_EQ(drag.Move(0, true, 20), 0);
}

TEST(WaveOverlay, DialogueMarkShapes) {
  std::vector<SDrawDilgArea> areas = {{10, 40, 3, kArea_Dilg, false},
                                      {40, 70, 4, kArea_Dilg, true},
                                      {71, 120, -1, kArea_NewSel, false},
                                      {-20, -5, 2, kArea_Dilg, false}};
  const SMarkShapes s = DilgMarkShapes(areas, 100, 60);
  std::vector<Ints> lines;
  for (const SMarkLine& l : s.lines)
    lines.push_back(
        {l.from.x(), l.from.y(), l.to.x(), l.to.y(), l.penWidth, static_cast<int>(l.color.rgb() & 0xffffff)});
  const int blue = 0x498cd3, red = 0xff0000, mean = 0xa44669;
  EXPECT_EQ(lines, (std::vector<Ints>{{10, 0, 10, 60, 2, blue},
                                      {40, 0, 40, 60, 2, red},
                                      {40, 0, 40, 60, 2, blue},
                                      {70, 0, 70, 60, 2, red},
                                      {71, 0, 71, 60, 2, blue},
                                      {40, 0, 40, 60, 2, mean},  // begin on an end
                                      {70, 0, 70, 60, 2, mean},  // one apart: both
                                      {71, 0, 71, 60, 2, mean}}));
  ASSERT_EQ(s.triangles.size(), 10u);
  EXPECT_EQ(s.triangles[0].a, QPoint(10, 0));
  EXPECT_EQ(s.triangles[0].b, QPoint(20, 0));
  EXPECT_EQ(s.triangles[0].c, QPoint(10, 10));
  EXPECT_EQ(s.triangles[1].a, QPoint(10, 59));
  EXPECT_EQ(s.triangles[1].b, QPoint(20, 59));
  EXPECT_EQ(s.triangles[1].c, QPoint(10, 49));
  EXPECT_EQ(s.triangles[2].b, QPoint(29, 0));
  EXPECT_EQ(s.triangles[2].c, QPoint(40, 11));
  EXPECT_EQ(s.triangles[3].c, QPoint(40, 48));
  EXPECT_EQ(s.triangles[3].color, QColor(255, 0, 0));
  ASSERT_EQ(s.captions.size(), 3u);
  EXPECT_EQ(s.captions[0].text, "No.3");
  EXPECT_EQ(s.captions[0].at, QPoint(16, 12));
  EXPECT_EQ(s.captions[1].text, "No.4");
  EXPECT_EQ(s.captions[2].text, "New");
  EXPECT_EQ(s.captions[2].at, QPoint(77, 12));
}

TEST(WaveOverlay, DelimiterMarkShapes) {
  const std::vector<SDrawDlmtMark> marks = {
      {kDlmt_Exist, 2, 1500, 50, true}, {kDlmt_New, 0, 1100, 10, false}, {kDlmt_Exist, 3, 2000, 100, false}};
  const SMarkShapes s = DlmtMarkShapes(marks, 100, 80);
  std::vector<Ints> lines;
  for (const SMarkLine& l : s.lines)
    if (l.color == QColor(255, 0, 255))
      lines.push_back({l.from.x(), l.from.y(), l.to.x(), l.to.y(), l.penWidth});
  EXPECT_EQ(lines, (std::vector<Ints>{{50, 0, 50, 80, 2},
                                      {47, 0, 47, 20, 1},
                                      {47, 60, 47, 80, 1},
                                      {52, 0, 52, 20, 1},
                                      {52, 60, 52, 80, 1},
                                      {45, 0, 45, 10, 1},
                                      {45, 70, 45, 80, 1},
                                      {54, 0, 54, 10, 1},
                                      {54, 70, 54, 80, 1}}));
  EXPECT_EQ(s.lines.size(), 18u);  // the mark at W is not drawn
  EXPECT_EQ(s.lines[9].color, QColor(73, 140, 211));
  ASSERT_EQ(s.captions.size(), 3u);
  EXPECT_EQ(s.captions[0].text, "No.4");  // the paragraph after it, on its right
  EXPECT_EQ(s.captions[0].rect, QRect(QPoint(56, 62), QPoint(79, 73)));
  EXPECT_EQ(s.captions[0].align, int(Qt::AlignLeft));
  EXPECT_EQ(s.captions[1].text, "No.3");
  EXPECT_EQ(s.captions[1].rect, QRect(QPoint(20, 62), QPoint(43, 73)));
  EXPECT_EQ(s.captions[1].align, int(Qt::AlignRight));
  EXPECT_EQ(s.captions[2].text, "New");
  EXPECT_EQ(s.captions[2].rect, QRect(-2, 62, 24, 16));
  EXPECT_EQ(s.captions[2].color, QColor(255, 0, 0));
}

}  // namespace
