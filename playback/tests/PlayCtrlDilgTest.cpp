// Decisions of the dialogue play-control machine over a material in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "playback/DilgJoin.h"
#include "playback/internal/CPlayCtrlDilg.h"
#include "playback/testsupport/FakeMtrl.h"
#include "playback/testsupport/NxtOperPrint.h"
#include "settings/CSettingPlayCtrl.h"

namespace {

using NmPlayCtrl::CPlayCtrlDilg;
using NmPlayCtrl::IPlayCtrlDilg;
using NmPlayCtrl::SNxtOperDilg;
using NmPlayCtrlTest::CFakeMtrl;

using EOper = NmPlayCtrl::ENxtOperDilg;
// Short names for the decisions a step expects; Run compares them with out.Oper.
constexpr EOper kNone = IPlayCtrlDilg::kNxtOper_None;
constexpr EOper kSeek = IPlayCtrlDilg::kNxtOper_Seek;
constexpr EOper kSetRange = IPlayCtrlDilg::kNxtOper_SetRange;
constexpr EOper kStop = IPlayCtrlDilg::kNxtOper_Stop;
constexpr EOper kNoDilg = IPlayCtrlDilg::kNxtOper_NoDilg;
constexpr EOper kPrgpEnded = IPlayCtrlDilg::kNxtOper_PrgpEnded;
constexpr EOper kMtrlEnded = IPlayCtrlDilg::kNxtOper_MtrlEnded;

// Operations a step can run; Do maps each one to its public call.
enum EOp { kFwd, kBwd, kNext, kFwdPrgp, kBwdPrgp, kPrgpBegin, kPrgpEnd, kMtrlBegin, kEnd };
// Indexed by EOp for the trace text, so the order must match the enum.
const char* const kOpNames[] = {"Fwd",       "Bwd",     "Next",      "FwdPrgp", "BwdPrgp",
                                "PrgpBegin", "PrgpEnd", "MtrlBegin", "End"};

// An operation and the decision it must give: operation, dialogue, paragraph.
struct SStep {
  EOp op;
  EOper oper;
  int dilg;
  // The paragraph the machine must report afterwards through iGetCurPrgpIndx.
  int prgp;
};

// Nine dialogues (1000 i to 1000 i + 600) in paragraphs of three.
CFakeMtrl ThreeByThree() {
  // The paragraph entries are begin ms, end ms, first and last dialogue, so paragraph p holds
  // dialogues 3p to 3p + 2 and dialogue i lies in paragraph i / 3.
  CFakeMtrl m = CFakeMtrl::Evenly(9);
  m.prgps = {{0, 3000, 0, 2}, {3000, 6000, 3, 5}, {6000, 10000, 6, 8}};
  return m;
}

class PlayCtrlDilg : public testing::Test {
 protected:
  // Builds a fresh machine each time, in the order setting, material, init; markKey picks whose
  // marks decide the scope.
  void Start(int markKey = NmMtrlInfo::kHist_Ls) {
    mCtrl = std::make_unique<CPlayCtrlDilg>(markKey);
    mCtrl->iSetSetting(&mSetting);
    mCtrl->iAttachMtrl(&mMtrl);
    mCtrl->iInit();
  }
  void Scope(int rltn, int num) {
    mSetting.SetCmpRltn(rltn);
    mSetting.SetCmpNum(num);
  }
  // Sends one operation to the machine and passes on its return code, which Run expects to be 0.
  int Do(EOp op, SNxtOperDilg* out) {
    switch (op) {
      case kFwd:
        return mCtrl->iFwdDilg(out);
      case kBwd:
        return mCtrl->iBwdDilg(out);
      case kNext:
        return mCtrl->iNextAfterPlayEnded(out);
      case kFwdPrgp:
        return mCtrl->iFwdPrgp(out);
      case kBwdPrgp:
        return mCtrl->iBwdPrgp(out);
      case kPrgpBegin:
        return mCtrl->iSeekToPrgpBegin(out);
      case kPrgpEnd:
        return mCtrl->iSeekToPrgpEnd(out);
      case kMtrlBegin:
        return mCtrl->iSeekToMtrlBegin(out);
      case kEnd:
        return mCtrl->iSeekToEnd(out);
    }
    // Reached only with a value outside EOp.
    return -1;
  }
  // Runs the steps in order; each decision must be the expected one, carry the
  // dialogue's own range and be kept as the current state.
  void Run(const std::vector<SStep>& steps) {
    int n = 0;
    for (const SStep& s : steps) {
      SCOPED_TRACE(testing::Message() << "step " << n++ << " " << kOpNames[s.op]);
      SNxtOperDilg out;
      EXPECT_EQ(Do(s.op, &out), 0);
      EXPECT_EQ(out.Oper, s.oper);
      EXPECT_EQ(out.DilgIndx, s.dilg);
      EXPECT_EQ(mCtrl->iGetCurPrgpIndx(), s.prgp);
      // The expected times come from the material itself, so every decision must carry the range
      // of the dialogue it names.
      EXPECT_EQ(out.BeginMs, mMtrl.getDilgBeginMs(s.dilg));
      EXPECT_EQ(out.EndMs, mMtrl.getDilgEndMs(s.dilg));
      SNxtOperDilg cur;
      mCtrl->iGetCurState(&cur);
      EXPECT_EQ(cur.Oper, out.Oper);
      EXPECT_EQ(cur.DilgIndx, out.DilgIndx);
      EXPECT_EQ(mCtrl->iGetCurDilgIndx(), s.dilg);
    }
  }
  // Moves the current dialogue with no out pointer; tests use it to set a place before a step.
  void SeekTo(int index) { mCtrl->iSeekToDilgIndx(index, false, nullptr); }

