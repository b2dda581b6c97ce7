/*
 * Checks CCalcPrgpDlmt, which turns paragraph ranges into two lists per dialogue: the paragraph
 * separators drawn before it and those drawn after it. Each parameterized case gives a dialogue
 * count, one (first, last) dialogue pair per paragraph, with (-1, -1) for a paragraph holding
 * none, and the expected lists. A second test has Recalc read the ranges from a generated material
 * instead. Indexes outside the dialogues must give empty lists.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "display/script/CCalcPrgpDlmt.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

using UIDrawMtrl::CCalcPrgpDlmt;
using Lists = std::vector<std::vector<int>>;

struct SDlmtCase {
  const char* name;
  int dilgCount;
  std::vector<std::pair<int, int>> ranges;
  // Indexed by dialogue: each list needs dilgCount entries, which the test loop reads without a
  // bound check.
  Lists before;  // per dialogue
  Lists after;
};

class CalcPrgpDlmtTest : public testing::TestWithParam<SDlmtCase> {};

TEST_P(CalcPrgpDlmtTest, ListsPerDialogue) {
  const SDlmtCase& c = GetParam();
  CCalcPrgpDlmt calc;
  calc.Recalc(c.dilgCount, c.ranges);
  for (int i = 0; i < c.dilgCount; ++i) {
    EXPECT_EQ(calc.GetDlmtsBefore(i), c.before[i]) << "before " << i;
    EXPECT_EQ(calc.GetDlmtsAfter(i), c.after[i]) << "after " << i;
  }
  // Just outside either end, including after the last dialogue where EmptyLast puts a separator,
  // the lists are empty.
  EXPECT_TRUE(calc.GetDlmtsBefore(-1).empty());
  EXPECT_TRUE(calc.GetDlmtsAfter(c.dilgCount).empty());
  EXPECT_TRUE(calc.GetDlmtsBefore(c.dilgCount).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Materials, CalcPrgpDlmtTest,
    testing::Values(
        SDlmtCase{"OneParagraphNoSeparator", 3, {{0, 2}}, {{}, {}, {}}, {{}, {}, {}}},
        SDlmtCase{"ThreeParagraphs",
                  6,
                  {{0, 1}, {2, 3}, {4, 5}},
                  {{-1}, {}, {0}, {}, {1}, {}},
                  {{}, {0}, {}, {1}, {}, {}}},
        // An empty paragraph between two: both separators after dialogue 1,
        // both again before dialogue 2 (drawn there only when 2 is first).
        SDlmtCase{"EmptyMiddle", 4, {{0, 1}, {-1, -1}, {2, 3}}, {{-1}, {}, {0, 1}, {}}, {{}, {0, 1}, {}, {}}},
        SDlmtCase{"EmptyLast", 4, {{0, 1}, {2, 3}, {-1, -1}}, {{-1}, {}, {0}, {}}, {{}, {0}, {}, {1}}},
        // Empty paragraphs before any dialogue all stand at the top.
        SDlmtCase{"EmptyFirst", 3, {{-1, -1}, {-1, -1}, {0, 2}}, {{-1, 0, 1}, {}, {}}, {{}, {}, {}}},
        SDlmtCase{"NoDialogues", 0, {{-1, -1}, {-1, -1}}, {}, {}}),
    [](const testing::TestParamInfo<SDlmtCase>& info) { return std::string(info.param.name); });

TEST(CalcPrgpDlmtMtrlTest, ReadsTheMaterialsParagraphs) {
  QTemporaryDir dir;
  // Nine dialogues in three paragraphs, 0..2, 3..5 and 6..8, as the expectations below show.
  const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "m", 9, 3);
  ASSERT_FALSE(path.isEmpty());
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
  CCalcPrgpDlmt calc;
  calc.Recalc(mtrl->GetFixed());
  EXPECT_EQ(calc.GetDlmtsBefore(0), std::vector<int>{-1});
  EXPECT_EQ(calc.GetDlmtsAfter(2), std::vector<int>{0});
  EXPECT_EQ(calc.GetDlmtsBefore(3), std::vector<int>{0});
  EXPECT_EQ(calc.GetDlmtsAfter(5), std::vector<int>{1});
  EXPECT_TRUE(calc.GetDlmtsAfter(8).empty());
  // A null material empties the lists left by the previous Recalc.
  calc.Recalc(nullptr);
  EXPECT_TRUE(calc.GetDlmtsBefore(0).empty());
}

}  // namespace
