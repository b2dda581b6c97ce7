#pragma once
// Test output of the play-control machines' decisions: the number each
// enumerator stands for, as the traces print it.

#include <ostream>

#include "playback/IPlayCtrlDilg.h"
#include "playback/IPlayCtrlTime.h"

namespace NmPlayCtrl {

inline void PrintTo(ENxtOperDilg oper, std::ostream* os) { *os << static_cast<int>(oper); }
inline void PrintTo(ENxtOperTime oper, std::ostream* os) { *os << static_cast<int>(oper); }

}  // namespace NmPlayCtrl
