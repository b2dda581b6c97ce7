#pragma once
// The place selected in the dialogue timing editor and the views around it: an
// existing dialogue, a range marked on the waveform that is not a dialogue yet,
// or a point in time. A plain value record, passed by value in signals.
// Threads: any (the functions read the material: the event thread).

#include <QMetaType>

#include "material/facade/IMtrlInfo.h"

namespace NmGlblDef {
namespace NmModiDilg {

enum EnActvModiDilgPosType {
  ModiDilgExist = 0,   // an existing dialogue
  ModiDilgNew = 1,     // a marked range that is not yet a dialogue
  ModiDilgTimePos = 2  // a point in time, no dialogue selected
};

struct SActvModiDilgPos {
  int type = ModiDilgTimePos;  // EnActvModiDilgPosType
  // ModiDilgExist: the dialogue. Otherwise the dialogue holding the time or the
  // one before it; -1 when there is none.
  int dilgIndx = -1;
  int beginMs = -1;  // the range; for ModiDilgTimePos both are the time
  int endMs = -1;
};

// The dialogue at ms when ms lies inside one (ModiDilgExist with its times),
// else the time itself (ModiDilgTimePos, the dialogue before it or -1). hint: a
// dialogue index near ms, or -1.
SActvModiDilgPos ActvModiDilgPosAt(int ms, const NmMtrlInfo::IMtrlInfoFixed& fixed, int hint = -1);

// Dialogue i (clamped to the dialogues) with its times; (2, -1, -1, -1) when
// the material has no dialogue.
SActvModiDilgPos ActvModiDilgPosOfDilg(int i, const NmMtrlInfo::IMtrlInfoFixed& fixed);

}  // namespace NmModiDilg
}  // namespace NmGlblDef

Q_DECLARE_METATYPE(NmGlblDef::NmModiDilg::SActvModiDilgPos)
