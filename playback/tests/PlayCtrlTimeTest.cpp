// Decisions of the time play-control machine over a material in memory.
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>
#include <utility>
#include <vector>

#include "playback/IPlayCtrlDilg.h"
#include "playback/internal/CPlayCtrlTime.h"
#include "playback/testsupport/FakeMtrl.h"
#include "playback/testsupport/NxtOperPrint.h"
#include "settings/CSettingPlayCtrl.h"

namespace {

using NmPlayCtrl::CPlayCtrlTime;
using NmPlayCtrl::IPlayCtrlTime;
using NmPlayCtrl::SNxtOperTime;
using NmPlayCtrlTest::CFakeMtrl;

using EOper = NmPlayCtrl::ENxtOperTime;
// The decisions these tests expect, taken from the time machine's interface so that the step
// tables stay short.
constexpr EOper kNone = IPlayCtrlTime::kNxtOper_None;
constexpr EOper kSeek = IPlayCtrlTime::kNxtOper_Seek;
constexpr EOper kSetRange = IPlayCtrlTime::kNxtOper_SetRange;
constexpr EOper kPrgpEnded = IPlayCtrlTime::kNxtOper_PrgpEnded;
constexpr EOper kMtrlEnded = IPlayCtrlTime::kNxtOper_MtrlEnded;

// Operations a step can perform; kOpNames is indexed by these values, so its order must follow the
// enum's, or the traces in Run name the wrong operation.
enum EOp { kPos, kBack, kFwd, kNext, kFwdPrgp, kBwdPrgp, kPrgpBegin, kMtrlBegin };
const char* const kOpNames[] = {"Pos", "Back", "Fwd", "Next", "FwdPrgp", "BwdPrgp", "PrgpBegin", "MtrlBegin"};

// An operation (kPos with its time) and the decision it must give; the
// current position must then be the range's begin.
struct SStep {
  EOp op;
  // Read only for kPos; every other operation ignores it, and the tables write 0.
  int ms;
  EOper oper;
  // The expected BeginMs and EndMs of the decision; for kSeek, BeginMs is also the position the
  // controller must then report.
  int beginMs;
  int endMs;
  // The expected paragraph as CurPrgp computes it: 0, 1 or 2 for the three 10 s paragraphs.
  int prgp;
};

// Thirty dialogues (1000 i to 1000 i + 600) in three paragraphs of 10 s.
CFakeMtrl ThreeParagraphs() {
  CFakeMtrl m = CFakeMtrl::Evenly(30);
  m.durMs = 30000;
  // The paragraphs cut the 30 s into blocks of 10 s, which is what lets CurPrgp find the paragraph
  // by dividing a begin by 10000.
  m.prgps = {{0, 10000, 0, 9}, {10000, 20000, 10, 19}, {20000, 30000, 20, 29}};
  return m;
}

// mMtrl and mSetting are declared before mCtrl, so they are built before the controller that is
// handed pointers to them and destroyed after it.
class PlayCtrlTime : public testing::Test {
 protected:
  // The setting and material are handed over before iInit; tests change mMtrl or mSetting first
  // and call Start again when the controller must see a new paragraph list.
  void Start() {
    mCtrl.iSetSetting(&mSetting);
    mCtrl.iAttachMtrl(&mMtrl);
    mCtrl.iInit();
  }
  // An op outside EOp gives -1, which fails Run's check that every operation returns 0.
  int Do(const SStep& s, SNxtOperTime* out) {
    switch (s.op) {
      case kPos:
        return mCtrl.iSeekToPosMs(s.ms, out);
      case kBack:
        return mCtrl.iSeekBackward(out);
      case kFwd:
        return mCtrl.iSeekForward(out);
      case kNext:
        return mCtrl.iNextAfterPlayEnded(out);
      case kFwdPrgp:
        return mCtrl.iFwdPrgp(out);
      case kBwdPrgp:
        return mCtrl.iBwdPrgp(out);
      case kPrgpBegin:
        return mCtrl.iSeekToPrgpBegin(out);
      case kMtrlBegin:
        return mCtrl.iSeekToMtrlBegin(out);
    }
    return -1;
  }
  // Steps run in order on one controller, so each expectation depends on the position the earlier
  // steps left behind.
  void Run(const std::vector<SStep>& steps) {
    int n = 0;
    for (const SStep& s : steps) {
      SCOPED_TRACE(testing::Message() << "step " << n++ << " " << kOpNames[s.op]);
      SNxtOperTime out;
      EXPECT_EQ(Do(s, &out), 0);
      EXPECT_EQ(out.Oper, s.oper);
      EXPECT_EQ(out.BeginMs, s.beginMs);
      EXPECT_EQ(out.EndMs, s.endMs);
      // Only a seek moves the position; an ended decision reports the range just played, so no
      // position is checked for it.
      if (s.oper == kSeek) {
        EXPECT_EQ(mCtrl.iGetCurPosMs(), s.beginMs);
      }
      // The stored state must agree with the decision just returned in Oper and EndMs; BeginMs is
      // not compared.
      SNxtOperTime cur;
      mCtrl.iGetCurState(&cur);
      EXPECT_EQ(cur.Oper, out.Oper);
      EXPECT_EQ(cur.EndMs, out.EndMs);
      EXPECT_EQ(CurPrgp(), s.prgp);
    }
  }
  // The current paragraph, seen through iSeekToPrgpBegin on a copy.
  int CurPrgp() {
    // Seeking on a copy finds the paragraph's begin without moving mCtrl; the check thus needs
    // copies to keep positions of their own.
    CPlayCtrlTime probe(mCtrl);
    SNxtOperTime out;
    probe.iSeekToPrgpBegin(&out);
    // Integer division maps the begins 0, 10000 and 20000 to 0, 1 and 2; with paragraph mode off
    // the begin is still the paragraph's, e.g. 15000 gives 10000, so 1.
    return out.BeginMs / 10000;
  }

