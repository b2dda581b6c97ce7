#pragma once
// Where a time lies among the dialogues of the open material: before the first
// dialogue, inside one, in the gap after one, or after the last. Free functions
// over the fixed-part interface; they read only the dialogue count, the
// dialogue times and the audio length.

#include "material/facade/IMtrlInfo.h"

namespace NmMtrlInfo {

enum EnLrnPlayPosType {
  kLrnPlayPos_BeforeFirst = 0,
  kLrnPlayPos_AfterLast = 1,
  kLrnPlayPos_InDilg = 2,
  kLrnPlayPos_AfterDilg = 3,  // in the gap after the dialogue
  kLrnPlayPos_None = 4
};

struct SLrnPlayPos {
  int type = kLrnPlayPos_None;
  int index = -1;  // the dialogue the type refers to (0 before the first)
  int ms = -1;     // the time located
};

// hint: a dialogue index near ms (the previous result), or -1. With a hint the
// three dialogues on either side are tried before a bisection.
SLrnPlayPos LocatePlayPos(int ms, const IMtrlInfoFixed& fixed, int hint = -1);

// Type 2 at the middle of dialogue i, i clamped to the dialogues.
SLrnPlayPos PlayPosOfDilg(int i, const IMtrlInfoFixed& fixed);

// The dialogue at ms or before the gap that holds it; 0 before the first
// dialogue, the last after the last.
int DilgIndexAt(int ms, const IMtrlInfoFixed& fixed, int hint = -1);

}  // namespace NmMtrlInfo
