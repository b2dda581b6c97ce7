// Paragraphs, dialogues and the paragraph-to-dialogue table.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "material/MtrlInfoFixedV2.h"
#include "material/tests/MtrlTestUtil.h"

using namespace NmMtrlInfoV2;
using namespace NmMtrlTest;

namespace {

using Prgps = std::vector<std::pair<int, int>>;

// Writes a text material into a fresh temporary directory and loads it back, so each test reads
// through CMtrlInfoFixedV2 what MakeTxtMtrl saved. Members initialise in declaration order, so dir
// exists before path calls dir.filePath.
struct SLoaded {
  QTemporaryDir dir;
  CMtrlInfoFixedV2 fixed;
  QString path;

  SLoaded(const std::vector<SDilg>& dilgs, const Prgps& prgps, int durMs) : path(dir.filePath("m.mf2")) {
    // EXPECT rather than ASSERT because a constructor cannot leave the test early; a failed write
    // still lets the load run and report.
    EXPECT_EQ(MakeTxtMtrl(path, dilgs, prgps, durMs), 0);
    EXPECT_EQ(fixed.LoadFromFixedFile(path), 0);
  }

  // Flattens the paragraph-to-dialogue table into {first, last} pairs; a paragraph with no
  // dialogue appears as {-1, -1} in the expected tables.
  std::vector<std::pair<int, int>> Table() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : fixed.GetPrgpDilgTable()) out.emplace_back(r.first, r.last);
    return out;
  }
  // Reads each stored range after loading, so open ends show the value the loader gave them.
  Prgps Ranges() const {
    Prgps out;
    for (int p = 0; p < fixed.GetPrgpCount(); ++p) {
      int b = 0, e = 0;
      fixed.GetPrgpTimeRange(p, b, e);
      out.emplace_back(b, e);
    }
    return out;
  }
};

// Dialogues with the given times and empty texts; the table depends only on times.
std::vector<SDilg> Dilgs(const Prgps& times) {
  std::vector<SDilg> out;
  for (const auto& t : times) out.push_back({t.first, t.second, "", ""});
  return out;
}

}  // namespace