  CFakeMtrl mMtrl = ThreeByThree();
  NmSettingPlayCtrl::CSettingPlayCtrlDilg mSetting{2, 1};
  std::unique_ptr<CPlayCtrlDilg> mCtrl;
};

// Marks per dialogue are 0, 1, 2, 3, 4, 5, 3, 0, 5. For relation 0 with number 3, the marks at
// least 3 sit at dialogues 3, 4, 5, 6 and 8, and each one's paragraph is i / 3. Paragraph mode is
// off, so the scope alone decides each step.
TEST_F(PlayCtrlDilg, ScopeRelationsSelectTheMarkedDialogues) {
  mMtrl.marks = {0, 1, 2, 3, 4, 5, 3, 0, 5};
  mSetting.SetPrgpMode(false);
  struct SCase {
    int rltn;
    int num;
    std::vector<int> sel;
  };
  const std::vector<SCase> cases = {
      {0, 3, {3, 4, 5, 6, 8}},     // >=
      {1, 3, {4, 5, 8}},           // >
      {2, 3, {3, 6}},              // =
      {3, 3, {0, 1, 2, 3, 6, 7}},  // <=
      {4, 3, {0, 1, 2, 7}},        // <
      {5, 3, {}},                  // no such relation: nothing is in scope
      {-1, 0, {}},
      {2, 9, {}},
      {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // the defaults: everything
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "relation " << c.rltn << " number " << c.num);
    Scope(c.rltn, c.num);
    Start();
    EXPECT_EQ(mCtrl->iGetSelDilgCount(), static_cast<int>(c.sel.size()));
    std::vector<SStep> steps;
    if (c.sel.empty()) {
      // With an empty scope, the first and backward steps give NoDilg and the forward step gives
      // MtrlEnded, each naming dialogue 0 in paragraph 0.
      steps = {{kMtrlBegin, kNoDilg, 0, 0}, {kFwd, kMtrlEnded, 0, 0}, {kBwd, kNoDilg, 0, 0}};
    } else {
      steps.push_back({kMtrlBegin, kSeek, c.sel[0], c.sel[0] / 3});
      for (size_t i = 1; i < c.sel.size(); ++i) steps.push_back({kFwd, kSeek, c.sel[i], c.sel[i] / 3});
      // Going forward from the last selected dialogue stays on it and reports the end of the
      // material.
      steps.push_back({kFwd, kMtrlEnded, c.sel.back(), c.sel.back() / 3});  // the material's end
      if (c.sel.size() > 1)
        steps.push_back({kBwd, kSeek, c.sel[c.sel.size() - 2], c.sel[c.sel.size() - 2] / 3});
    }
    Run(steps);
  }
  // The machine reads the marks of its own type only.
  mMtrl.markType = NmMtrlInfo::kHist_Pr;
  Scope(2, 3);
  Start(NmMtrlInfo::kHist_Ls);
  EXPECT_EQ(mCtrl->iGetSelDilgCount(), 0);
  Start(NmMtrlInfo::kHist_Pr);
  EXPECT_EQ(mCtrl->iGetSelDilgCount(), 2);
}

// Two repeats: each paragraph runs twice before PrgpEnded. The kNext into dialogue 2 is SetRange
// because dialogue 1 ends at 1600 and dialogue 2 begins at 2000, a gap of 400 ms. PrgpBegin
// replays the paragraph with two fresh passes, and PrgpEnd jumps to its last dialogue.
TEST_F(PlayCtrlDilg, ParagraphIsRepeatedThenEnds) {
  mSetting.SetPrgpRepeatTimes(2);
  Start();
  Run({{kMtrlBegin, kSeek, 0, 0}, {kFwd, kSeek, 1, 0},      {kFwd, kSeek, 2, 0},
       {kFwd, kSeek, 0, 0},                                  // second time through
       {kFwd, kSeek, 1, 0},       {kNext, kSetRange, 2, 0},  // begins 400 ms after the last one ended: joined
       {kFwd, kPrgpEnded, 2, 0},  {kFwdPrgp, kSeek, 3, 1},   // the next paragraph is repeated as often
       {kFwd, kSeek, 4, 1},       {kFwd, kSeek, 5, 1},      {kFwd, kSeek, 3, 1},
       {kFwd, kSeek, 4, 1},       {kFwd, kSeek, 5, 1},      {kFwd, kPrgpEnded, 5, 1},
       {kPrgpBegin, kSeek, 3, 1},  // replay: two more times
       {kPrgpEnd, kSeek, 5, 1},   {kFwd, kSeek, 3, 1},      {kFwd, kSeek, 4, 1},
       {kFwd, kSeek, 5, 1},       {kFwd, kPrgpEnded, 5, 1}, {kFwdPrgp, kSeek, 6, 2},
       {kEnd, kSeek, 8, 2},       {kFwd, kSeek, 6, 2},      {kFwd, kSeek, 7, 2},
       {kFwd, kSeek, 8, 2},       {kFwd, kMtrlEnded, 8, 2}});
}

// Only dialogues 0 and 2 match. At 2 no later dialogue is in scope, so Fwd reports the material's
// end instead of the paragraph's end.
TEST_F(PlayCtrlDilg, ParagraphEndWithoutFollowingScopeIsMaterialEnd) {
  mMtrl.marks = {1, 0, 1, 0, 0, 0, 0, 0, 0};
  Scope(2, 1);
  Start();
  Run({{kMtrlBegin, kSeek, 0, 0}, {kFwd, kSeek, 2, 0}, {kFwd, kMtrlEnded, 2, 0}});
  // The marks are read again at the next decision, so this mark turns the same Fwd into PrgpEnded
  // and FwdPrgp can reach dialogue 7.
  mMtrl.marks[7] = 1;  // marked meanwhile
  Run({{kFwd, kPrgpEnded, 2, 0}, {kFwdPrgp, kSeek, 7, 2}});
}

// With relation 2 and number 1 only dialogues 1 and 7 are in scope. FwdPrgp from paragraph 0 skips
// both the empty paragraph and the one with nothing in scope.
TEST_F(PlayCtrlDilg, ParagraphStepsSkipParagraphsWithoutScope) {
  // Paragraph 1 holds no dialogue, paragraph 2 none in scope.
  mMtrl.prgps = {{0, 3000, 0, 2}, {3000, 3500, -1, -1}, {3500, 6000, 3, 5}, {6000, 10000, 6, 8}};
  mMtrl.marks = {0, 1, 0, 0, 0, 0, 0, 1, 0};
  Scope(2, 1);
  Start();
  EXPECT_EQ(mCtrl->iGetSelDilgCount(), 2);
  Run({{kMtrlBegin, kSeek, 1, 0}, {kFwdPrgp, kSeek, 7, 3}, {kBwdPrgp, kSeek, 1, 0}});
  // Dialogue 4 lies in paragraph 2, which has no dialogue in scope. PrgpBegin and BwdPrgp go back
  // to 1, while PrgpEnd and FwdPrgp go on to 7.
  SeekTo(4);
  EXPECT_EQ(mCtrl->iGetCurPrgpIndx(), 2);
  EXPECT_EQ(mCtrl->iGetSelDilgCountInPrgp(), 0);
  Run({{kPrgpBegin, kSeek, 1, 0}});
  SeekTo(4);
  Run({{kPrgpEnd, kSeek, 7, 3}});
  SeekTo(4);
  Run({{kBwdPrgp, kSeek, 1, 0}});
  SeekTo(4);
  Run({{kFwdPrgp, kSeek, 7, 3}, {kEnd, kSeek, 7, 3}});
  SeekTo(4);
  // From a paragraph with nothing in scope, SeekToEnd gives NoDilg instead of searching other
  // paragraphs.
  Run({{kEnd, kNoDilg, 0, 0}});

  // Running past the last paragraph; going back before the first.
  mMtrl.marks[7] = 0;
  // Now nothing after paragraph 0 is in scope, so FwdPrgp reports MtrlEnded.
  Run({{kFwdPrgp, kMtrlEnded, 0, 0}});
  mMtrl.marks = {0, 0, 0, 0, 0, 0, 0, 0, 1};
  SeekTo(7);
  // Only dialogue 8 is in scope, so no earlier paragraph has one.
  Run({{kBwdPrgp, kSeek, 8, 3}});  // nothing before: the material's first in scope
}

// Paragraph 2 is the last of three, so FwdPrgp fails with -1, sets Stop and logs its state, and
// the current dialogue stays 7.
TEST_F(PlayCtrlDilg, ParagraphStepsAtTheEndsAndOutsideParagraphMode) {
  Start();
  SeekTo(7);
  SNxtOperDilg out;
  out.Oper = kNone;
  std::string log = NmTest::CaptureLog([&] { EXPECT_EQ(mCtrl->iFwdPrgp(&out), -1); });
  EXPECT_EQ(out.Oper, kStop);
  EXPECT_NE(log.find("NmPlayCtrl::CPlayCtrlDilg::iFwdPrgp"), std::string::npos) << log;
  EXPECT_NE(log.find("should not be called, prgpMode: 1; curPrgpIndx:2, prgpCount:3"), std::string::npos)
      << log;
  EXPECT_EQ(mCtrl->iGetCurDilgIndx(), 7);

  // In paragraph 0 BwdPrgp fails and leaves out as it was.
  SeekTo(1);
  out = SNxtOperDilg();
  EXPECT_EQ(mCtrl->iBwdPrgp(&out), -1);
  EXPECT_EQ(out.Oper, kNone);  // untouched

  // Outside paragraph mode the paragraph steps return -1 and leave out and the current dialogue
  // alone. FwdPrgp still sets Stop and logs prgpMode 0.
  mSetting.SetPrgpMode(false);
  SeekTo(4);
  out.Oper = kSeek;
  EXPECT_EQ(mCtrl->iBwdPrgp(&out), -1);
  EXPECT_EQ(mCtrl->iSeekToPrgpBegin(&out), -1);
  EXPECT_EQ(mCtrl->iSeekToPrgpEnd(&out), -1);
  EXPECT_EQ(out.Oper, kSeek);  // keeps its previous value
  EXPECT_EQ(mCtrl->iGetCurDilgIndx(), 4);
  log = NmTest::CaptureLog([&] { EXPECT_EQ(mCtrl->iFwdPrgp(&out), -1); });
  EXPECT_EQ(out.Oper, kStop);
  EXPECT_NE(log.find("should not be called, prgpMode: 0; curPrgpIndx:1, prgpCount:3"), std::string::npos)
      << log;
}

// In paragraph mode Bwd on the first dialogue of a paragraph replays it; outside that mode it
// steps back across the paragraph edge. At dialogue 0 it replays 0 either way.
TEST_F(PlayCtrlDilg, BackwardReplaysTheFirstAndKeepsItsPlaceOnEmptyScope) {
  Start();
  SeekTo(3);
  Run({{kBwd, kSeek, 3, 1}});  // first of its paragraph: replayed
  mSetting.SetPrgpMode(false);
  Run({{kBwd, kSeek, 2, 0}, {kFwd, kSeek, 3, 1}});
  SeekTo(0);
  Run({{kBwd, kSeek, 0, 0}});
  SeekTo(4);
  // With an empty scope, Bwd gives NoDilg at dialogue 0 outside paragraph mode and keeps dialogue
  // 4 in paragraph mode.
  Scope(2, 5);  // nobody has mark 5
  Run({{kBwd, kNoDilg, 0, 0}});
  mSetting.SetPrgpMode(true);
  SeekTo(4);
  Run({{kBwd, kNoDilg, 4, 1}});
}

// Dialogues 1 to 5 begin after gaps of 300, -100, 500, 499 and 0 ms. Only gaps of 0 to 499 join,
// as SetRange with the joined dialogue's end given by iPeekJoinEndMs, and kHist_Pr never joins.
TEST_F(PlayCtrlDilg, NextDialogueIsJoinedOnlyAfterAShortGap) {
  // Gaps after each dialogue: 300, -100 (overlap), 500, 499, 0.
  mMtrl.dilgs = {{0, 1000}, {1300, 2000}, {1900, 2500}, {3000, 3500}, {3999, 4200}, {4200, 4800}};
  mMtrl.prgps = {{0, 6000, 0, 5}};
  mSetting.SetPrgpMode(false);
  struct SCase {
    int markKey;
    std::vector<EOper> opers;  // of the decisions into dialogues 1 to 5
  };
  const std::vector<SCase> cases = {
      {NmMtrlInfo::kHist_Ls, {kSetRange, kSeek, kSeek, kSetRange, kSetRange}},
      {NmMtrlInfo::kHist_Pr, {kSeek, kSeek, kSeek, kSeek, kSeek}},  // imitation never joins
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mark key " << c.markKey);
    mMtrl.markType = c.markKey;
    Start(c.markKey);
    SeekTo(0);
    for (int i = 1; i <= 5; ++i) {
      SCOPED_TRACE(testing::Message() << "into dialogue " << i);
      SNxtOperDilg before;
      mCtrl->iGetCurState(&before);
      // Both peeks must give the same decision kNext will give, and must not change the current
      // state.
      const int peek = mCtrl->iPeekJoinEndMs();
      SNxtOperDilg peekNext;
      mCtrl->iPeekNextAfterPlayEnded(&peekNext);
      SNxtOperDilg after;
      mCtrl->iGetCurState(&after);
      EXPECT_EQ(after.Oper, before.Oper);  // the peeks changed nothing
      EXPECT_EQ(after.DilgIndx, before.DilgIndx);
      const EOper expected = c.opers[i - 1];
      EXPECT_EQ(peek, expected == kSetRange ? mMtrl.dilgs[i].endMs : -1);
      EXPECT_EQ(peekNext.Oper, expected);
      EXPECT_EQ(peekNext.DilgIndx, i);
      EXPECT_EQ(peekNext.BeginMs, mMtrl.dilgs[i].beginMs);
      EXPECT_EQ(peekNext.EndMs, mMtrl.dilgs[i].endMs);
      Run({{kNext, expected, i, 0}});
    }
    // After the last dialogue there is nothing to join, and the next decision is the material's
    // end.
    EXPECT_EQ(mCtrl->iPeekJoinEndMs(), -1);
    SNxtOperDilg last;
    mCtrl->iPeekNextAfterPlayEnded(&last);
    EXPECT_EQ(last.Oper, kMtrlEnded);  // left to the frame
    Run({{kNext, kMtrlEnded, 5, 0}});
  }
}

// Paragraph 0 ends at 2050 and holds dialogues 0 and 1. The 200 ms gap joins 0 to 1, but the 100
// ms gap to dialogue 2 crosses into paragraph 1.
TEST_F(PlayCtrlDilg, JoinedDialoguesInParagraphModeStayInTheirParagraph) {
  mMtrl.dilgs = {{0, 1000}, {1200, 2000}, {2100, 3000}};
  mMtrl.prgps = {{0, 2050, 0, 1}, {2050, 4000, 2, 2}};
  Start();
  SeekTo(0);
  EXPECT_EQ(mCtrl->iPeekJoinEndMs(), 2000);
  Run({{kNext, kSetRange, 1, 0}});
  EXPECT_EQ(mCtrl->iPeekJoinEndMs(), -1);  // the paragraph ends first
  Run({{kNext, kPrgpEnded, 1, 0}});
  // Without paragraph mode the same 100 ms gap joins, and the paragraph index moves to 1.
  mSetting.SetPrgpMode(false);  // changed between two decisions
  SeekTo(1);
  Run({{kNext, kSetRange, 2, 1}});
}

// Each setting change takes effect at the next decision. Leaving paragraph mode lets Fwd pass from
// 2 to 3, and the new scope (mark 1 at dialogues 5 and 8) steers the following steps.
TEST_F(PlayCtrlDilg, SettingsAreReadAtEveryDecision) {
  mMtrl.marks = {0, 0, 0, 0, 0, 1, 0, 0, 1};
  Start();
  Run({{kMtrlBegin, kSeek, 0, 0}, {kFwd, kSeek, 1, 0}, {kFwd, kSeek, 2, 0}, {kFwd, kPrgpEnded, 2, 0}});
  mSetting.SetPrgpMode(false);
  Run({{kFwd, kSeek, 3, 1}});
  Scope(2, 1);
  Run({{kFwd, kSeek, 5, 1}, {kFwd, kSeek, 8, 2}});
  EXPECT_EQ(mCtrl->iGetSelDilgCount(), 2);
  mSetting.SetPrgpMode(true);
  mSetting.SetPrgpRepeatTimes(3);
  // Paragraph 2 holds one dialogue in scope, 8. With three repeats, two more Fwd steps replay it
  // before the material ends.
  EXPECT_EQ(mCtrl->iGetSelDilgCountInPrgp(), 1);
  Run({{kFwd, kSeek, 8, 2}, {kFwd, kSeek, 8, 2}, {kFwd, kMtrlEnded, 8, 2}});
}

// Only dialogue 7 is in scope. Without inScope the index is clamped to 0..8, so 99 gives 8 and -3
// gives 0. With it, the machine searches forward from the index: 4 finds 7, while 8 and -1 find
// none and give MtrlEnded at 0.
TEST_F(PlayCtrlDilg, SeekToDilgIndxClampsOrSearchesTheScope) {
  mMtrl.marks = {0, 0, 0, 0, 0, 0, 0, 1, 0};
  Scope(2, 1);
  Start();
  SNxtOperDilg out;
  struct SCase {
    int index;
    bool inScope;
    EOper oper;
    int dilg;
  };
  const std::vector<SCase> cases = {{4, false, kSeek, 4},     {99, false, kSeek, 8},
                                    {-3, false, kSeek, 0},    {4, true, kSeek, 7},
                                    {8, true, kMtrlEnded, 0}, {-1, true, kMtrlEnded, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << (c.inScope ? " in scope" : ""));
    EXPECT_EQ(mCtrl->iSeekToDilgIndx(c.index, c.inScope, &out), 0);
    EXPECT_EQ(out.Oper, c.oper);
    EXPECT_EQ(out.DilgIndx, c.dilg);
    EXPECT_EQ(out.BeginMs, 1000 * c.dilg);
    EXPECT_EQ(mCtrl->iGetCurPrgpIndx(), c.dilg / 3);
  }
}

// The repeat counter restarts only when the current paragraph changes. Returning to 2 directly
// continues the count, so the second pass ends the paragraph; going through paragraph 1 first
// starts a new count.
TEST_F(PlayCtrlDilg, ParagraphCounterRestartsOnlyInAnotherParagraph) {
  mSetting.SetPrgpRepeatTimes(2);
  Start();
  SeekTo(2);
  Run({{kFwd, kSeek, 0, 0}});  // first pass counted
  SeekTo(2);                   // same paragraph: still counted
  Run({{kFwd, kPrgpEnded, 2, 0}});
  SeekTo(3);
  SeekTo(2);  // via another paragraph: a fresh start
  Run({{kFwd, kSeek, 0, 0}});
}

// No dialogues at all, with no paragraphs or with one empty paragraph. Every step gives NoDilg or
// MtrlEnded at dialogue 0, and a seek to 3 gives Seek at 0 with begin -1.
TEST_F(PlayCtrlDilg, MaterialWithoutDialogues) {
  const std::vector<std::vector<NmPlayCtrlTest::SFakePrgp>> layouts = {{}, {{0, 5000, -1, -1}}};
  for (const auto& prgps : layouts) {
    SCOPED_TRACE(testing::Message() << prgps.size() << " paragraphs");
    mMtrl = CFakeMtrl::Evenly(0);
    mMtrl.prgps = prgps;
    Start();
    EXPECT_EQ(mCtrl->iGetSelDilgCount(), 0);
    EXPECT_EQ(mCtrl->iGetSelDilgCountInPrgp(), 0);
    Run({{kMtrlBegin, kNoDilg, 0, 0},
         {kEnd, kNoDilg, 0, 0},
         {kFwd, kMtrlEnded, 0, 0},
         {kBwd, kNoDilg, 0, 0},
         {kNext, kMtrlEnded, 0, 0},
         {kPrgpBegin, kNoDilg, 0, 0},
         {kPrgpEnd, kMtrlEnded, 0, 0}});
    SNxtOperDilg out;
    EXPECT_EQ(mCtrl->iSeekToDilgIndx(3, false, &out), 0);
    EXPECT_EQ(out.Oper, kSeek);
    EXPECT_EQ(out.DilgIndx, 0);
    EXPECT_EQ(out.BeginMs, -1);
    EXPECT_EQ(mCtrl->iBwdPrgp(&out), -1);
    NmTest::CaptureLog([&] { EXPECT_EQ(mCtrl->iFwdPrgp(&out), -1); });
    EXPECT_EQ(mCtrl->iPeekJoinEndMs(), -1);
  }
  // Nothing attached at all.
  CPlayCtrlDilg bare(NmMtrlInfo::kHist_Ls);
  bare.iInit();
  SNxtOperDilg out;
  bare.iSeekToMtrlBegin(&out);
  EXPECT_EQ(out.Oper, kNoDilg);
}

}  // namespace

