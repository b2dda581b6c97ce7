/*
 * Checks the column arithmetic that the thumbnail strips share: the scale, the conversions between
 * columns and times, how the dialogue parts classify each column for learning and modification
 * strips, how the delimiter part resolves a column to a delimiter or a time, and how the waveform
 * window maps to columns and turns drag moves into millisecond differences. Each test builds a
 * part with Build or SetWindow and only then queries it. Tokens turns a dialogue part's columns
 * into one string so that a whole strip is compared at once.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "display/thumbnail/ThumbDrawDilg.h"
#include "display/thumbnail/ThumbDrawPrgpDlmt.h"
#include "display/thumbnail/ThumbDrawWaveBlck.h"

using namespace NmPlay::NmThumbnail;

namespace {

// One token per column: "-" none, "B" before the first dialogue, "D<i>" in
// dialogue i, "G<i>" in the gap after dialogue i, "A<i>" after the last.
QString Tokens(const CThumbDrawDilgBase& part) {
  QStringList out;
  for (const SThumbDilgCol& c : part.Columns()) {
    switch (c.type) {
      case kCol_None:
        out << "-";
        break;
      case kCol_BeforeFirst:
        out << QString("B%1").arg(c.index);
        break;
      case kCol_InDilg:
        out << QString("D%1").arg(c.index);
        break;
      case kCol_AfterDilg:
        out << QString("G%1").arg(c.index);
        break;
      case kCol_AfterLast:
        out << QString("A%1").arg(c.index);
        break;
    }
  }
  // Joined with spaces, so a failed comparison prints the whole strip.
  return out.join(' ');
}

}  // namespace

// ThumbScale is width over duration (500 / 1000000 = 0.0005 pixels per ms), and a zero on either
// side gives kNoMtrlScale. ColumnOfMs rounds (250 x 0.01 = 2.5 gives 3), while MsOfColumn divides
// (3 / 0.3 = 10).
TEST(ThumbColumns, ScaleAndColumnTimes) {
  EXPECT_DOUBLE_EQ(ThumbScale(500, 1000000), 0.0005);
  EXPECT_DOUBLE_EQ(ThumbScale(500, 0), kNoMtrlScale);
  EXPECT_DOUBLE_EQ(ThumbScale(0, 1000), kNoMtrlScale);
  EXPECT_EQ(ColumnOfMs(250, 0.01), 3);  // to the nearest
  EXPECT_EQ(MsOfColumn(3, 0.3), 10);
  EXPECT_EQ(ClampColumn(-4, 10), 0);
  EXPECT_EQ(ClampColumn(12, 10), 9);
}

// Both strip kinds are built from the same dialogues at ten columns and 0.01. Learning strips
// leave every column outside a dialogue as none. Modification strips place every column relative
// to a dialogue, so with no dialogues, or with one too short for a column, everything counts as
// before the first.
TEST(ThumbColumns, ClassificationOfLearningAndModificationStrips) {
  struct SCase {
    const char* name;
    std::vector<SMsRange> dilgs;
    const char* lrn;
    const char* modi;
  };
  // Ten columns over 1000 ms: column x covers about x * 100 ms.
  const SCase cases[] = {
      {"three dialogues",
       {{100, 300}, {450, 460}, {700, 2000}},
       // 450 x s = 4.5: rounded to 5 = its last column, so no column in the
       // learning strips; truncated to 4 in the modification strips.
       "- D0 D0 - - - - D2 D2 -",
       "B0 D0 D0 G0 D1 G1 G1 D2 D2 A2"},
      {"no dialogues", {}, "- - - - - - - - - -", "B0 B0 B0 B0 B0 B0 B0 B0 B0 B0"},
      {"first and last columns equal", {{310, 330}}, "- - - - - - - - - -", "B0 B0 B0 B0 B0 B0 B0 B0 B0 B0"},
      {"beyond the strip",
       {{0, 200}, {5000, 6000}},
       "D0 D0 - - - - - - - -",
       "D0 D0 A1 A1 A1 A1 A1 A1 A1 A1"},
      {"touching dialogues",
       {{0, 500}, {500, 1000}},
       "D0 D0 D0 D0 D0 D1 D1 D1 D1 -",
       "D0 D0 D0 D0 D0 D1 D1 D1 D1 A1"},
  };
  for (const SCase& c : cases) {
    CThumbDrawDilgLrnDilg lrn;
    CThumbDrawDilgModi modi;
    lrn.Build(c.dilgs, 10, 0.01);
    modi.Build(c.dilgs, 10, 0.01);
    EXPECT_EQ(Tokens(lrn), c.lrn) << c.name;
    EXPECT_EQ(Tokens(modi), c.modi) << c.name;
  }

  // This part gives every column its time x / 0.01 (3 gives 300, 9 gives 900). At outside 0..count
  // - 1 returns a none column, and a count of zero builds no columns.
  CThumbDrawDilgModiPrgp part;
  part.Build({{100, 300}}, 10, 0.01);
  EXPECT_EQ(part.At(3).ms, 300);
  EXPECT_EQ(part.At(9).ms, 900);
  EXPECT_EQ(part.At(-1).type, kCol_None);
  EXPECT_EQ(part.At(10).type, kCol_None);
  part.Build({{100, 300}}, 0, 0.01);
  EXPECT_TRUE(part.Columns().empty());
}

// 999 and 1000 ms both round to column 10 and are clamped to 9, so two delimiters share the last
// column.
TEST(ThumbColumns, DelimiterColumnsAndHits) {
  CThumbDrawPrgpDlmtModi part;
  part.Build({250, 999, 1000}, 10, 0.01);
  ASSERT_EQ(part.Dlmts().size(), 3u);
  EXPECT_EQ(part.Dlmts()[0].column, 3);
  EXPECT_EQ(part.Dlmts()[1].column, 9);  // clamped to the strip
  part.SetSelected(0);
  struct SCase {
    int column;
    int type, prgp, ms;
    bool selected;
  };
  // Type 1 carries a delimiter's index and time, type 2 a plain time with the index of the last
  // delimiter before it (-1 before the first), and type 0 lies outside the strip. Column 4 still
  // hits the delimiter at column 3, so a hit covers the neighbouring column as well.
  const SCase cases[] = {
      {0, 2, -1, 0, false},  {2, 2, -1, 200, false}, {3, 1, 0, 250, true},   {4, 1, 0, 250, true},
      {5, 2, 0, 500, false}, {8, 2, 0, 800, false},  {9, 1, 2, 1000, false},  // the later delimiter wins
      {-1, 0, -1, 0, false}, {10, 0, -1, 0, false},
  };
  for (const SCase& c : cases) {
    const SThumbDlmtHit h = part.HitAt(c.column);
    EXPECT_EQ(h.type, c.type) << c.column;
    EXPECT_EQ(h.prgp, c.prgp) << c.column;
    EXPECT_EQ(h.ms, c.ms) << c.column;
    EXPECT_EQ(h.selected, c.selected) << c.column;
  }
  // A selection of -1 clears it, so no hit reports selected.
  part.SetSelected(-1);
  EXPECT_FALSE(part.HitAt(3).selected);
}

// At 0.0005, 200000 and 400000 ms fall on columns 100 and 200. Contains includes both ends and is
// false before SetWindow.
TEST(ThumbColumns, WindowColumnsAndDragArithmetic) {
  CThumbDrawWaveBlck window;
  const double s = ThumbScale(500, 1000000);
  EXPECT_FALSE(window.Contains(0, s));  // no window yet
  window.SetWindow(200000, 400000);
  EXPECT_EQ(window.FirstColumn(s), 100);
  EXPECT_EQ(window.LastColumn(s), 200);
  EXPECT_FALSE(window.Contains(99, s));
  EXPECT_TRUE(window.Contains(100, s));
  EXPECT_TRUE(window.Contains(200, s));
  EXPECT_FALSE(window.Contains(201, s));

  struct SCase {
    const char* name;
    double scale;
    int start;
    std::vector<int> moves;
    std::vector<int> diffs;
  };
  // Each move reports the change since the last move, taken from the rounded total. At 0.3 the
  // totals 1, 2, 3 and 6 columns are 3.33, 6.67, 10 and 20 ms, rounded to 3, 7, 10 and 20, which
  // gives the differences 3, 4, 3 and 10.
  const SCase cases[] = {
      // 10 columns of 500 over 1 000 000 ms: 20 000 ms.
      {"ten columns", s, 150, {160}, {20000}},
      {"back and forth", s, 150, {151, 149, 149, 152}, {2000, -4000, 0, 6000}},
      // 0.3 pixels per ms: single moves round, the sum stays exact.
      {"no drift", 0.3, 0, {1, 2, 3, 6}, {3, 4, 3, 10}},
  };
  for (const SCase& c : cases) {
    window.StartDrag(c.start);
    EXPECT_TRUE(window.IsDragging());
    for (size_t i = 0; i < c.moves.size(); ++i)
      EXPECT_EQ(window.MoveDrag(c.moves[i], c.scale), c.diffs[i]) << c.name << " move " << i;
    window.EndDrag();
    // After EndDrag any move reports 0.
    EXPECT_EQ(window.MoveDrag(c.start + 50, c.scale), 0) << c.name;
  }
}
