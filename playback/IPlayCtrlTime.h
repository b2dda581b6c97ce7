#pragma once
// The play-control machine of extensive listening: it works in milliseconds and
// paragraphs. See IPlayCtrlBase.h for the lifecycle, ownership and thread
// contract.
//
// "End" below is the current paragraph's end in paragraph mode and the
// material's duration otherwise. Every decision that moves the current
// position (CurPosMs) also locates it among the dialogues (iGetPlayPos), the
// dialogue of the previous place serving as the hint.
//
// Operations that produce a decision fill *out when out is not null and keep
// the decision as the current state (iGetCurState).

#include <memory>

#include "material/facade/LrnPlayPos.h"
#include "playback/IPlayCtrlBase.h"

namespace NmSettingPlayCtrl {
class ISettingPlayCtrlTime;
}

namespace NmPlayCtrl {

// What the time machine decides. A type of its own: it is neither the
// dialogue machine's enumeration nor an int, so neither can be read as the
// other (the same names stand for other values there).
enum class ENxtOperTime : int {
  kNxtOper_None = 0,
  kNxtOper_Seek = 1,       // play (or position at) BeginMs..EndMs
  kNxtOper_SetRange = 2,   // keep playing; the range becomes BeginMs..EndMs
  kNxtOper_Stop = 3,       // stop
  kNxtOper_PrgpEnded = 4,  // a paragraph other than the last is through
  kNxtOper_MtrlEnded = 5   // the last paragraph or the material is through
};

// A decision of the time machine.
struct SNxtOperTime {
  ENxtOperTime Oper = ENxtOperTime::kNxtOper_None;
  int BeginMs = -1;
  int EndMs = -1;
};

class IPlayCtrlTime : public IPlayCtrlBase {
 public:
  // The decisions under the machine's name: IPlayCtrlTime::kNxtOper_Seek.
  using ENxtOper = ENxtOperTime;
  static constexpr ENxtOper kNxtOper_None = ENxtOper::kNxtOper_None;
  static constexpr ENxtOper kNxtOper_Seek = ENxtOper::kNxtOper_Seek;
  static constexpr ENxtOper kNxtOper_SetRange = ENxtOper::kNxtOper_SetRange;
  static constexpr ENxtOper kNxtOper_Stop = ENxtOper::kNxtOper_Stop;
  static constexpr ENxtOper kNxtOper_PrgpEnded = ENxtOper::kNxtOper_PrgpEnded;
  static constexpr ENxtOper kNxtOper_MtrlEnded = ENxtOper::kNxtOper_MtrlEnded;

  // Takes the mode's settings (not owned).
  virtual int iSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlTime* setting) = 0;
  // After the settings changed: when paragraph mode was switched, a SetRange
  // from the current position to the new end, and true; false otherwise. It
  // remembers the mode and starts the paragraph repeat counter again.
  virtual bool iPrgpModeChanged(SNxtOperTime* out) = 0;
  // Previous / next paragraph (paragraph mode only; -1 at the first / last).
  virtual int iBwdPrgp(SNxtOperTime* out) = 0;
  virtual int iFwdPrgp(SNxtOperTime* out) = 0;
  // The current paragraph from its beginning (to the material's end without
  // paragraph mode).
  virtual int iSeekToPrgpBegin(SNxtOperTime* out) = 0;
  // Paragraph 0 from its beginning.
  virtual int iSeekToMtrlBegin(SNxtOperTime* out) = 0;
  // 5 seconds back / forward, never beyond the paragraph (paragraph mode) or
  // the material.
  virtual int iSeekBackward(SNxtOperTime* out) = 0;
  virtual int iSeekForward(SNxtOperTime* out) = 0;
  // The decision after the player reported the end of its range: the paragraph
  // again until it was played PrgpRepeatTimes times, then PrgpEnded or
  // MtrlEnded.
  virtual int iNextAfterPlayEnded(SNxtOperTime* out) = 0;
  // From posMs, kept within 0 .. the material's duration, to the end of the
  // paragraph holding it.
  virtual int iSeekToPosMs(int posMs, SNxtOperTime* out) = 0;
  virtual int iGetCurState(SNxtOperTime* out) const = 0;
  // The player's position while playing (kept within the paragraph in
  // paragraph mode).
  virtual int iSetCurPosMs(int posMs) = 0;
  virtual int iGetCurPosMs() const = 0;
  virtual int iGetPlayPos(NmMtrlInfo::SLrnPlayPos* out) const = 0;
};

// A new machine, owned by the caller.
[[nodiscard]] std::unique_ptr<IPlayCtrlTime> CreatePlayCtrlTime();

}  // namespace NmPlayCtrl