  CFakeMtrl mMtrl = ThreeParagraphs();
  NmSettingPlayCtrl::CSettingPlayCtrlTime mSetting;
  CPlayCtrlTime mCtrl;
};

// With paragraph mode on, a 5 s step is clamped to the current paragraph: Back from 12000 would
// reach 7000 but gives 10000, and Fwd from 15000 gives 20000 and stays there.
TEST_F(PlayCtrlTime, SeeksAndFiveSecondStepsStayInTheParagraph) {
  Start();
  Run({{kPos, 12000, kSeek, 12000, 20000, 1},
       {kBack, 0, kSeek, 10000, 20000, 1},  // not below the paragraph's begin
       {kBack, 0, kSeek, 10000, 20000, 1},
       {kFwd, 0, kSeek, 15000, 20000, 1},
       {kFwd, 0, kSeek, 20000, 20000, 1},  // not beyond its end
       {kFwd, 0, kSeek, 20000, 20000, 1},
       {kPos, 29999, kSeek, 29999, 30000, 2},
       {kPos, -5, kSeek, 0, 10000, 0},  // positions stay inside the material
       {kPos, INT_MIN, kSeek, 0, 10000, 0},
       {kPos, 30000, kSeek, 30000, 30000, 2},
       {kPos, 41234, kSeek, 30000, 30000, 2},
       {kPos, INT_MAX, kSeek, 30000, 30000, 2},
       {kPos, 5000, kSeek, 5000, 10000, 0},
       {kBack, 0, kSeek, 0, 10000, 0},
       {kFwdPrgp, 0, kSeek, 10000, 20000, 1},
       {kFwdPrgp, 0, kSeek, 20000, 30000, 2},
       {kBwdPrgp, 0, kSeek, 10000, 20000, 1},
       {kPrgpBegin, 0, kSeek, 10000, 20000, 1},
       {kMtrlBegin, 0, kSeek, 0, 10000, 0}});
  EXPECT_EQ(CurPrgp(), 0);

  mSetting.SetPrgpMode(false);  // the material's bounds from the next decision on
  // With paragraph mode off, the end is always 30000 and 5 s steps clamp only at 0 and 30000: Back
  // from 30000 gives 25000.
  Run({{kPos, 27000, kSeek, 27000, 30000, 2},
       {kFwd, 0, kSeek, 30000, 30000, 2},
       {kBack, 0, kSeek, 25000, 30000, 2},
       {kPos, 3000, kSeek, 3000, 30000, 0},
       {kPos, 30001, kSeek, 30000, 30000, 2},
       {kPos, -1, kSeek, 0, 30000, 0},
       {kBack, 0, kSeek, 0, 30000, 0},
       {kPos, 15000, kSeek, 15000, 30000, 1},
       {kPrgpBegin, 0, kSeek, 10000, 30000, 1},
       {kMtrlBegin, 0, kSeek, 0, 30000, 0}});
}

// A refused paragraph step returns -1 and leaves out alone, which presetting Oper to kNone makes
// visible; nullptr is accepted where no decision is wanted.
TEST_F(PlayCtrlTime, ParagraphStepsAtTheEndsDoNothing) {
  Start();
  SNxtOperTime out;
  mCtrl.iSeekToMtrlBegin(nullptr);
  out.Oper = kNone;
  EXPECT_EQ(mCtrl.iBwdPrgp(&out), -1);
  EXPECT_EQ(out.Oper, kNone);
  mCtrl.iSeekToPosMs(25000, nullptr);
  EXPECT_EQ(mCtrl.iFwdPrgp(&out), -1);
  EXPECT_EQ(out.Oper, kNone);
  // With paragraph mode off, both paragraph steps are refused even in the middle paragraph, and
  // the position stays at 15000.
  mSetting.SetPrgpMode(false);
  mCtrl.iSeekToPosMs(15000, nullptr);
  EXPECT_EQ(mCtrl.iFwdPrgp(&out), -1);
  EXPECT_EQ(mCtrl.iBwdPrgp(&out), -1);
  EXPECT_EQ(out.Oper, kNone);
  EXPECT_EQ(mCtrl.iGetCurPosMs(), 15000);
}

// With two repetitions, the first end replays the paragraph from its begin and the second ends it;
// in the last paragraph the end is reported as the material's end.
TEST_F(PlayCtrlTime, ParagraphRepeatsThenEnds) {
  mSetting.SetPrgpRepeatTimes(2);
  Start();
  Run({{kPos, 12000, kSeek, 12000, 20000, 1},
       {kNext, 0, kSeek, 10000, 20000, 1},  // played again from its begin
       {kNext, 0, kPrgpEnded, 10000, 20000, 1},
       {kFwdPrgp, 0, kSeek, 20000, 30000, 2},
       {kNext, 0, kSeek, 20000, 30000, 2},
       {kNext, 0, kMtrlEnded, 20000, 30000, 2}});
  // A changed repeat count is obeyed by the next decisions without a new Start.
  mSetting.SetPrgpRepeatTimes(1);
  Run({{kBwdPrgp, 0, kSeek, 10000, 20000, 1}, {kNext, 0, kPrgpEnded, 10000, 20000, 1}});
  mSetting.SetPrgpMode(false);
  Run({{kMtrlBegin, 0, kSeek, 0, 30000, 0}, {kNext, 0, kMtrlEnded, 0, 30000, 0}});

  mMtrl.prgps = {{0, 30000, 0, 29}};  // a single paragraph ends the material
  mSetting.SetPrgpMode(true);
  mSetting.SetPrgpRepeatTimes(3);
  // Start again so the controller uses the single paragraph; even with three repetitions, one end
  // already gives kMtrlEnded here.
  Start();
  Run({{kMtrlBegin, 0, kSeek, 0, 30000, 0}, {kNext, 0, kMtrlEnded, 0, 30000, 0}});
}

// iPrgpModeChanged answers only a change of the setting since it was last asked: false and kNone
// before, then true with a range from the current position to the new bound.
TEST_F(PlayCtrlTime, SwitchingParagraphModeMovesTheRangeEnd) {
  Start();
  mCtrl.iSeekToPosMs(5000, nullptr);
  SNxtOperTime out;
  EXPECT_FALSE(mCtrl.iPrgpModeChanged(&out));
  EXPECT_EQ(out.Oper, kNone);

  mSetting.SetPrgpMode(false);
  EXPECT_TRUE(mCtrl.iPrgpModeChanged(&out));
  EXPECT_EQ(out.Oper, kSetRange);
  EXPECT_EQ(out.BeginMs, 5000);
  EXPECT_EQ(out.EndMs, 30000);
  // The change was already reported, so asking again gives false; nullptr is accepted.
  EXPECT_FALSE(mCtrl.iPrgpModeChanged(nullptr));

  // Played on into the last paragraph, then switched on: that paragraph's end.
  mCtrl.iSetCurPosMs(25000);
  // iSetCurPosMs moved the position to 25000 without a decision, so switching on gives the last
  // paragraph's end 30000 and paragraph 2.
  mSetting.SetPrgpMode(true);
  EXPECT_TRUE(mCtrl.iPrgpModeChanged(&out));
  EXPECT_EQ(out.Oper, kSetRange);
  EXPECT_EQ(out.BeginMs, 25000);
  EXPECT_EQ(out.EndMs, 30000);
  EXPECT_EQ(CurPrgp(), 2);
  mCtrl.iGetCurState(&out);
  EXPECT_EQ(out.Oper, kSetRange);
}

// Before any position is set, the location is None and the position -1.
TEST_F(PlayCtrlTime, PlayerPositionIsClippedAndLocated) {
  Start();
  NmMtrlInfo::SLrnPlayPos pos;
  mCtrl.iGetPlayPos(&pos);
  EXPECT_EQ(pos.type, NmMtrlInfo::kLrnPlayPos_None);
  EXPECT_EQ(mCtrl.iGetCurPosMs(), -1);
  struct SCase {
    int ms;
    bool prgpMode;
    int curMs;
    int type;
    int index;
  };
  const std::vector<SCase> cases = {
      {5300, true, 5300, NmMtrlInfo::kLrnPlayPos_InDilg, 5},
      {5800, true, 5800, NmMtrlInfo::kLrnPlayPos_AfterDilg, 5},
      {12300, true, 10000, NmMtrlInfo::kLrnPlayPos_InDilg, 10},  // held at the paragraph's end
      {12300, false, 12300, NmMtrlInfo::kLrnPlayPos_InDilg, 12},
      {29700, false, 29700, NmMtrlInfo::kLrnPlayPos_AfterLast, 29},
      {200, false, 200, NmMtrlInfo::kLrnPlayPos_InDilg, 0},
  };
  // Cases run in order on one controller: in the third case 12300 is held at 10000 because the
  // position left by the second case, 5800, lies in the paragraph ending there.
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << (c.prgpMode ? " paragraph mode" : ""));
    mSetting.SetPrgpMode(c.prgpMode);
    EXPECT_EQ(mCtrl.iSetCurPosMs(c.ms), 0);
    EXPECT_EQ(mCtrl.iGetCurPosMs(), c.curMs);
    mCtrl.iGetPlayPos(&pos);
    EXPECT_EQ(pos.type, c.type);
    EXPECT_EQ(pos.index, c.index);
    EXPECT_EQ(pos.ms, c.curMs);
  }
  // Paragraph mode is still off from the last case, so 15500 is reached and falls in dialogue 15.
  mCtrl.iSeekToPosMs(15500, nullptr);
  mCtrl.iGetPlayPos(&pos);
  EXPECT_EQ(pos.type, NmMtrlInfo::kLrnPlayPos_InDilg);
  EXPECT_EQ(pos.index, 15);

  // iInit clears the position, the location and the stored decision.
  mCtrl.iInit();
  mCtrl.iGetPlayPos(&pos);
  EXPECT_EQ(pos.type, NmMtrlInfo::kLrnPlayPos_None);
  EXPECT_EQ(pos.index, -1);
  EXPECT_EQ(mCtrl.iGetCurPosMs(), -1);
  SNxtOperTime out;
  mCtrl.iGetCurState(&out);
  EXPECT_EQ(out.Oper, kNone);
}

