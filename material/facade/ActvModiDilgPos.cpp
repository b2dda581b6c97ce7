/*
 * Turns a time or a dialogue index into the selection record of the dialogue timing editor. Times
 * go through the play-position locator, and a dialogue's begin and end come from the fixed part.
 */
#include "material/facade/ActvModiDilgPos.h"

#include "material/facade/LrnPlayPos.h"

namespace NmGlblDef {
namespace NmModiDilg {

namespace {

SActvModiDilgPos Make(int type, int dilgIndx, int beginMs, int endMs) {
  SActvModiDilgPos pos;
  pos.type = type;
  pos.dilgIndx = dilgIndx;
  pos.beginMs = beginMs;
  pos.endMs = endMs;
  return pos;
}

}  // namespace

// Only a time inside a dialogue (ends included) selects that dialogue with its own times. Every
// other case is a time point whose begin and end are both ms.
SActvModiDilgPos ActvModiDilgPosAt(int ms, const NmMtrlInfo::IMtrlInfoFixed& fixed, int hint) {
  const NmMtrlInfo::SLrnPlayPos at = NmMtrlInfo::LocatePlayPos(ms, fixed, hint);
  switch (at.type) {
    case NmMtrlInfo::kLrnPlayPos_InDilg:
      return Make(ModiDilgExist, at.index, fixed.getDilgBeginMs(at.index), fixed.getDilgEndMs(at.index));
    // After the last dialogue the locator's index is the last dialogue, so both gap cases record
    // the dialogue just before the time.
    case NmMtrlInfo::kLrnPlayPos_AfterLast:
    case NmMtrlInfo::kLrnPlayPos_AfterDilg:
      return Make(ModiDilgTimePos, at.index, ms, ms);
    default:
      break;
  }
  // Before the first dialogue (or none at all): no dialogue lies before it.
  return Make(ModiDilgTimePos, -1, ms, ms);
}

// i is clamped to the upper bound first, then to 0. With 5 dialogues, i = 9 gives 4 and i = -2
// gives 0.
SActvModiDilgPos ActvModiDilgPosOfDilg(int i, const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  const int count = fixed.GetDilgCount();
  if (count <= 0) return SActvModiDilgPos();
  if (i > count - 1) i = count - 1;
  if (i < 0) i = 0;
  return Make(ModiDilgExist, i, fixed.getDilgBeginMs(i), fixed.getDilgEndMs(i));
}

}  // namespace NmModiDilg
}  // namespace NmGlblDef
