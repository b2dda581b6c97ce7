// The editors' actions on a real material through the modification part, each
// checked with undo and redo; the time boxes' arithmetic.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "modify/calc/CModiDilgEdit.h"
#include "modify/calc/CModiPrgpEdit.h"
#include "modify/calc/CModifyPosTime.h"

using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using NmPlayMtrlModi::NmChpt::CModiPrgpEdit;
using NmPlayMtrlModi::NmComm::CModifyPosTime;
using NmPlayMtrlModi::NmDilg::CModiDilgEdit;

namespace {

// A material of count dialogues (dialogue i from 1000 + 1000 i to 1600 + 1000 i)
// in prgpCount paragraphs, the audio 1000 + 1000 count ms long, open in a
// facade.
class CMtrl {
 public:
  // ok turns false if the material file cannot be made or loaded, or its audio length cannot be
  // set; each test asserts it first.
  CMtrl(int count, int prgpCount) : mtrl(NmMtrlInfo::CreateMtrlInfo()) {
    const QString path = NmTestMtrl::MakeTextMtrl(dir.path(), "m", count, prgpCount);
    ok = !path.isEmpty() && mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) == 0;
    // For count 4 the audio is 5000 ms, the bound the typed-time and shift tests run into.
    if (ok) ok = fixed().SetAudioDurMs(1000 + 1000 * count) == 0;
  }
  NmMtrlInfo::IMtrlInfoFixed& fixed() { return *mtrl->GetFixed(); }
  NmMtrlInfo::IMtrlInfoModify& modify() { return *mtrl->GetModify(); }
  std::pair<int, int> Dilg(int i) { return {fixed().getDilgBeginMs(i), fixed().getDilgEndMs(i)}; }
  // Returns only the success of Undo; the outputs it fills are ignored here.
  bool Undo() {
    bool more = false;
    int ms = -1;
    return modify().Undo(&more, &ms) == 0;
  }
  bool Redo() {
    bool more = false;
    int ms = -1;
    return modify().Redo(&more, &ms) == 0;
  }
  // One time per boundary between paragraphs: 4 paragraphs give 3 delimiter times.
  std::vector<int> Dlmts() {
    std::vector<int> out;
    for (int p = 0; p + 1 < fixed().GetPrgpCount(); ++p)
      out.push_back(CModiPrgpEdit::DlmtMs(p, fixed(), modify()));
    return out;
  }

  // Declared before mtrl, so the directory exists while the constructor writes into it and is
  // removed only after the facade is destroyed.
  QTemporaryDir dir;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl;
  bool ok = false;
};

// Type 0 is a dialogue, 1 a marked range and 2 a time position, as the cases below use them.
SActvModiDilgPos Pos(int type, int index, int b, int e) {
  SActvModiDilgPos p;
  p.type = type;
  p.dilgIndx = index;
  p.beginMs = b;
  p.endMs = e;
  return p;
}

// Type 0 is no delimiter, 1 an existing delimiter and 2 a time for a new one, as the cases below
// use them.
SActvPrgpDlmt Dlmt(int type, int index, int ms) {
  SActvPrgpDlmt d;
  d.type = type;
  d.prgpIndx = index;
  d.ms = ms;
  return d;
}

