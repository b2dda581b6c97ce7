/*
 * Turns the dialogue timing editor's button and box actions into positions and material changes.
 * Selection records drive the play ranges, seek targets and 500 ms corrections; a record is an
 * existing dialogue, a marked new range or a time position. Changes are written through the
 * modification interface, after which times are re-read or the position is re-located in the
 * changed material. Adding finds the insert index from the range's middle before inserting, and
 * deleting reads the dialogue's middle before removing it.
 */
#include "modify/calc/CModiDilgEdit.h"

#include <utility>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"

namespace NmPlayMtrlModi::NmDilg {

using namespace NmGlblDef::NmModiDilg;

bool CModiDilgEdit::PlayRange(const SActvModiDilgPos& pos, int id, int* from, int* to) {
  // Only dialogue and marked-range selections have a begin and end to play around. A time position
  // answers false and leaves from and to untouched.
  if (pos.type != ModiDilgExist && pos.type != ModiDilgNew) return false;
  const int b = pos.beginMs;
  const int e = pos.endMs;
  switch (id) {
    case kPlay_Sel:
      *from = b, *to = e;
      return true;
    case kPlay_ToEnd:
      *from = e, *to = -1;
      return true;
    case kPlay_Before500:
      *from = b - kStepMs, *to = b;
      return true;
    case kPlay_After500:
      *from = e, *to = e + kStepMs;
      return true;
    case kPlay_First500:
      *from = b, *to = b + kStepMs;
      return true;
    case kPlay_Last500:
      *from = e - kStepMs, *to = e;
      return true;
    default:
      return false;
  }
}

SActvModiDilgPos CModiDilgEdit::SeekTarget(const SActvModiDilgPos& pos, int id,
                                           const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  int target = 0;
  switch (id) {
    case kSeek_First:
      target = 0;
      break;
    case kSeek_Last:
      target = fixed.GetDilgCount() - 1;
      break;
    case kSeek_Prev:
      // An existing dialogue steps to its predecessor; for any other place, dilgIndx itself is the
      // target.
      target = pos.type == ModiDilgExist ? pos.dilgIndx - 1 : pos.dilgIndx;
      break;
    // The default also serves kSeek_Next and any unknown id.
    default:
      target = pos.dilgIndx + 1;
      break;
  }
  return ActvModiDilgPosOfDilg(target, fixed);
}

void CModiDilgEdit::Corrected(const SActvModiDilgPos& pos, int id, int* beginMs, int* endMs) {
  int b = pos.beginMs;
  int e = pos.endMs;
  switch (id) {
    case kChange_BeginDecr:
      b -= kStepMs;
      break;
    case kChange_BeginIncr:
      b += kStepMs;
      break;
    case kChange_EndDecr:
      e -= kStepMs;
      break;
    case kChange_EndIncr:
      e += kStepMs;
      break;
    default:
      break;
  }
  // Example: begin 1000, end 1200 and kChange_BeginIncr give b = 1500, above e, so the answer is
  // 1200 to 1500. An unknown id leaves both times as they were.
  if (e < b) std::swap(b, e);
  *beginMs = b;
  *endMs = e;
}

SActvModiDilgPos CModiDilgEdit::ApplyCorrection(const SActvModiDilgPos& pos, int id,
                                                const NmMtrlInfo::IMtrlInfoFixed& fixed,
                                                NmMtrlInfo::IMtrlInfoModify& modify, bool* changed) {
  *changed = false;
  if (pos.type == ModiDilgTimePos) return pos;
  SActvModiDilgPos out = pos;
  Corrected(pos, id, &out.beginMs, &out.endMs);
  if (pos.type == ModiDilgExist) {
    // An index outside the material answers pos unchanged, with *changed still false.
    if (pos.dilgIndx < 0 || pos.dilgIndx >= fixed.GetDilgCount()) return pos;
    modify.setDilgBeginMs(pos.dilgIndx, out.beginMs);
    modify.setDilgEndMs(pos.dilgIndx, out.endMs);
    // The times are re-read after the two setters so the answer holds what the material now stores
    // for that dialogue.
    out.beginMs = fixed.getDilgBeginMs(pos.dilgIndx);
    out.endMs = fixed.getDilgEndMs(pos.dilgIndx);
    *changed = true;
  }
  return out;
}

int CModiDilgEdit::InsertIndexFor(const SActvModiDilgPos& pos, const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  if (pos.type != ModiDilgNew) return -1;
  // The middle of the range decides the gap: 3000 to 4000 gives 3500. pos.dilgIndx is passed as
  // the starting dialogue for the lookup.
  const int m = (pos.beginMs + pos.endMs) / 2;
  const NmMtrlInfo::SLrnPlayPos at = NmMtrlInfo::LocatePlayPos(m, fixed, pos.dilgIndx);
  switch (at.type) {
    case NmMtrlInfo::kLrnPlayPos_BeforeFirst:
      return 0;
    case NmMtrlInfo::kLrnPlayPos_AfterLast:
      return fixed.GetDilgCount();
    case NmMtrlInfo::kLrnPlayPos_AfterDilg:
      return at.index + 1;
    // Any other location, such as a middle inside a dialogue, gives -1, and AddSel then changes
    // nothing.
    default:
      return -1;
  }
}

bool CModiDilgEdit::AddSel(const SActvModiDilgPos& pos, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                           NmMtrlInfo::IMtrlInfoModify& modify, SActvModiDilgPos* newPos) {
  const int index = InsertIndexFor(pos, fixed);
  if (index < 0) return false;
  // m comes from the marked range. The new position is located at m with the insert index as hint,
  // so it lands on the dialogue just inserted.
  const int m = (pos.beginMs + pos.endMs) / 2;
  modify.BeginCommand();
  modify.InsertDialogue(index, pos.beginMs, pos.endMs);
  modify.EndCommand();
  *newPos = ActvModiDilgPosAt(m, fixed, index);
  return true;
}

bool CModiDilgEdit::DelSel(const SActvModiDilgPos& pos, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                           NmMtrlInfo::IMtrlInfoModify& modify, SActvModiDilgPos* newPos) {
  if (pos.type != ModiDilgExist || pos.dilgIndx < 0 || pos.dilgIndx >= fixed.GetDilgCount()) return false;
  // The middle is read before DelDialogue, because afterwards dilgIndx names the following
  // dialogue. The dialogue before the deleted one is passed as the hint.
  const int m = (fixed.getDilgBeginMs(pos.dilgIndx) + fixed.getDilgEndMs(pos.dilgIndx)) / 2;
  modify.DelDialogue(pos.dilgIndx);
  *newPos = ActvModiDilgPosAt(m, fixed, pos.dilgIndx - 1);
  return true;
}

CModiDilgEdit::SSelBttns CModiDilgEdit::SelBttns(int type) {
  SSelBttns b;
  // An existing dialogue enables everything but add. A marked range enables range play, correction
  // and add. A time position enables nothing.
  b.rangePlay = b.correct = type == ModiDilgExist || type == ModiDilgNew;
  b.curTime = b.del = type == ModiDilgExist;
  b.add = type == ModiDilgNew;
  return b;
}

int CModiDilgEdit::TypedBegin(int a, int typedMs, bool keepLength, int lengthMs,
                              const NmMtrlInfo::IMtrlInfoFixed& fixed, NmMtrlInfo::IMtrlInfoModify& modify,
                              bool* changed) {
  *changed = false;
  if (a < 0 || a >= fixed.GetDilgCount()) return -1;
  if (keepLength) {
    // The dialogue's current length is kept: 1000 to 3000 with 5000 typed gives newEnd 7000. With
    // lengthMs 6000 the answer is 1 and neither time is set.
    const int newEnd = typedMs + (fixed.getDilgEndMs(a) - fixed.getDilgBeginMs(a));
    if (newEnd >= lengthMs) return 1;
    // When both times move, the end is set before the begin.
    modify.setDilgEndMs(a, newEnd);
  }
  modify.setDilgBeginMs(a, typedMs);
  *changed = true;
  // -1 means success here as well as an ignored index; only *changed tells them apart.
  return -1;
}

int CModiDilgEdit::TypedEnd(int a, int typedMs, bool keepLength, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                            NmMtrlInfo::IMtrlInfoModify& modify, bool* changed) {
  *changed = false;
  if (a < 0 || a >= fixed.GetDilgCount()) return -1;
  if (keepLength) {
    // Example: 1000 to 3000 with 1500 typed gives newBegin -500, so 2 is answered and nothing is
    // set.
    const int newBegin = typedMs - (fixed.getDilgEndMs(a) - fixed.getDilgBeginMs(a));
    if (newBegin < 0) return 2;
    // When both times move, the begin is set before the end.
    modify.setDilgBeginMs(a, newBegin);
  }
  modify.setDilgEndMs(a, typedMs);
  *changed = true;
  return -1;
}

int CModiDilgEdit::GroupShift(int from, int to, int typedMs, int lengthMs,
                              const NmMtrlInfo::IMtrlInfoFixed& fixed, NmMtrlInfo::IMtrlInfoModify& modify) {
  // d is the last dialogue index. It is -1 for a material without dialogues, so every from is then
  // rejected.
  const int d = fixed.GetDilgCount() - 1;
  if (to > d) to = d;
  if (from < 0 || from > d || to < from) return -1;
  // Example: from begins at 10000 and 12000 is typed, so diff is 2000. If to ends at 58500 and
  // lengthMs is 60000, then 60500 is not below the length, so 1 is answered and nothing is
  // shifted.
  const int diff = typedMs - fixed.getDilgBeginMs(from);
  if (diff + fixed.getDilgEndMs(to) >= lengthMs) return 1;
  modify.AdjustGroupTime(from, to, diff);
  return 0;
}

}  // namespace NmPlayMtrlModi::NmDilg
