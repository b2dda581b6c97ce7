// Automatic paragraphing on generated dialogue lists, and its application to a
// material as one undoable step.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <set>
#include <vector>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "modify/calc/CAutoPrgp.h"

using NmPlayMtrlModi::NmChpt::CAutoPrgp;
using NmPlayMtrlModi::NmChpt::SAutoPrgpDilg;

namespace {

using Ints = std::vector<int>;

// n dialogues of 1300 ms (odd lengths keep the middles off round numbers); the
// pause before dialogue i is pause(i) ms.
template <typename F>
std::vector<SAutoPrgpDilg> Dilgs(int n, F pause) {
  std::vector<SAutoPrgpDilg> dilgs;
  int t = 700;
  for (int i = 0; i < n; ++i) {
    t += i == 0 ? 0 : pause(i);
    dilgs.push_back({t, t + 1300});
    t += 1300;
  }
  return dilgs;
}
std::vector<SAutoPrgpDilg> EvenDilgs(int n, int pause) {
  return Dilgs(n, [pause](int) { return pause; });
}

TEST(AutoPrgp, ChoicesAndTheirBounds) {
  struct SCase {
    int choice, count, x, y, z;
  };
  const SCase cases[] = {
      {0, 10, 2, 6, 18},   {1, 15, 3, 9, 27},    {2, 22, 4, 13, 39},  {3, 30, 6, 18, 54}, {4, 40, 8, 24, 72},
      {5, 50, 10, 30, 90}, {6, 65, 13, 39, 117}, {-1, 22, 4, 13, 39}, {7, 22, 4, 13, 39},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.choice);
    EXPECT_EQ(CAutoPrgp::CountOfChoice(c.choice), c.count);
    const CAutoPrgp::SBounds b = CAutoPrgp::BoundsOf(c.count);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.z, c.z);
  }
  EXPECT_EQ(CAutoPrgp::kChoices[CAutoPrgp::kDefaultChoice], 22);
}

TEST(AutoPrgp, SnapMovesEachBreakToTheWidestPauseNearIt) {
  // Pauses: 100 everywhere, 900 before 3, 700 before 8 and 9, none before 12..16.
  const auto dilgs = Dilgs(20, [](int i) {
    if (i == 3) return 900;
    if (i == 8 || i == 9) return 700;
    if (i >= 12 && i <= 16) return 0;
    return 100;
  });
  struct SCase {
    Ints in;
    int x;
    Ints out;
  };
  const SCase cases[] = {
      {{5}, 2, {3}},    // 900 two before
      {{5}, 1, {4}},    // 100s only: the first of them
      {{7}, 2, {8}},    // 700 twice: the first
      {{14}, 2, {14}},  // no positive pause: stays
      {{1}, 3, {3}},    // the window starts at dialogue 1
      {{19}, 4, {17}},  // ... and ends at the last: no pause before 15 and 16
      {{5, 7, 14}, 2, {3, 8, 14}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in) + " x=" + std::to_string(c.x));
    EXPECT_EQ(CAutoPrgp::SnapToPauses(dilgs, c.in, c.x), c.out);
  }
}

TEST(AutoPrgp, SplitAndDropPasses) {
  // z = 18: a gap of more than 18 dialogues gets a break half-way.
  EXPECT_EQ(CAutoPrgp::SplitLong({18, 37, 40, 100}, 18), (Ints{18, 27, 37, 40, 70, 100}));
  EXPECT_EQ(CAutoPrgp::SplitLong({19}, 18), (Ints{9, 19}));
  EXPECT_EQ(CAutoPrgp::SplitLong({}, 18), Ints{});
  // y = 6, n = 50: a break stays when either neighbour (of the input list)
  // lies more than 6 away.
  struct SCase {
    Ints in;
    Ints out;
  };
  const SCase cases[] = {
      {{3, 6, 9, 20, 46}, {9, 20, 46}},  // 3 and 6 between near ones; 9 keeps by 20
      {{5, 10, 45}, {10, 45}},           // 5: 0 and 10 both near; 10 stays by 45
      {{44, 47}, {44}},                  // the last is near its neighbour and n
      {{48}, {48}},                      // a single break stays
      {{2, 4, 6}, {6}},                  // the last stays by n
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(CAutoPrgp::DropShort(c.in, 50, 6), c.out);
  }
}