TEST(ModifyPosTime, FieldsAndCarry) {
  // 3 h 12 min 59 s 950 ms is 11579950 ms; a negative time is taken as 0.
  const CModifyPosTime::SFields f = CModifyPosTime::FieldsOf(3 * 3600000 + 12 * 60000 + 59 * 1000 + 950);
  EXPECT_EQ(f.hour, 3);
  EXPECT_EQ(f.minute, 12);
  EXPECT_EQ(f.second, 59);
  EXPECT_EQ(f.miniSec, 950);
  EXPECT_EQ(CModifyPosTime::FieldsOf(-20).miniSec, 0);

  using C = CModifyPosTime;
  struct SCase {
    int cur, field, v, max;
    C::EUserResult result;
    int newMs;
    bool normalise;
  };
  const int big = 10 * 3600000;
  // 779950 ms is 12:59,950: setting the milliseconds to 1000 carries into 13:00,000 and asks for
  // normalising. Setting seconds from 1 to 7 keeps the 500 ms (7500) with no carry. Setting them
  // to the value they have is unchanged. A result equal to the maximum is refused while one below
  // it is taken, and a refusal returns the old 1500.
  const SCase cases[] = {
      {779950, C::kMiniSec, 1000, big, C::kUser_Changed, 780000, true},  // 12:59,950 -> 13:00,000
      {60000, C::kSecond, -1, big, C::kUser_Changed, 59000, true},       // 1:00 -> 0:59
      {59000, C::kSecond, 60, big, C::kUser_Changed, 60000, true},
      {3540000, C::kMinute, 60, big, C::kUser_Changed, 3600000, true},  // 59:00 -> 1:00:00
      {30, C::kMiniSec, -50, big, C::kUser_Changed, 0, true},           // never below 0
      {0, C::kSecond, -1, big, C::kUser_Changed, 0, true},
      {1500, C::kSecond, 7, big, C::kUser_Changed, 7500, false},
      {1500, C::kSecond, 1, big, C::kUser_Unchanged, 0, false},
      {1500, C::kSecond, 9, 9500, C::kUser_Refused, 1500, false},  // the maximum itself is refused
      {1500, C::kSecond, 9, 9501, C::kUser_Changed, 9500, false},
      {1500, C::kHour, 1, 60000, C::kUser_Refused, 1500, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cur << " field " << c.field << " <- " << c.v);
    const C::SUserChange r = C::UserChange(c.cur, c.field, c.v, c.max);
    EXPECT_EQ(r.result, c.result);
    // An unchanged result carries no meaningful time, so only the other results are compared.
    if (c.result != C::kUser_Unchanged) {
      EXPECT_EQ(r.newMs, c.newMs);
    }
    EXPECT_EQ(r.normalise, c.normalise);
  }
}

TEST(ModiDilgEdit, PlayRangesAndSeekTargets) {
  const SActvModiDilgPos sel = Pos(0, 3, 4000, 4600);
  struct SCase {
    int id, from, to;
  };
  // Button ids on a 4000–4600 dialogue: 0 the dialogue, 1 from its end to the material's end (-1),
  // 2 the 500 ms before it, 3 the 500 ms after it, 4 its first 500 ms, 5 its last 500 ms.
  const SCase cases[] = {{0, 4000, 4600}, {1, 4600, -1},   {2, 3500, 4000},
                         {3, 4600, 5100}, {4, 4000, 4500}, {5, 4100, 4600}};
  for (const SCase& c : cases) {
    int from = 0, to = 0;
    ASSERT_TRUE(CModiDilgEdit::PlayRange(sel, c.id, &from, &to));
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
    // A marked range is accepted for every id; its times are not checked.
    ASSERT_TRUE(CModiDilgEdit::PlayRange(Pos(1, 3, 4000, 4600), c.id, &from, &to));
  }
  int from = 0, to = 0;
  // A bare time position has nothing to play for id 0.
  EXPECT_FALSE(CModiDilgEdit::PlayRange(Pos(2, 3, 4800, 4800), 0, &from, &to));

  CMtrl m(10, 1);
  ASSERT_TRUE(m.ok);
  struct SSeek {
    SActvModiDilgPos from;
    int id, to;
  };
  // Ids as the cases show: 2 previous, 3 next, 0 first, 1 last. Time 6800 lies between dialogue 5
  // (6000–6600) and dialogue 6, so previous gives 5 and next gives 6. Next from the last dialogue
  // and previous from the first stay put.
  const SSeek seeks[] = {
      {Pos(0, 5, 6000, 6600), 2, 4},  // previous of a dialogue: the one before it
      {Pos(2, 5, 6800, 6800), 2, 5},  // previous of a time: the dialogue before it
      {Pos(2, -1, 300, 300), 2, 0},   // before the first: the first
      {Pos(2, 5, 6800, 6800), 3, 6}, {Pos(0, 9, 10000, 10600), 3, 9}, {Pos(0, 0, 1000, 1600), 2, 0},
      {Pos(0, 4, 5000, 5600), 0, 0}, {Pos(0, 4, 5000, 5600), 1, 9},
  };
  // Every target is returned as a dialogue selection carrying that dialogue's begin from the
  // material.
  for (const SSeek& s : seeks) {
    const SActvModiDilgPos p = CModiDilgEdit::SeekTarget(s.from, s.id, m.fixed());
    EXPECT_EQ(p.type, 0);
    EXPECT_EQ(p.dilgIndx, s.to);
    EXPECT_EQ(p.beginMs, m.Dilg(s.to).first);
  }
}

