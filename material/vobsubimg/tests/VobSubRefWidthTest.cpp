// The three-largest record, its robust maximum and the two reference widths.
#include "material/vobsubimg/VobSubRefWidth.h"

#include <gtest/gtest.h>

#include <vector>

using NmMtrlInfoCommon::CVobSubRefWidth;

TEST(VobSubRefWidth, RobustMaximumOfTheThreeLargest) {
  struct SCase {
    std::vector<int> widths;
    int robustMax;
  };
  const SCase cases[] = {
      {{}, 0},
      {{500}, 500},
      {{700, 300}, 700},                      // fewer than three: the largest
      {{600, 590, 560}, 600},                 // close together
      {{720, 560, 550}, 560},                 // one stands out: the second
      {{720, 700, 550}, 550},                 // two stand out: the third
      {{600, 560, 550}, 560},                 // 50 above the third counts
      {{599, 560, 550}, 599},                 // 49 above: the largest
      {{610, 599, 560}, 599},                 // second 39 above the third
      {{100, 700, 200, 560, 300, 550}, 560},  // any order of arrival: 700, 560, 550
      {{400, 400, 400, 300}, 400},            // equal widths all stay
      {{500, 500, 100, 100, 100, 90}, 100},   // 500, 500, 100
  };
  for (const SCase& c : cases) {
    CVobSubRefWidth rec;
    for (int w : c.widths) rec.AddWidth(w);
    EXPECT_EQ(c.robustMax, rec.GetRobustMax()) << ::testing::PrintToString(c.widths);
  }
  CVobSubRefWidth rec;
  rec.AddWidth(900);
  rec.Reset();
  EXPECT_EQ(0, rec.GetRobustMax());
}

TEST(VobSubRefWidth, RaisesTheSmallerWidthToTheMidpoint) {
  struct SCase {
    int orig, tran, wantOrig, wantTran;
  };
  const SCase cases[] = {
      {500, 620, 560, 620}, {620, 500, 620, 560}, {550, 600, 550, 600},
      {549, 600, 574, 600}, {0, 701, 350, 701},   {700, 700, 700, 700},
  };
  for (const SCase& c : cases) {
    int orig = c.orig, tran = c.tran;
    CVobSubRefWidth::BalanceRefWidths(&orig, &tran);
    EXPECT_EQ(c.wantOrig, orig) << c.orig << ", " << c.tran;
    EXPECT_EQ(c.wantTran, tran) << c.orig << ", " << c.tran;
  }
}