// Each case writes and loads a material, compares the table, and checks that the last paragraph
// ends after 0, so -1 and 0 ends are resolved on load. In the first case the single paragraph
// becomes 0-60000. Dialogue 59000-61000 has 1000 inside and 1000 outside and still joins it, while
// 61000-62000 lies past the end.
TEST(PrgpDilgTable, RebuildRules) {
  struct SCase {
    const char* name;
    Prgps prgps;
    Prgps dilgs;
    int durMs;
    std::vector<std::pair<int, int>> table;
  };
  // A dialogue over a delimiter goes to the side holding more of it. 9000-11500 has 1000 before
  // 10000 and 1500 after, so it joins paragraph 1, and paragraph 0 is left as {-1, -1}. In the
  // last case, the end of 0 becomes the duration 30000, so 29000-31000 stays in paragraph 1.
  const std::vector<SCase> cases = {
      {"open end takes the audio duration; later dialogues belong nowhere",
       {{0, -1}},
       {{1000, 2000}, {59000, 61000}, {61000, 62000}},
       60000,
       {{0, 1}}},
      {"equal parts across a delimiter stay in the earlier paragraph",
       {{0, 10000}, {10000, 20000}},
       {{9000, 11000}, {12000, 13000}},
       20000,
       {{0, 0}, {1, 1}}},
      {"the larger part decides",
       {{0, 10000}, {10000, 20000}},
       {{9000, 11500}, {12000, 13000}},
       20000,
       {{-1, -1}, {0, 1}}},
      {"dialogues before the first paragraph join it",
       {{5000, 10000}},
       {{0, 1000}, {4000, 6000}, {6000, 7000}},
       10000,
       {{0, 2}}},
      {"dialogues past the last paragraph belong nowhere",
       {{0, 10000}, {10000, 20000}},
       {{1000, 2000}, {20000, 21000}, {25000, 26000}},
       30000,
       {{0, 0}, {-1, -1}}},
      {"empty paragraph in the middle",
       {{0, 10000}, {10000, 20000}, {20000, 30000}},
       {{1000, 2000}, {25000, 26000}},
       30000,
       {{0, 0}, {-1, -1}, {1, 1}}},
      {"end of 0 on the last paragraph",
       {{0, 10000}, {10000, 0}},
       {{15000, 16000}, {29000, 31000}},
       30000,
       {{-1, -1}, {0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SLoaded m(Dilgs(c.dilgs), c.prgps, c.durMs);
    EXPECT_EQ(m.Table(), c.table);
    // Every case has at least one paragraph, so back() always has an element.
    EXPECT_GT(m.Ranges().back().second, 0);
  }
}

// Splitting 0-60000 at 20000 puts the 1000 dialogue in paragraph 0, and the 25000 and 45000
// dialogues in paragraph 1.
TEST(PrgpDilgTable, ParagraphOperationsRebuildTheTable) {
  SLoaded m(Dilgs({{1000, 2000}, {25000, 26000}, {45000, 46000}}), {{0, -1}}, 60000);
  ASSERT_EQ(m.Ranges(), Prgps({{0, 60000}}));

  ASSERT_EQ(m.fixed.SplitPrgp(0, 20000), 0);
  EXPECT_EQ(m.Ranges(), Prgps({{0, 20000}, {20000, 60000}}));
  EXPECT_EQ(m.Table(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}}));
  EXPECT_TRUE(m.fixed.IsPrgpChanged());

  m.fixed.SplitPrgp(1, 30000);
  m.fixed.SplitPrgp(2, 40000);
  m.fixed.SplitPrgp(3, 50000);
  ASSERT_EQ(m.fixed.GetPrgpCount(), 5);
  // MergePrgp(1, 3) joins paragraphs 1 through 3 inclusive (20000-50000), renumbering the last one
  // to 2. That paragraph, 50000-60000, holds no dialogue.
  ASSERT_EQ(m.fixed.MergePrgp(1, 3), 0);
  EXPECT_EQ(m.Ranges(), Prgps({{0, 20000}, {20000, 50000}, {50000, 60000}}));
  EXPECT_EQ(m.Table(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {-1, -1}}));

  // Moving a delimiter moves both neighbours; the last one has only an end.
  ASSERT_EQ(m.fixed.SetPrgpDlmt(0, 30000), 0);
  // The 25000 dialogue now falls in paragraph 0, shifting the table to {0, 1}, {2, 2}.
  EXPECT_EQ(m.Ranges(), Prgps({{0, 30000}, {30000, 50000}, {50000, 60000}}));
  EXPECT_EQ(m.Table(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {-1, -1}}));
  // On the last paragraph only its end moves, from 60000 to 55000.
  ASSERT_EQ(m.fixed.SetPrgpDlmt(2, 55000), 0);
  EXPECT_EQ(m.Ranges(), Prgps({{0, 30000}, {30000, 50000}, {50000, 55000}}));

  // A time on a delimiter belongs to the later paragraph. Times past the end and negative times
  // both map to the last paragraph, not to 0.
  EXPECT_EQ(m.fixed.FindPrgpByMs(30000), 1);
  EXPECT_EQ(m.fixed.FindPrgpByMs(99999), 2);
  EXPECT_EQ(m.fixed.FindPrgpByMs(-5), 2);
}