TEST(ModiDilgEdit, CorrectionsGoThroughTheModificationPart) {
  CMtrl m(6, 1);
  ASSERT_TRUE(m.ok);
  bool changed = false;
  // Begin + 500 twice on a 600 ms dialogue: the second passes the end, so the
  // two are exchanged.
  SActvModiDilgPos p = Pos(0, 2, 3000, 3600);
  p = CModiDilgEdit::ApplyCorrection(p, CModiDilgEdit::kChange_BeginIncr, m.fixed(), m.modify(), &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(m.Dilg(2), std::make_pair(3500, 3600));
  p = CModiDilgEdit::ApplyCorrection(p, CModiDilgEdit::kChange_BeginIncr, m.fixed(), m.modify(), &changed);
  // The exchange turns the old end 3600 into the begin and the moved 4000 into the end, and the
  // returned selection follows.
  EXPECT_EQ(m.Dilg(2), std::make_pair(3600, 4000));
  EXPECT_EQ(p.beginMs, 3600);
  EXPECT_EQ(p.endMs, 4000);
  // No bound: the first dialogue's begin may go below 0.
  CModiDilgEdit::ApplyCorrection(Pos(0, 0, 1000, 1600), CModiDilgEdit::kChange_BeginDecr, m.fixed(),
                                 m.modify(), &changed);
  // The return value is ignored, so each call is given the dialogue's current times by hand: 1000,
  // then 500, then 0, ending at -500.
  CModiDilgEdit::ApplyCorrection(Pos(0, 0, 500, 1600), CModiDilgEdit::kChange_BeginDecr, m.fixed(),
                                 m.modify(), &changed);
  CModiDilgEdit::ApplyCorrection(Pos(0, 0, 0, 1600), CModiDilgEdit::kChange_BeginDecr, m.fixed(), m.modify(),
                                 &changed);
  EXPECT_EQ(m.Dilg(0).first, -500);
  // One undo step per dialogue: repeated changes of one dialogue merge.
  ASSERT_TRUE(m.Undo());
  // One undo takes the first dialogue back over all three decrements; the next restores both begin
  // changes of dialogue 2.
  EXPECT_EQ(m.Dilg(0).first, 1000);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(2), std::make_pair(3000, 3600));
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(2), std::make_pair(3600, 4000));

  // A marked range only takes the times; a time position nothing.
  const SActvModiDilgPos sel = CModiDilgEdit::ApplyCorrection(
      Pos(1, 5, 6700, 6900), CModiDilgEdit::kChange_EndIncr, m.fixed(), m.modify(), &changed);
  EXPECT_FALSE(changed);
  // 6900 + 500: the range moves while the material stays unchanged.
  EXPECT_EQ(sel.endMs, 7400);
  const SActvModiDilgPos time = CModiDilgEdit::ApplyCorrection(
      Pos(2, 5, 6700, 6700), CModiDilgEdit::kChange_EndIncr, m.fixed(), m.modify(), &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(time.endMs, 6700);
}

