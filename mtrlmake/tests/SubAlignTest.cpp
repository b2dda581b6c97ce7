/*
 * Tests the three subtitle-alignment steps that Dialogues runs in order. SnapNativeToTarget moves
 * native entry times onto the target entries they overlap. GroupNative joins neighbouring native
 * entries that share a begin. MergeDrafts interleaves the target entries and native groups into
 * dialogue drafts ordered by begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mtrlmake/internal/SubAlign.h"

using namespace NmMtrlMake;

namespace {

using Times = std::vector<STxtEntryTime>;

// A draft as text: "begin-end T<target> N<native...>", e.g. "0-900 T0 N0,1".
std::string Describe(const SDilgDraft& d) {
  // Only the first target index is printed. Every native index follows, comma-separated.
  std::string s = std::to_string(d.beginMs) + "-" + std::to_string(d.endMs);
  if (!d.targetIdx.empty()) s += " T" + std::to_string(d.targetIdx[0]);
  for (size_t i = 0; i < d.nativeIdx.size(); ++i) s += (i ? "," : " N") + std::to_string(d.nativeIdx[i]);
  return s;
}

// The native list is taken by value because SnapNativeToTarget rewrites its times in place.
std::vector<std::string> Dialogues(const Times& target, Times native) {
  SnapNativeToTarget(target, native);
  std::vector<std::string> out;
  for (const SDilgDraft& d : MergeDrafts(target, GroupNative(native))) out.push_back(Describe(d));
  return out;
}

}  // namespace

TEST(SubAlign, SnapGroupAndMergeTable) {
  struct Case {
    const char* what;
    Times target, native;
    std::vector<std::string> dialogues;
  } cases[] = {
      {"only targets: every target alone", {{0, 900}, {1000, 1800}}, {}, {"0-900 T0", "1000-1800 T1"}},
      {"only natives: equal begins in succession merge, own times kept",
       {},
       {{0, 500}, {0, 700}, {1000, 1500}, {2000, 2500}, {2000, 2600}},
       {"0-500 N0,1", "1000-1500 N2", "2000-2500 N3,4"}},
      {"exact pairs", {{0, 900}, {1000, 1800}}, {{0, 900}, {1000, 1800}}, {"0-900 T0 N0", "1000-1800 T1 N1"}},
      {"a native line split in two over one target forms one group",
       {{1000, 3000}},
       {{1000, 2000}, {2000, 3000}},
       {"1000-3000 T0 N0,1"}},
      {"60 % with the first target, 40 % with the second: the first",
       {{0, 1000}, {1000, 2000}},
       {{400, 1400}},
       {"0-1000 T0 N0", "1000-2000 T1"}},
      {"40 % with the first, 60 % with the second: the second",
       {{0, 1000}, {1000, 2000}},
       {{600, 1600}},
       {"0-1000 T0", "1000-2000 T1 N0"}},
      {"equal ratios: the candidate at or below the previous match wins",
       {{0, 1000}, {1000, 2000}},
       {{500, 1500}},
       {"0-1000 T0 N0", "1000-2000 T1"}},
      {"a native entry in a gap keeps its times and is placed by begin",
       {{0, 1000}, {3000, 4000}},
       {{1500, 2500}},
       {"0-1000 T0", "1500-2500 N0", "3000-4000 T1"}},
      {"two targets with one begin: the group joins the first",
       {{1000, 2000}, {1000, 2500}},
       {{1000, 2000}},
       {"1000-2000 T0 N0", "1000-2500 T1"}},
      {"a native group after the last target comes after it",
       {{0, 1000}},
       {{0, 1000}, {5000, 6000}},
       {"0-1000 T0 N0", "5000-6000 N1"}},
      {"a native entry of no length inside two targets takes its first candidate",
       {{0, 2000}, {1000, 3000}},
       {{1500, 1500}},
       {"0-2000 T0 N0", "1000-3000 T1"}},
      {"the search starts at the previous match, not at the start",
       {{0, 1000}, {1000, 2000}, {2000, 3000}},
       {{100, 900}, {2100, 2900}, {1100, 1900}},
       {"0-1000 T0 N0", "1000-2000 T1", "2000-3000 T2 N1", "1000-2000 N2"}},
  };
  // Worked case: native 400–1400 overlaps target 0–1000 by 600 ms (60 %) and target 1000–2000 by
  // 400 ms (40 %), so it joins T0. On a tie, the earlier candidate, at or below the previous
  // match, wins. In the last case, 1100–1900 comes after the match at T2 and is not moved back to
  // T1; it stays as its own draft.
  for (const Case& c : cases) {
    EXPECT_EQ(Dialogues(c.target, c.native), c.dialogues) << c.what;
  }
}

TEST(SubAlign, GroupsCompareOnlyNeighbours) {
  // Entries 0 and 2 both begin at 0 but are not neighbours, so they stay apart. Only 2 and 3 join.
  // The group's end, 20, is its first member's end.
  const std::vector<SNativeGroup> groups = GroupNative({{0, 10}, {5, 10}, {0, 20}, {0, 30}});
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[2].nativeIdx, (std::vector<int>{2, 3}));
  EXPECT_EQ(groups[2].endMs, 20);
}
