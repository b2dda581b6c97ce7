// The modification position records made from a time or a dialogue.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "material/facade/ActvModiDilgPos.h"
#include "material/facade/ActvPrgpDlmt.h"
#include "material/facade/tests/FakeFixed.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

// Four dialogues (1000-1600, 2000-2600, 3000-3600, 4000-4600) in two
// paragraphs, 0-2800 and 2800-5000.
class ActvModiPos : public testing::Test {
 protected:
  void SetUp() override {
    const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 4, 2);
    ASSERT_FALSE(path.isEmpty());
    mMtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mMtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    ASSERT_EQ(Fixed().GetPrgpCount(), 2);
  }
  const NmMtrlInfo::IMtrlInfoFixed& Fixed() { return *mMtrl->GetFixed(); }

  QTemporaryDir mDir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl;
};

void ExpectPos(const SActvModiDilgPos& p, int type, int index, int beginMs, int endMs) {
  EXPECT_EQ(p.type, type);
  EXPECT_EQ(p.dilgIndx, index);
  EXPECT_EQ(p.beginMs, beginMs);
  EXPECT_EQ(p.endMs, endMs);
}

TEST_F(ActvModiPos, TimeGivesTheDialogueHoldingItOrATimePosition) {
  struct SCase {
    int ms;
    int hint;
    int type;
    int index;
    int beginMs;
    int endMs;
  };
  const std::vector<SCase> cases = {
      {500, -1, 2, -1, 500, 500},  // before the first: no dialogue before it
      {1000, -1, 0, 0, 1000, 1600}, {1600, -1, 0, 0, 1000, 1600},
      {1800, -1, 2, 0, 1800, 1800}, {3300, 0, 0, 2, 3000, 3600},
      {2500, 3, 0, 1, 2000, 2600},  {4800, -1, 2, 3, 4800, 4800},  // after the last
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " hint " << c.hint);
    ExpectPos(NmGlblDef::NmModiDilg::ActvModiDilgPosAt(c.ms, Fixed(), c.hint), c.type, c.index, c.beginMs,
              c.endMs);
  }
}

TEST_F(ActvModiPos, DialogueIsClampedToTheMaterial) {
  using NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg;
  ExpectPos(ActvModiDilgPosOfDilg(-5, Fixed()), 0, 0, 1000, 1600);
  ExpectPos(ActvModiDilgPosOfDilg(2, Fixed()), 0, 2, 3000, 3600);
  ExpectPos(ActvModiDilgPosOfDilg(10, Fixed()), 0, 3, 4000, 4600);
}

TEST_F(ActvModiPos, DelimiterAtAParagraphEndOrANewOneInside) {
  struct SCase {
    int ms;
    int type;
    int prgp;
  };
  const std::vector<SCase> cases = {
      {2800, 1, 0},               // the end of paragraph 0
      {1500, 2, -1},              // inside paragraph 0: no paragraph before
      {3500, 2, 0},  {0, 2, -1},  // a paragraph's begin is not inside it
      {5000, 0, -1},              // the material's end: no delimiter there
      {-10, 2, -1},  {6000, 2, -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.ms);
    const SActvPrgpDlmt d = NmGlblDef::NmModiPrgp::PrgpDlmtAt(c.ms, Fixed());
    EXPECT_EQ(d.type, c.type);
    EXPECT_EQ(d.prgpIndx, c.prgp);
    EXPECT_EQ(d.ms, c.ms);
  }
}

// The end of the last paragraph is no delimiter: moving "it" would move the
// material's end. A single paragraph has no delimiter at all.
TEST(ActvModiPosPrgp, TheLastParagraphEndIsNoDelimiter) {
  QTemporaryDir dir;
  for (const int prgps : {1, 3}) {
    SCOPED_TRACE(prgps);
    const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), QString("p%1").arg(prgps), 6, prgps);
    ASSERT_FALSE(path.isEmpty());
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    const NmMtrlInfo::IMtrlInfoFixed& fixed = *mtrl->GetFixed();
    ASSERT_EQ(fixed.GetPrgpCount(), prgps);
    for (int p = 0; p < prgps; ++p) {
      int begin = 0, end = 0;
      ASSERT_EQ(fixed.GetPrgpTimeRange(p, &begin, &end), 0);
      const SActvPrgpDlmt d = NmGlblDef::NmModiPrgp::PrgpDlmtAt(end, fixed);
      EXPECT_EQ(d.type, p + 1 < prgps ? 1 : 0) << p;
      EXPECT_EQ(d.prgpIndx, p + 1 < prgps ? p : -1) << p;
      EXPECT_EQ(d.ms, end);
    }
  }
}

TEST(ActvModiPosEmpty, MaterialWithoutDialoguesOrParagraphs) {
  const NmTestMtrl::CFakeFixed fixed({}, 8000);
  ExpectPos(NmGlblDef::NmModiDilg::ActvModiDilgPosAt(300, fixed, -1), 2, -1, 300, 300);
  ExpectPos(NmGlblDef::NmModiDilg::ActvModiDilgPosOfDilg(0, fixed), 2, -1, -1, -1);
  const SActvPrgpDlmt d = NmGlblDef::NmModiPrgp::PrgpDlmtAt(300, fixed);
  EXPECT_EQ(d.type, 2);
  EXPECT_EQ(d.prgpIndx, -1);
  // The records' initial values, as the views start with them.
  ExpectPos(SActvModiDilgPos(), 2, -1, -1, -1);
  EXPECT_EQ(SActvPrgpDlmt().type, 0);
}

}  // namespace