TEST(ModiDilgEdit, AddOverAMarkedRangeAndDelete) {
  CMtrl m(4, 1);  // dialogues at 1000, 2000, 3000, 4000; audio 5000 ms
  ASSERT_TRUE(m.ok);
  struct SCase {
    int begin, end, index;
  };
  // Dialogues lie at 2000–2600 and 3000–3600, so the 2500–2900 range has its middle, 2700, in the
  // gap and is placed as index 2. The middle of 2900–3400 is 3150, inside dialogue 2.
  const SCase cases[] = {
      {100, 700, 0},     // before the first
      {4650, 4950, 4},   // after the last: the count
      {2650, 2950, 2},   // in the gap after dialogue 1
      {2500, 2900, 2},   // overlaps dialogue 1, but its middle lies in the gap
      {2900, 3400, -1},  // middle inside dialogue 2
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.begin);
    EXPECT_EQ(CModiDilgEdit::InsertIndexFor(Pos(1, 1, c.begin, c.end), m.fixed()), c.index);
  }
  SActvModiDilgPos out;
  // Both refusals leave the count at 4: a middle inside a dialogue, and a selection that is
  // already a dialogue.
  EXPECT_FALSE(CModiDilgEdit::AddSel(Pos(1, 2, 2900, 3400), m.fixed(), m.modify(), &out));
  EXPECT_FALSE(CModiDilgEdit::AddSel(Pos(0, 2, 3000, 3600), m.fixed(), m.modify(), &out));
  EXPECT_EQ(m.fixed().GetDilgCount(), 4);

  ASSERT_TRUE(CModiDilgEdit::AddSel(Pos(1, 1, 2650, 2950), m.fixed(), m.modify(), &out));
  EXPECT_EQ(m.fixed().GetDilgCount(), 5);
  EXPECT_EQ(out.type, 0);
  EXPECT_EQ(out.dilgIndx, 2);
  EXPECT_EQ(m.Dilg(2), std::make_pair(2650, 2950));
  // Inserting in front moves the 2650 dialogue to index 3, the index the deletion below uses.
  ASSERT_TRUE(CModiDilgEdit::AddSel(Pos(1, -1, 100, 700), m.fixed(), m.modify(), &out));
  EXPECT_EQ(out.dilgIndx, 0);
  EXPECT_EQ(m.Dilg(0), std::make_pair(100, 700));

  ASSERT_TRUE(CModiDilgEdit::DelSel(Pos(0, 3, 2650, 2950), m.fixed(), m.modify(), &out));
  EXPECT_EQ(m.fixed().GetDilgCount(), 5);
  EXPECT_EQ(out.type, 2);
  // After the deletion the selection becomes a time position at the middle of the removed
  // dialogue, (2650 + 2950) / 2, with index 2.
  EXPECT_EQ(out.beginMs, 2800);
  EXPECT_EQ(out.dilgIndx, 2);
  // A time position cannot be deleted.
  EXPECT_FALSE(CModiDilgEdit::DelSel(out, m.fixed(), m.modify(), &out));

  // Undos come back in reverse order: the deletion, the insertion in front, then the insertion in
  // the gap.
  ASSERT_TRUE(m.Undo());  // the deletion
  EXPECT_EQ(m.Dilg(3), std::make_pair(2650, 2950));
  ASSERT_TRUE(m.Undo());
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.fixed().GetDilgCount(), 4);
  EXPECT_EQ(m.Dilg(2), std::make_pair(3000, 3600));
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(2), std::make_pair(2650, 2950));
}

TEST(ModiDilgEdit, TypedTimesAndTheirRefusals) {
  CMtrl m(4, 1);  // audio 5000 ms
  ASSERT_TRUE(m.ok);
  const int len = m.fixed().GetAudioDurMs();
  bool changed = false;
  // Keeping the length, a begin that would push the end to the material's end
  // is refused with error 1 and changes nothing.
  EXPECT_EQ(CModiDilgEdit::TypedBegin(3, 4400, true, len, m.fixed(), m.modify(), &changed), 1);
  EXPECT_FALSE(changed);
  EXPECT_EQ(m.Dilg(3), std::make_pair(4000, 4600));
  EXPECT_EQ(CModiDilgEdit::TypedBegin(3, 4300, true, len, m.fixed(), m.modify(), &changed), -1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(m.Dilg(3), std::make_pair(4300, 4900));
  // Keeping the length, an end that would pull the begin below 0: error 2.
  EXPECT_EQ(CModiDilgEdit::TypedEnd(0, 400, true, m.fixed(), m.modify(), &changed), 2);
  EXPECT_EQ(m.Dilg(0), std::make_pair(1000, 1600));
  EXPECT_EQ(CModiDilgEdit::TypedEnd(0, 1900, false, m.fixed(), m.modify(), &changed), -1);
  EXPECT_EQ(m.Dilg(0), std::make_pair(1000, 1900));
  // Not a dialogue: ignored.
  EXPECT_EQ(CModiDilgEdit::TypedBegin(4, 100, false, len, m.fixed(), m.modify(), &changed), -1);
  EXPECT_FALSE(changed);
  // Each accepted typed time is its own undo step: dialogue 0 first, then dialogue 3.
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(0), std::make_pair(1000, 1600));
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(3), std::make_pair(4000, 4600));
}

