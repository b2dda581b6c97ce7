#include <gtest/gtest.h>

#include "display/script/CPosMarker.h"
#include "material/facade/LrnPlayPos.h"

namespace {

using namespace UIDrawMtrl;

// Dialogue i runs from 1000 + 1000 i to 1600 + 1000 i; two paragraphs, the
// first ending at 3800 (after dialogue 2).
SPosMarkerTimes Times() {
  SPosMarkerTimes t;
  t.dilgCount = 5;
  t.prgpCount = 2;
  t.dilgBeginMs = [](int i) { return 1000 + 1000 * i; };
  t.dilgEndMs = [](int i) { return 1600 + 1000 * i; };
  t.prgpEndMs = [](int p) { return p == 0 ? 3800 : 6000; };
  return t;
}

// Rows 0..4 with the separator after dialogue 2.
std::vector<SLabelEntry> Entries() {
  return {{kEntry_PrgpDlmt, -1, 12, 37}, {kEntry_Dilg, 0, 47, 80},       {kEntry_Dilg, 1, 90, 120},
          {kEntry_Dilg, 2, 130, 160},    {kEntry_PrgpDlmt, 0, 170, 206}, {kEntry_Dilg, 3, 216, 250},
          {kEntry_Dilg, 4, 260, 290}};
}

TEST(PosMarkerTest, MarksRowGapAndEnds) {
  struct SCase {
    int type, indx, ms;
    bool shown;
    int top, bottom;
  } cases[] = {
      {NmMtrlInfo::kLrnPlayPos_None, 0, 1200, false, 0, 0},
      {NmMtrlInfo::kLrnPlayPos_InDilg, 1, 2200, true, 90, 120},
      {NmMtrlInfo::kLrnPlayPos_InDilg, 9, 2200, false, 0, 0},        // not laid out
      {NmMtrlInfo::kLrnPlayPos_AfterDilg, 0, 1800, true, 80, 90},    // between 0 and 1
      {NmMtrlInfo::kLrnPlayPos_AfterDilg, 2, 3700, true, 160, 170},  // before the paragraph end
      {NmMtrlInfo::kLrnPlayPos_AfterDilg, 2, 3900, true, 206, 216},  // after it
      {NmMtrlInfo::kLrnPlayPos_BeforeFirst, 0, 500, true, 37, 47},   // under the top separator
      {NmMtrlInfo::kLrnPlayPos_AfterLast, 4, 5800, true, 290, 310},
  };
  for (const SCase& c : cases) {
    const SPosMarker m = ComputePosMarker(Entries(), c.type, c.indx, c.ms, Times());
    EXPECT_EQ(m.shown, c.shown) << c.ms;
    if (!c.shown) continue;
    EXPECT_EQ(m.top, c.top) << c.ms;
    EXPECT_EQ(m.bottom, c.bottom) << c.ms;
  }
  // Without the header: dialogue 0 first, a time before it marks the top.
  std::vector<SLabelEntry> noHeader = Entries();
  noHeader.erase(noHeader.begin());
  const SPosMarker m = ComputePosMarker(noHeader, NmMtrlInfo::kLrnPlayPos_BeforeFirst, 0, 500, Times());
  EXPECT_TRUE(m.shown);
  EXPECT_EQ(m.top, 2);
  EXPECT_EQ(m.bottom, 47);
  EXPECT_FALSE(ComputePosMarker({}, 2, 0, 0, Times()).shown);
}

}  // namespace