TEST(AutoPrgp, BreaksOfWholeLists) {
  struct SCase {
    const char* what;
    std::vector<SAutoPrgpDilg> dilgs;
    int count;
    Ints breaks;
  };
  // Wide pauses within 4 of the first breaks 25, 50, 75 catch them for good.
  // Pauses of 0, 1 or 2 s.
  const char* const stepPauses = "102221221002202111010000102212";
  const auto steps = Dilgs(30, [stepPauses](int i) { return (stepPauses[i] - '0') * 1000; });
  const auto uneven =
      Dilgs(100, [](int i) { return i == 23 || i == 52 || i == 77 ? 2500 : 300 + i % 7 * 10; });
  const SCase cases[] = {
      {"below 2a", EvenDilgs(43, 400), 22, {}},
      {"empty", {}, 22, {}},
      {"uneven gaps", uneven, 22, {23, 52, 77}},
      {"touching dialogues stay at 25 50 75", EvenDilgs(100, 0), 22, {25, 50, 75}},
      // Equal pauses: each pass takes the first of the window, 4 earlier; the
      // first break stops at 1, is dropped next to 14, and the rest walk on.
      {"even gaps drift", EvenDilgs(100, 400), 22, {10, 35}},
      {"exactly 2a", EvenDilgs(44, 0), 22, {22}},
      // Both breaks end on the widest pause before 11 (10 -> 11, 20 -> 19 -> 17
      // -> 15 -> 14 -> 12 -> 11): one break, not two delimiters at one time.
      {"breaks meeting", steps, 10, {11}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CAutoPrgp::CalcBreaks(c.dilgs, c.count), c.breaks);
  }
}

// Every choice, from below 2a to far above it: the breaks are real dialogue
// indexes, increasing, and their times the middles of the pauses.
TEST(AutoPrgp, EveryChoiceOnManyLengths) {
  for (const int count : CAutoPrgp::kChoices) {
    for (const int n : {0, 1, 2 * count - 1, 2 * count, 2 * count + 3, 10 * count + 7, 2017}) {
      SCOPED_TRACE(std::to_string(count) + " / " + std::to_string(n));
      const auto dilgs = Dilgs(n, [](int i) { return (i * 7919) % 3001; });
      const Ints breaks = CAutoPrgp::CalcBreaks(dilgs, count);
      if (n < 2 * count) {
        EXPECT_TRUE(breaks.empty());
        continue;
      }
      ASSERT_FALSE(breaks.empty());
      for (size_t k = 0; k < breaks.size(); ++k) {
        EXPECT_GE(breaks[k], 1);
        EXPECT_LT(breaks[k], n);
        if (k > 0) {
          EXPECT_LT(breaks[k - 1], breaks[k]);
        }
      }
      const Ints times = CAutoPrgp::BreakTimes(dilgs, breaks);
      ASSERT_EQ(times.size(), breaks.size());
      for (size_t k = 0; k < breaks.size(); ++k) {
        const SAutoPrgpDilg& before = dilgs[static_cast<size_t>(breaks[k] - 1)];
        const SAutoPrgpDilg& after = dilgs[static_cast<size_t>(breaks[k])];
        EXPECT_EQ(times[k], (before.endMs + after.beginMs) / 2);
      }
    }
  }
}

TEST(AutoPrgp, TimesAreThePauseMiddlesOrTheFirstBegin) {
  const std::vector<SAutoPrgpDilg> dilgs = {{100, 900}, {1001, 1500}, {1500, 2000}};
  EXPECT_EQ(CAutoPrgp::BreakTimes(dilgs, {0, 1, 2}), (Ints{100, 950, 1500}));
}

// The result goes into the material as one step: undo gives back the old
// paragraphs exactly, redo the new ones.
TEST(AutoPrgp, AppliedAsOneUndoableStep) {
  QTemporaryDir dir;
  const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "auto", 137, 4);
  ASSERT_FALSE(path.isEmpty());
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
  NmMtrlInfo::IMtrlInfoFixed& fixed = *mtrl->GetFixed();
  NmMtrlInfo::IMtrlInfoModify& modify = *mtrl->GetModify();
  auto prgps = [&fixed] {
    std::vector<Ints> out;
    for (int p = 0; p < fixed.GetPrgpCount(); ++p) {
      int begin = 0, end = 0, first = 0, last = 0;
      fixed.GetPrgpTimeRange(p, &begin, &end);
      fixed.GetPrgpDilgRange(p, &first, &last);
      out.push_back({begin, end, first, last});
    }
    return out;
  };
  const std::vector<Ints> before = prgps();
  ASSERT_EQ(before.size(), 4u);

  const int count = CAutoPrgp::CountOfChoice(0);  // 10
  const Ints times = CAutoPrgp::CalcDlmtTimes(fixed, count);
  ASSERT_GE(times.size(), 5u);
  ASSERT_EQ(CAutoPrgp::Apply(modify, fixed.GetPrgpCount(), times), 0);
  const std::vector<Ints> after = prgps();
  ASSERT_EQ(after.size(), times.size() + 1);
  EXPECT_EQ(after.front()[0], before.front()[0]);
  EXPECT_EQ(after.back()[1], before.back()[1]);
  for (size_t k = 0; k < times.size(); ++k) {
    EXPECT_EQ(after[k][1], times[k]);
    EXPECT_EQ(after[k + 1][0], times[k]);
  }

  bool more = true;
  int ms = 0;
  ASSERT_EQ(modify.Undo(&more, &ms), 0);
  EXPECT_FALSE(more);  // one step
  EXPECT_EQ(prgps(), before);
  ASSERT_EQ(modify.Redo(&more, &ms), 0);
  EXPECT_EQ(prgps(), after);
}

}  // namespace