// Without paragraphs or dialogues the whole 8000 ms act as paragraph 0; 5 s steps clamp at 8000,
// and one end finishes the material.
TEST_F(PlayCtrlTime, MaterialWithoutParagraphsOrDialogues) {
  mMtrl = CFakeMtrl::Evenly(0);
  mMtrl.prgps.clear();
  mMtrl.durMs = 8000;
  Start();
  Run({{kMtrlBegin, 0, kSeek, 0, 8000, 0},
       {kFwd, 0, kSeek, 5000, 8000, 0},
       {kFwd, 0, kSeek, 8000, 8000, 0},
       {kPos, 3000, kSeek, 3000, 8000, 0},
       {kNext, 0, kMtrlEnded, 3000, 8000, 0}});
  NmMtrlInfo::SLrnPlayPos pos;
  mCtrl.iGetPlayPos(&pos);
  EXPECT_EQ(pos.type, NmMtrlInfo::kLrnPlayPos_BeforeFirst);

  // Even with no setting and no material the machine answers: a forward step gives begin 0 and an
  // end gives kMtrlEnded.
  CPlayCtrlTime bare;  // nothing attached
  bare.iInit();
  SNxtOperTime out;
  EXPECT_EQ(bare.iSeekForward(&out), 0);
  EXPECT_EQ(out.BeginMs, 0);
  EXPECT_EQ(bare.iNextAfterPlayEnded(&out), 0);
  EXPECT_EQ(out.Oper, kMtrlEnded);
}

