#include <gtest/gtest.h>

#include "material/facade/LrnPlayPos.h"
#include "material/facade/tests/FakeFixed.h"

namespace {

using NmMtrlInfo::SLrnPlayPos;
using NmTestMtrl::CFakeFixed;

struct LocateCase {
  int ms;
  int hint;
  int type;
  int index;
};

void ExpectCases(const CFakeFixed& fixed, const std::vector<LocateCase>& cases) {
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ms " << c.ms << " hint " << c.hint);
    const SLrnPlayPos p = NmMtrlInfo::LocatePlayPos(c.ms, fixed, c.hint);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.index, c.index);
    EXPECT_EQ(p.ms, c.ms);
  }
}

TEST(LrnPlayPos, LocatesAmongThreeDialogues) {
  const CFakeFixed fixed({{1000, 2000}, {3000, 4000}, {5000, 6000}}, 8000);
  ExpectCases(fixed, {
                         // no hint: bisection
                         {500, -1, 0, 0},
                         {1000, -1, 2, 0},  // a begin lies in its dialogue
                         {1500, -1, 2, 0},
                         {2000, -1, 2, 0},  // so does an end
                         {2500, -1, 3, 0},
                         {4500, -1, 3, 1},
                         {5500, -1, 2, 2},
                         {6000, -1, 2, 2},
                         {7000, -1, 1, 2},
                         {-50000, -1, 0, 0},
                         {90000, -1, 1, 2},
                         // hint window forwards and backwards
                         {2500, 0, 3, 0},
                         {5500, 0, 2, 2},
                         {7000, 0, 1, 2},  // window gives up, bisection answers
                         {3500, 2, 2, 1},
                         {4500, 2, 3, 1},
                         {500, 2, 0, 0},  // before every window dialogue
                         {1500, 1, 2, 0},
                         {2500, 99, 3, 0},  // a hint beyond the dialogues is ignored
                     });
}

TEST(LrnPlayPos, FewDialoguesAndUnknownLength) {
  ExpectCases(CFakeFixed({}, 8000), {{500, -1, 0, 0}, {500, 0, 0, 0}});
  ExpectCases(CFakeFixed({{1000, 2000}}, 8000), {{500, -1, 0, 0}, {1500, -1, 2, 0}, {2500, -1, 1, 0}});
  // Length 0 or negative: the bisection starts in the middle.
  for (int length : {0, -5}) {
    SCOPED_TRACE(length);
    ExpectCases(CFakeFixed({{1000, 2000}, {3000, 4000}, {5000, 6000}, {7000, 8000}}, length),
                {{500, -1, 0, 0}, {3500, -1, 2, 1}, {6500, -1, 3, 2}, {7500, -1, 2, 3}, {9000, -1, 1, 3}});
  }
}

TEST(LrnPlayPos, LocatesEveryPointOfALongMaterial) {
  // 1000 dialogues of 600 ms with 400 ms gaps; the length guess is off on
  // purpose (shorter than the dialogues) so the bisection has to work.
  std::vector<std::pair<int, int>> dilgs;
  for (int i = 0; i < 1000; ++i) dilgs.emplace_back(1000 + i * 1000, 1600 + i * 1000);
  for (int length : {1001000, 300000}) {
    const CFakeFixed fixed(dilgs, length);
    for (int ms = 0; ms < 1002000; ms += 137) {
      const SLrnPlayPos p = NmMtrlInfo::LocatePlayPos(ms, fixed, -1);
      int type, index;
      if (ms < 1000) {
        type = 0, index = 0;
      } else if (ms > 1600 + 999 * 1000) {
        type = 1, index = 999;
      } else {
        index = (ms - 1000) / 1000;
        type = (ms - 1000) % 1000 <= 600 ? 2 : 3;
      }
      ASSERT_EQ(p.type, type) << ms;
      ASSERT_EQ(p.index, index) << ms;
      // Any hint gives the same answer as no hint.
      const SLrnPlayPos h = NmMtrlInfo::LocatePlayPos(ms, fixed, (ms / 7) % 1000);
      ASSERT_EQ(h.type, type) << ms;
      ASSERT_EQ(h.index, index) << ms;
    }
  }
}

TEST(LrnPlayPos, PlayPosOfDilgAndDilgIndexAt) {
  const CFakeFixed fixed({{1000, 2001}, {3000, 4000}, {5000, 6000}}, 8000);
  const SLrnPlayPos first = NmMtrlInfo::PlayPosOfDilg(-5, fixed);
  EXPECT_EQ(first.type, 2);
  EXPECT_EQ(first.index, 0);
  EXPECT_EQ(first.ms, 1500);
  const SLrnPlayPos last = NmMtrlInfo::PlayPosOfDilg(6, fixed);
  EXPECT_EQ(last.index, 2);
  EXPECT_EQ(last.ms, 5500);
  EXPECT_EQ(NmMtrlInfo::PlayPosOfDilg(0, CFakeFixed({}, 0)).type, NmMtrlInfo::kLrnPlayPos_None);

  EXPECT_EQ(NmMtrlInfo::DilgIndexAt(500, fixed), 0);
  EXPECT_EQ(NmMtrlInfo::DilgIndexAt(3500, fixed), 1);
  EXPECT_EQ(NmMtrlInfo::DilgIndexAt(4500, fixed, 0), 1);
  EXPECT_EQ(NmMtrlInfo::DilgIndexAt(7000, fixed), 2);
}

}  // namespace
