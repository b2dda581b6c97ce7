/*
 * Tests the undo and redo list of the modification interface on a freshly opened ten-dialogue text
 * material. Consecutive edits of the same kind and target merge into one step, and BeginCommand
 * and EndCommand bracket several edits into one. A new edit clears the redo list. Each step
 * reports whether more steps remain and a millisecond position, which is -1 when there is nothing
 * to report. History records move with inserted and deleted dialogues, and saved edits survive a
 * reload.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

// A material of 10 dialogues (dialogue i: 1000 + 1000 i to 1600 + 1000 i) in
// five paragraphs, its history marks "Im" = 10 + i.
class ModifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 10, 5);
    ASSERT_FALSE(path.isEmpty());
    mMtrl.reset(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mMtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    // The f, m and h pointers are kept across ReloadMtrl and are still used after it.
    f = mMtrl->GetFixed();
    m = mMtrl->GetModify();
    h = mMtrl->GetHist();
    for (int i = 0; i < 10; ++i) h->SetDilgHist(1, i, 10 + i);
  }
  int Begin(int i) const { return f->getDilgBeginMs(i); }
  int End(int i) const { return f->getDilgEndMs(i); }
  // Each paragraph's (begin, end) time range, so that states before and after an edit can be
  // compared whole.
  std::vector<std::pair<int, int>> Prgps() const {
    std::vector<std::pair<int, int>> out;
    for (int p = 0; p < f->GetPrgpCount(); ++p) {
      int b = 0, e = 0;
      f->GetPrgpTimeRange(p, &b, &e);
      out.emplace_back(b, e);
    }
    return out;
  }
  // Undo: {more, ms}.
  std::pair<bool, int> Undo() {
    bool more = false;
    int ms = 0;
    m->Undo(&more, &ms);
    return {more, ms};
  }
  std::pair<bool, int> Redo() {
    bool more = false;
    int ms = 0;
    m->Redo(&more, &ms);
    return {more, ms};
  }

  QTemporaryDir mDir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl;
  NmMtrlInfo::IMtrlInfoFixed* f = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m = nullptr;
  NmMtrlInfo::IMtrlInfoHist* h = nullptr;
};

TEST_F(ModifyTest, RepeatedBeginChangesUndoInOneStep) {
  // The three begin changes of dialogue 4 merge into one step: one undo goes back to 1000 + 1000 *
  // 4 = 5000 and reports the latest value, 4300.
  m->setDilgBeginMs(4, 4100);
  m->setDilgBeginMs(4, 4200);
  m->setDilgBeginMs(4, 4300);
  EXPECT_EQ(Begin(4), 4300);
  EXPECT_EQ(Undo(), std::make_pair(false, 4300));
  EXPECT_EQ(Begin(4), 5000);
  EXPECT_EQ(Redo(), std::make_pair(false, 4300));
  EXPECT_EQ(Begin(4), 4300);
  EXPECT_EQ(Undo(), std::make_pair(false, 4300));
  EXPECT_EQ(Undo(), std::make_pair(false, -1));  // nothing left
}

TEST_F(ModifyTest, MergingNeedsTheSameKindAndTarget) {
  m->setDilgBeginMs(4, 4900);
  m->setDilgEndMs(4, 5700);  // same dialogue: one step
  m->setDilgBeginMs(5, 5900);
  // A begin change of another dialogue is its own step, so one step is still left after undoing
  // it.
  EXPECT_EQ(Undo(), std::make_pair(true, 5900));
  EXPECT_EQ(Begin(5), 6000);
  EXPECT_EQ(Begin(4), 4900);
  EXPECT_EQ(Undo(), std::make_pair(false, 4900));
  EXPECT_EQ(Begin(4), 5000);
  EXPECT_EQ(End(4), 5600);

  // An end change alone has no position.
  m->setDilgEndMs(2, 3700);
  // Undoing an end change alone reports -1.
  EXPECT_EQ(Undo().second, -1);
  EXPECT_EQ(End(2), 3600);
}

TEST_F(ModifyTest, GroupShiftsAccumulate) {
  // Each call moves dialogues 2 to 7 by 100 ms: dialogue 2's begin goes from 3000 to 3200 and
  // dialogue 7's end from 8600 to 8800, while dialogue 8 stays at 9000. One undo takes back both
  // calls.
  m->AdjustGroupTime(2, 7, 100);
  m->AdjustGroupTime(2, 7, 100);
  EXPECT_EQ(Begin(2), 3200);
  EXPECT_EQ(End(7), 8800);
  EXPECT_EQ(Begin(8), 9000);
  Undo();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Begin(i), 1000 + 1000 * i);
    EXPECT_EQ(End(i), 1600 + 1000 * i);
  }
  Redo();
  EXPECT_EQ(Begin(2), 3200);
}

TEST_F(ModifyTest, BracketIsOneStepAndHistoryStaysInStep) {
  // Made before the bracket, this edit is a separate step; that is why the undo of the bracket
  // reports more = true.
  m->setDilgOrigTxt(9, "before");
  m->BeginCommand();
  // The insert moves dialogues 3 to 9 to 4 to 10, so the edit of dialogue 6 below changes what was
  // dialogue 5; undo restores that one's "T5".
  m->InsertDialogue(3, 3700, 3900);
  m->setDilgOrigTxt(1, "one");
  m->setDilgTranTxt(6, "six");
  m->EndCommand();
  ASSERT_EQ(f->GetDilgCount(), 11);
  EXPECT_EQ(Begin(3), 3700);
  EXPECT_EQ(h->GetDilgHist(1, 3), 13);  // the new record copies the one it pushed back
  EXPECT_EQ(h->GetDilgHist(1, 4), 13);
  EXPECT_EQ(h->GetDilgHist(1, 10), 19);

  const auto undo = Undo();
  EXPECT_TRUE(undo.first);
  EXPECT_EQ(undo.second, 3700);  // the first command of the step
  ASSERT_EQ(f->GetDilgCount(), 10);
  EXPECT_EQ(f->getDilgOrigTxt(1), QStringLiteral("O1"));
  EXPECT_EQ(f->getDilgTranTxt(5), QStringLiteral("T5"));
  EXPECT_EQ(h->GetDilgHist(1, 9), 19);
  EXPECT_EQ(f->getDilgOrigTxt(9), QStringLiteral("before"));

  const auto redo = Redo();
  EXPECT_FALSE(redo.first);
  // After the insert, dialogue 6 is the old dialogue 5, whose begin is 1000 + 1000 * 5 = 6000.
  EXPECT_EQ(redo.second, 6000);  // the last command: dialogue 6's begin now
  EXPECT_EQ(f->getDilgTranTxt(6), QStringLiteral("six"));
}

TEST_F(ModifyTest, NewEditClearsRedo) {
  m->setDilgBeginMs(1, 1900);
  m->setDilgBeginMs(2, 2900);
  Undo();
  // This new edit clears the redo list that held the dialogue 2 change. Undoing it reports
  // dialogue 0's begin, 1000, with the dialogue 1 step still left.
  m->setDilgOrigTxt(0, "new");
  EXPECT_EQ(Redo(), std::make_pair(false, -1));
  EXPECT_EQ(Begin(2), 3000);
  EXPECT_EQ(Undo(), std::make_pair(true, 1000));
  EXPECT_EQ(f->getDilgOrigTxt(0), QStringLiteral("O0"));
}

TEST_F(ModifyTest, DeletionUndoRestoresTheDialogue) {
  m->DelDialogue(4);
  ASSERT_EQ(f->GetDilgCount(), 9);
  // Record 15 of the old dialogue 5 now sits at index 4.
  EXPECT_EQ(h->GetDilgHist(1, 4), 15);
  EXPECT_EQ(Undo(), std::make_pair(false, 5000));
  ASSERT_EQ(f->GetDilgCount(), 10);
  EXPECT_EQ(Begin(4), 5000);
  EXPECT_EQ(End(4), 5600);
  EXPECT_EQ(f->getDilgOrigTxt(4), QStringLiteral("O4"));
  EXPECT_EQ(f->getDilgTranTxt(4), QStringLiteral("T4"));
  EXPECT_EQ(h->GetDilgHist(1, 5), 15);

  // A deletion that named no dialogue changes nothing, undone or redone.
  m->DelDialogue(40);
  Undo();
  Redo();
  EXPECT_EQ(f->GetDilgCount(), 10);
  EXPECT_EQ(Begin(9), 10000);
}

TEST_F(ModifyTest, ParagraphMergeUndoRestoresDelimiters) {
  const auto before = Prgps();
  ASSERT_EQ(before.size(), 5u);
  // Paragraphs 1 to 3 become one paragraph running from paragraph 1's begin to paragraph 3's end,
  // which leaves 5 - 2 = 3 paragraphs.
  m->MergePrgp(1, 3);
  ASSERT_EQ(f->GetPrgpCount(), 3);
  EXPECT_EQ(Prgps()[1], std::make_pair(before[1].first, before[3].second));
  Undo();
  EXPECT_EQ(Prgps(), before);
  Redo();
  EXPECT_EQ(f->GetPrgpCount(), 3);

  // A merge from a paragraph to itself adds no step, so the second undo below reaches the merge
  // made earlier.
  m->MergePrgp(3, 3);  // nothing
  m->MergePrgp(1, 9);  // out of range: a step that changes nothing either way
  Undo();
  EXPECT_EQ(f->GetPrgpCount(), 3);
  Undo();
  EXPECT_EQ(Prgps(), before);
}

TEST_F(ModifyTest, ParagraphSplitAndDelimiter) {
  const auto before = Prgps();
  // Splits paragraph 0 at 1700 ms; undo reports that position.
  m->InsertPrgp(1700);
  ASSERT_EQ(f->GetPrgpCount(), 6);
  EXPECT_EQ(Prgps()[0].second, 1700);
  EXPECT_EQ(Undo().second, 1700);
  EXPECT_EQ(Prgps(), before);

  // Delimiter 0 is paragraph 0's end and paragraph 1's begin. Two changes of it merge into one
  // step, which is undone at once.
  m->SetPrgpDelimitMs(0, 2500);
  m->SetPrgpDelimitMs(0, 2700);
  int end = 0;
  m->getPrgpEndMs(0, &end);
  EXPECT_EQ(end, 2700);
  EXPECT_EQ(Prgps()[1].first, 2700);
  EXPECT_EQ(Undo().second, 2700);
  EXPECT_EQ(Prgps(), before);
}

// Delimiter -1 is the first paragraph's begin; undo restores that begin.
TEST_F(ModifyTest, DelimiterBeforeTheFirstParagraphUndoes) {
  const auto before = Prgps();
  m->SetPrgpDelimitMs(-1, 300);
  EXPECT_EQ(Prgps()[0].first, 300);
  Undo();
  EXPECT_EQ(Prgps(), before);
}

TEST_F(ModifyTest, SavedEditsReopen) {
  // Deleting dialogue 0 and then inserting at 9 restores a count of 10. After the reload, record 0
  // holds 11, the mark of the old dialogue 1.
  m->DelDialogue(0);
  m->InsertDialogue(9, 20000, 20500);
  m->setDilgTranTxt(9, "last");
  h->SetDilgHist(2, 9, 5);
  mMtrl->SaveMtrl();
  ASSERT_EQ(mMtrl->ReloadMtrl(), 0);
  ASSERT_EQ(f->GetDilgCount(), 10);
  EXPECT_EQ(Begin(9), 20000);
  EXPECT_EQ(f->getDilgTranTxt(9), QStringLiteral("last"));
  EXPECT_EQ(h->GetDilgHist(2, 9), 5);
  EXPECT_EQ(h->GetDilgHist(1, 0), 11);

  // Clearing the list leaves nothing to undo even though edits were made before the save.
  m->ClearUndoRedoList();
  EXPECT_EQ(Undo(), std::make_pair(false, -1));
}

}  // namespace