// Whether a == b compiles for values of A and B.
template <class A, class B, class = void>
struct SComparable : std::false_type {};
// The specialization is chosen only when a == b is well-formed, since void_t otherwise fails
// substitution and the false primary template remains.
template <class A, class B>
struct SComparable<A, B, std::void_t<decltype(std::declval<A>() == std::declval<B>())>> : std::true_type {};

// The two machines name different values alike (a paragraph's end is 4 here and
// 5 for the dialogue machine): their decisions are types of their own, neither
// an int nor each other, and keep the numbers the traces print.
TEST(PlayCtrlDecisions, TheTwoMachinesDecisionsAreTypesOfTheirOwn) {
  using NmPlayCtrl::ENxtOperDilg;
  using NmPlayCtrl::ENxtOperTime;
  using NmPlayCtrl::IPlayCtrlDilg;
  // These hold at compile time, so mixing the two machines' decisions with each other or with int
  // fails to build instead of comparing unlike numbers.
  static_assert(std::is_same_v<decltype(SNxtOperTime::Oper), ENxtOperTime>);
  static_assert(std::is_same_v<decltype(NmPlayCtrl::SNxtOperDilg::Oper), ENxtOperDilg>);
  static_assert(!std::is_convertible_v<ENxtOperTime, int> && !std::is_convertible_v<ENxtOperDilg, int>);
  static_assert(!std::is_convertible_v<int, ENxtOperTime> && !std::is_convertible_v<int, ENxtOperDilg>);
  static_assert(!std::is_assignable_v<ENxtOperTime&, ENxtOperDilg>);
  static_assert(!std::is_assignable_v<ENxtOperDilg&, ENxtOperTime>);
  static_assert(!SComparable<ENxtOperTime, ENxtOperDilg>::value);
  static_assert(!SComparable<ENxtOperTime, int>::value && !SComparable<ENxtOperDilg, int>::value);

  // The numbers are pinned because traces print them; the same name, PrgpEnded, is 4 here and 5
  // for the dialogue machine.
  const std::pair<ENxtOperTime, int> time[] = {
      {IPlayCtrlTime::kNxtOper_None, 0},      {IPlayCtrlTime::kNxtOper_Seek, 1},
      {IPlayCtrlTime::kNxtOper_SetRange, 2},  {IPlayCtrlTime::kNxtOper_Stop, 3},
      {IPlayCtrlTime::kNxtOper_PrgpEnded, 4}, {IPlayCtrlTime::kNxtOper_MtrlEnded, 5}};
  for (const auto& [oper, value] : time) EXPECT_EQ(static_cast<int>(oper), value);
  const std::pair<ENxtOperDilg, int> dilg[] = {
      {IPlayCtrlDilg::kNxtOper_None, 0},     {IPlayCtrlDilg::kNxtOper_Seek, 1},
      {IPlayCtrlDilg::kNxtOper_SetRange, 2}, {IPlayCtrlDilg::kNxtOper_Stop, 3},
      {IPlayCtrlDilg::kNxtOper_NoDilg, 4},   {IPlayCtrlDilg::kNxtOper_PrgpEnded, 5},
      {IPlayCtrlDilg::kNxtOper_MtrlEnded, 6}};
  for (const auto& [oper, value] : dilg) EXPECT_EQ(static_cast<int>(oper), value);
  EXPECT_EQ(testing::PrintToString(IPlayCtrlTime::kNxtOper_PrgpEnded), "4");
  EXPECT_EQ(testing::PrintToString(IPlayCtrlDilg::kNxtOper_PrgpEnded), "5");
}

}  // namespace