TEST(PrgpDilgTable, OutOfRangeAnswers) {
  SLoaded m(Dilgs({{1000, 2000}}), {{0, 10000}, {10000, 20000}}, 20000);
  const CBlockPrgpV2& prgp = m.fixed.GetPrgpBlock();
  // Outputs start at 7 so the checks show that failing getters overwrite them. getPrgpBeginMs
  // writes 0, but getPrgpEndMs writes 20000, the material's end.
  int ms = 7, b = 7, e = 7, first = 7, last = 7;
  EXPECT_EQ(prgp.getPrgpBeginMs(2, ms), -1);
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(prgp.getPrgpEndMs(-1, ms), -1);
  EXPECT_EQ(ms, 20000);
  EXPECT_EQ(prgp.getPrgpTimeRange(5, b, e), -1);
  EXPECT_EQ(b + e, 0);
  // A last index past the end, and a last before the first, are both refused; the unchanged ranges
  // and change flag below show nothing was touched.
  EXPECT_EQ(m.fixed.MergePrgp(1, 2), -1);
  EXPECT_EQ(m.fixed.MergePrgp(1, 0), -1);
  EXPECT_EQ(m.fixed.GetPrgpDilgRange(2, first, last), -1);
  EXPECT_EQ(first + last, 0);
  EXPECT_EQ(m.Ranges(), Prgps({{0, 10000}, {10000, 20000}}));
  EXPECT_FALSE(m.fixed.IsPrgpChanged());

  // With one dialogue, index 1 is out of range. A text material reports bitmap index 0 for an
  // existing dialogue and -1 only out of range.
  CIDilgMgrV2* mgr = m.fixed.GetDilgMgr();
  EXPECT_EQ(mgr->getDilgBeginMs(1), -1);
  EXPECT_EQ(mgr->setDilgEndMs(-1, 5), -1);
  EXPECT_EQ(mgr->getDilgOrigTxt(3), "");
  EXPECT_EQ(mgr->getDilgOrigBitmapIndx(0), 0);
  EXPECT_EQ(mgr->getDilgOrigBitmapIndx(1), -1);
  EXPECT_FALSE(m.fixed.IsDilgChanged());
}

// A block with no paragraphs splits into two, the second starting at 5000 with an open end of 0.
TEST(PrgpDilgTable, SplitWithoutParagraphsMakesTwo) {
  CBlockPrgpV2 prgp;
  ASSERT_EQ(prgp.SplitPrgp(0, 5000), 0);
  int b = 0, e = 0;
  prgp.getPrgpTimeRange(1, b, e);
  EXPECT_EQ(prgp.GetPrgpCount(), 2);
  EXPECT_EQ(b, 5000);
  EXPECT_EQ(e, 0);
}

// Index 99 clamps to the end, appending at 2, then -3 clamps to the front. The order becomes 100,
// 1000, 3000 ("second"), 12000. The first three fall in 0-10000 and the last in paragraph 1.
TEST(PrgpDilgTable, DialogueInsertDeleteAndTimes) {
  SLoaded m(Dilgs({{1000, 2000}, {3000, 4000}}), {{0, 10000}, {10000, 20000}}, 20000);
  CIDilgMgrV2* mgr = m.fixed.GetDilgMgr();
  mgr->setDilgOrigTxt(1, "second");

  // The index is clamped; the new dialogue is empty with the given times.
  ASSERT_EQ(m.fixed.InsertDilg(99, 12000, 13000), 0);
  ASSERT_EQ(m.fixed.InsertDilg(-3, 100, 200), 0);
  ASSERT_EQ(mgr->GetDilgCount(), 4);
  EXPECT_EQ(mgr->getDilgBeginMs(0), 100);
  EXPECT_EQ(mgr->getDilgOrigTxt(2), "second");
  EXPECT_EQ(mgr->getDilgBeginMs(3), 12000);
  EXPECT_EQ(mgr->getDilgOrigTxt(3), "");
  EXPECT_EQ(m.Table(), (std::vector<std::pair<int, int>>{{0, 2}, {3, 3}}));

  // Times are set through fixed, whose setters rebuild the table, as the next expectation shows.
  // The larger part after 10000 moves dialogue 2 into paragraph 1.
  ASSERT_EQ(m.fixed.SetDilgBeginMs(2, 9500), 0);
  ASSERT_EQ(m.fixed.SetDilgEndMs(2, 11000), 0);  // 500 before, 1000 after the delimiter
  EXPECT_EQ(m.Table(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}));

  // Removing the 1000-2000 dialogue shifts "second" to index 1 and the 12000 one to 2.
  ASSERT_EQ(m.fixed.DelDilg(1), 0);
  EXPECT_EQ(mgr->GetDilgCount(), 3);
  EXPECT_EQ(mgr->getDilgOrigTxt(1), "second");
  EXPECT_EQ(m.Table(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}}));
  EXPECT_TRUE(m.fixed.IsDilgChanged());
}