// Play control joins gaps of 0 to 499 ms. The export's selection and its
// reader each have a rule of their own; together they never join, whatever the
// repeat and interval choices (which keeps every exported file as it was).
TEST(DilgJoin, PlayControlJoinsShortGapsAndTheExportNever) {
  // The gaps run from -1 to 500 ms, and only 0 to 499 join. The values near the int limits stay
  // exact in int64; the last pair is about 4.29 billion ms apart and must not join.
  const struct {
    int64_t prevEnd, begin;
    bool joined;
  } gaps[] = {{1000, 999, false},
              {1000, 1000, true},
              {1000, 1499, true},
              {1000, 1500, false},
              {0, 499, true},
              {2147483000, 2147483499, true},
              {-2147483000, 2147483000, false}};
  for (const auto& g : gaps) {
    SCOPED_TRACE(g.begin - g.prevEnd);
    EXPECT_EQ(NmPlayCtrl::IsJoinedToPrevious(g.prevEnd, g.begin), g.joined);
  }
  // With these arguments a gap of 3 joins in the export selection and a gap of 4 does not.
  EXPECT_TRUE(NmPlayCtrl::IsExportSelectionJoin(1000, 1003, 1, 4));
  EXPECT_FALSE(NmPlayCtrl::IsExportSelectionJoin(1000, 1004, 1, 4));
  EXPECT_TRUE(NmPlayCtrl::ExportReadsJoinsOn(0, 0));
  // For every repeat and interval from 0 to 4 and each gap from -1 to 5, the selection's join and
  // the reader's join are never both true.
  for (int repeat = 0; repeat < 5; ++repeat)
    for (int interval = 0; interval < 5; ++interval)
      for (int gap = -1; gap <= 5; ++gap)
        EXPECT_FALSE(NmPlayCtrl::IsExportSelectionJoin(0, gap, repeat, interval) &&
                     NmPlayCtrl::ExportReadsJoinsOn(repeat, interval))
            << repeat << " " << interval << " " << gap;
}