TEST(ModiDilgEdit, BatchShift) {
  CMtrl m(6, 1);  // dialogues at 1000 ... 6000; audio 7000 ms
  ASSERT_TRUE(m.ok);
  const int len = m.fixed().GetAudioDurMs();
  // Dialogue 5 ends at 6600: a shift of 400 or more reaches the end.
  EXPECT_EQ(CModiDilgEdit::GroupShift(2, 5, 3400, len, m.fixed(), m.modify()), 1);
  EXPECT_EQ(m.Dilg(2).first, 3000);
  EXPECT_EQ(CModiDilgEdit::GroupShift(2, 5, 3399, len, m.fixed(), m.modify()), 0);
  EXPECT_EQ(m.Dilg(2).first, 3399);
  EXPECT_EQ(m.Dilg(5), std::make_pair(6399, 6999));
  EXPECT_EQ(m.Dilg(1).first, 2000);
  // To above the last is the last; a reversed range shifts nothing.
  EXPECT_EQ(CModiDilgEdit::GroupShift(0, 9999, 700, len, m.fixed(), m.modify()), 0);
  EXPECT_EQ(m.Dilg(0).first, 700);
  EXPECT_EQ(m.Dilg(5).first, 6099);
  EXPECT_EQ(CModiDilgEdit::GroupShift(3, 1, 0, len, m.fixed(), m.modify()), -1);
  // Two undos for the two accepted shifts; the refused and empty calls add none.
  ASSERT_TRUE(m.Undo());
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(2).first, 3000);
  EXPECT_EQ(m.Dilg(5).first, 6000);
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dilg(5).first, 6399);
}

TEST(ModiPrgpEdit, PlayAndSeek) {
  int from = 0, to = 0;
  // Play10s spans 10 s on each side of 4000, with the start clamped to 0.
  ASSERT_TRUE(CModiPrgpEdit::PlayRange(Dlmt(1, 0, 4000), CModiPrgpEdit::kBttn_Play10s, &from, &to));
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 14000);
  ASSERT_TRUE(CModiPrgpEdit::PlayRange(Dlmt(2, 0, 4000), CModiPrgpEdit::kBttn_Play2s, &from, &to));
  EXPECT_EQ(from, 2000);
  ASSERT_TRUE(CModiPrgpEdit::PlayRange(Dlmt(1, 0, 4000), CModiPrgpEdit::kBttn_Play2End, &from, &to));
  EXPECT_EQ(to, -1);
  EXPECT_FALSE(CModiPrgpEdit::PlayRange(Dlmt(0, -1, 4000), CModiPrgpEdit::kBttn_Play2s, &from, &to));

  struct SCase {
    SActvPrgpDlmt d;
    int id, count, target;
  };
  // With 5 paragraphs (delimiters 0–3) every target stays within 0–3; a single paragraph has no
  // delimiter and gives -1.
  const SCase cases[] = {
      {Dlmt(1, 2, 0), 6, 5, 0}, {Dlmt(1, 2, 0), 7, 5, 3},  {Dlmt(1, 2, 0), 8, 5, 1},
      {Dlmt(1, 0, 0), 8, 5, 0}, {Dlmt(1, 3, 0), 9, 5, 3},  {Dlmt(0, -1, 0), 9, 5, 0},
      {Dlmt(2, 1, 0), 9, 5, 2}, {Dlmt(1, 0, 0), 9, 1, -1},
  };
  for (const SCase& c : cases) EXPECT_EQ(CModiPrgpEdit::SeekTarget(c.d, c.id, c.count), c.target);
}