// A sound file shorter than the paragraphs: stepping to a paragraph that
// begins after the sound's end seeks to the end, never past it.
TEST(PlayCtrlTimeShortSound, ParagraphStepsStayInsideTheSound) {
  // Paragraphs as in the fixture, but the sound ends at 14321, inside the second paragraph.
  CFakeMtrl mtrl = ThreeParagraphs();
  mtrl.durMs = 14321;
  NmSettingPlayCtrl::CSettingPlayCtrlTime setting;
  CPlayCtrlTime ctrl;
  ctrl.iSetSetting(&setting);
  ctrl.iAttachMtrl(&mtrl);
  ctrl.iInit();
  SNxtOperTime out;
  // From the start, the step reaches paragraph 1 at 10000, with its end clipped from 20000 to
  // 14321.
  ASSERT_EQ(ctrl.iFwdPrgp(&out), 0);
  EXPECT_EQ(out.BeginMs, 10000);
  EXPECT_EQ(out.EndMs, 14321);
  // Paragraph 2 begins at 20000, beyond the sound, so the seek lands on 14321 as both begin and
  // end.
  ASSERT_EQ(ctrl.iFwdPrgp(&out), 0);
  EXPECT_EQ(out.Oper, kSeek);
  EXPECT_EQ(out.BeginMs, 14321);
  EXPECT_EQ(out.EndMs, 14321);
  EXPECT_EQ(ctrl.iGetCurPosMs(), 14321);
  EXPECT_EQ(ctrl.iFwdPrgp(&out), -1);  // the last paragraph
  // The controller now counts itself in paragraph 2, so the backward step returns to paragraph 1
  // at 10000.
  ASSERT_EQ(ctrl.iBwdPrgp(&out), 0);
  EXPECT_EQ(out.BeginMs, 10000);
  EXPECT_EQ(out.EndMs, 14321);
}