TEST(ModiPrgpEdit, MoveAddDeleteMergeWithUndo) {
  CMtrl m(12, 4);
  ASSERT_TRUE(m.ok);
  const std::vector<int> start = m.Dlmts();
  ASSERT_EQ(start.size(), 3u);
  bool changed = false;

  // An existing delimiter moves through the modification part; two steps of
  // one delimiter are one undo step.
  SActvPrgpDlmt d = CModiPrgpEdit::DlmtOf(1, m.fixed(), m.modify());
  // Two steps of -1 move the delimiter 1000 ms in all, 500 ms each, and merge into one undo step.
  d = CModiPrgpEdit::Move(d, -1, m.fixed(), m.modify(), &changed);
  d = CModiPrgpEdit::Move(d, -1, m.fixed(), m.modify(), &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(d.ms, start[1] - 1000);
  EXPECT_EQ(m.Dlmts()[1], start[1] - 1000);
  // The material's end is no delimiter: PrgpDlmtAt gives none there and
  // nothing moves.
  int lastBegin = 0, lastEnd = 0;
  m.fixed().GetPrgpTimeRange(3, &lastBegin, &lastEnd);
  // At the last paragraph's end the lookup yields type 0, and moving it, or a delimiter forged at
  // that time, changes nothing.
  const SActvPrgpDlmt atEnd = CModiPrgpEdit::NoNewAt(lastEnd, m.fixed());
  EXPECT_EQ(atEnd.type, 0);
  CModiPrgpEdit::Move(atEnd, 1, m.fixed(), m.modify(), &changed);
  EXPECT_FALSE(changed);
  CModiPrgpEdit::Move(Dlmt(1, 3, lastEnd), 1, m.fixed(), m.modify(), &changed);
  EXPECT_FALSE(changed);
  m.fixed().GetPrgpTimeRange(3, &lastBegin, &lastEnd);
  EXPECT_EQ(lastEnd, m.fixed().GetAudioDurMs());
  // A new-delimiter time moves in the record only.
  const SActvPrgpDlmt moved = CModiPrgpEdit::Move(Dlmt(2, 0, 2800), 1, m.fixed(), m.modify(), &changed);
  EXPECT_FALSE(changed);
  // 2800 + 500: only the returned time moves.
  EXPECT_EQ(moved.ms, 3300);

  // Add at 2800 (inside paragraph 0): a new delimiter there, selected.
  SActvPrgpDlmt out;
  // The new delimiter splits paragraph 0 and is returned as delimiter 0 at 2800.
  ASSERT_TRUE(CModiPrgpEdit::Add(Dlmt(2, -1, 2800), m.fixed(), m.modify(), &out));
  EXPECT_EQ(m.fixed().GetPrgpCount(), 5);
  EXPECT_EQ(out.type, 1);
  EXPECT_EQ(out.prgpIndx, 0);
  EXPECT_EQ(out.ms, 2800);
  // A negative time is refused.
  EXPECT_FALSE(CModiPrgpEdit::Add(Dlmt(2, -1, -1), m.fixed(), m.modify(), &out));
  // Delete it again: nothing at its old time is selected.
  ASSERT_TRUE(CModiPrgpEdit::Del(out, m.fixed(), m.modify(), &out));
  EXPECT_EQ(m.fixed().GetPrgpCount(), 4);
  EXPECT_EQ(out.type, 0);
  EXPECT_FALSE(CModiPrgpEdit::Del(Dlmt(2, 0, 2800), m.fixed(), m.modify(), &out));
  // Merge rows 3 and 1 (any order).
  EXPECT_FALSE(CModiPrgpEdit::Merge(2, 2, m.fixed(), m.modify()));
  ASSERT_TRUE(CModiPrgpEdit::Merge(3, 1, m.fixed(), m.modify()));
  EXPECT_EQ(m.fixed().GetPrgpCount(), 2);

  // One undo each for the merge, the deletion, the addition and the merged move.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dlmts(), start);
  ASSERT_TRUE(m.Redo());
  EXPECT_EQ(m.Dlmts()[1], start[1] - 1000);
}

TEST(ModiPrgpEdit, ListRows) {
  CMtrl m(12, 3);
  ASSERT_TRUE(m.ok);
  const auto rows = CModiPrgpEdit::Rows(m.fixed());
  ASSERT_EQ(rows.size(), 3u);
  // Rows start at 0 and adjoin: each row begins where the one before it ends.
  EXPECT_EQ(rows[0].beginMs, 0);
  EXPECT_EQ(rows[0].endMs, rows[1].beginMs);
  // Delimiter k ends row k, so it selects row k + 1; a time inside row 1 selects row 1, and no
  // delimiter selects row 0.
  EXPECT_EQ(CModiPrgpEdit::RowOf(Dlmt(1, 0, rows[0].endMs), m.fixed()), 1);
  EXPECT_EQ(CModiPrgpEdit::RowOf(Dlmt(1, 1, rows[1].endMs), m.fixed()), 2);
  EXPECT_EQ(CModiPrgpEdit::RowOf(Dlmt(2, 0, rows[1].beginMs + 10), m.fixed()), 1);
  EXPECT_EQ(CModiPrgpEdit::RowOf(Dlmt(0, -1, 0), m.fixed()), 0);
  // Row 0 has no delimiter before it; row 2's is delimiter 1 at row 1's end.
  const SActvPrgpDlmt first = CModiPrgpEdit::DlmtOfRow(0, m.fixed(), m.modify());
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(first.ms, 0);
  const SActvPrgpDlmt second = CModiPrgpEdit::DlmtOfRow(2, m.fixed(), m.modify());
  EXPECT_EQ(second.type, 1);
  EXPECT_EQ(second.prgpIndx, 1);
  EXPECT_EQ(second.ms, rows[1].endMs);
}

}  // namespace
