#pragma once
// The play-control machine of the dialogue modes (intensive listening with the
// marks of type 2, imitation with those of type 3). See IPlayCtrlBase.h for the
// lifecycle, ownership and thread contract.
//
// Learning scope: a dialogue is in scope when its mark satisfies the settings'
// CmpRltn / CmpNum (LrnScope.h). Every decision that sets the current dialogue
// gives its begin and end as the range; the current paragraph is then the first
// paragraph whose dialogue range holds that dialogue (0 when none does), and the
// paragraph repeat counter starts again whenever the current paragraph changes.
//
// Operations that produce a decision fill *out when out is not null and keep
// the decision as the current state (iGetCurState).

#include <memory>

#include "playback/IPlayCtrlBase.h"

namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
}

namespace NmPlayCtrl {

// What the dialogue machine decides. A type of its own: it is neither the
// time machine's enumeration nor an int, so neither can be read as the other.
enum class ENxtOperDilg : int {
  kNxtOper_None = 0,
  kNxtOper_Seek = 1,       // play (or position at) BeginMs..EndMs
  kNxtOper_SetRange = 2,   // keep playing; only the range's end moves to EndMs
  kNxtOper_Stop = 3,       // stop
  kNxtOper_NoDilg = 4,     // the learning scope holds no dialogue
  kNxtOper_PrgpEnded = 5,  // the paragraph is through
  kNxtOper_MtrlEnded = 6   // no dialogue in scope follows
};

// A decision of the dialogue machine.
struct SNxtOperDilg {
  ENxtOperDilg Oper = ENxtOperDilg::kNxtOper_None;
  int DilgIndx = 0;  // the current dialogue
  int BeginMs = -1;  // its range
  int EndMs = -1;
};

class IPlayCtrlDilg : public IPlayCtrlBase {
 public:
  // The decisions under the machine's name: IPlayCtrlDilg::kNxtOper_Seek.
  using ENxtOper = ENxtOperDilg;
  static constexpr ENxtOper kNxtOper_None = ENxtOper::kNxtOper_None;
  static constexpr ENxtOper kNxtOper_Seek = ENxtOper::kNxtOper_Seek;
  static constexpr ENxtOper kNxtOper_SetRange = ENxtOper::kNxtOper_SetRange;
  static constexpr ENxtOper kNxtOper_Stop = ENxtOper::kNxtOper_Stop;
  static constexpr ENxtOper kNxtOper_NoDilg = ENxtOper::kNxtOper_NoDilg;
  static constexpr ENxtOper kNxtOper_PrgpEnded = ENxtOper::kNxtOper_PrgpEnded;
  static constexpr ENxtOper kNxtOper_MtrlEnded = ENxtOper::kNxtOper_MtrlEnded;

  // Takes the mode's settings (not owned).
  virtual int iSetSetting(NmSettingPlayCtrl::ISettingPlayCtrlDilg* setting) = 0;
  // Dialogues in scope in the whole material / in the current paragraph.
  virtual int iGetSelDilgCount() const = 0;
  virtual int iGetCurPrgpIndx() const = 0;
  virtual int iGetSelDilgCountInPrgp() const = 0;

  // Paragraph mode only; -1 and nothing done otherwise. iFwdPrgp is also -1 at
  // the last paragraph: it then writes a trace and sets out->Oper to Stop.
  // Running past the last paragraph gives MtrlEnded with dialogue 0; going back
  // before the first in-scope paragraph seeks to the material's beginning.
  virtual int iBwdPrgp(SNxtOperDilg* out) = 0;
  virtual int iFwdPrgp(SNxtOperDilg* out) = 0;
  // First / last in-scope dialogue of the current paragraph (paragraph mode
  // only); a paragraph without one moves to the previous / next paragraph.
  virtual int iSeekToPrgpBegin(SNxtOperDilg* out) = 0;
  virtual int iSeekToPrgpEnd(SNxtOperDilg* out) = 0;
  // First in-scope dialogue of the material; NoDilg and dialogue 0 when none.
  virtual int iSeekToMtrlBegin(SNxtOperDilg* out) = 0;
  // Last in-scope dialogue of the current paragraph in any mode; NoDilg and
  // dialogue 0 when none.
  virtual int iSeekToEnd(SNxtOperDilg* out) = 0;
  // Without inScopeOnly: that dialogue (clamped to the material), always Seek.
  // With it: the first in-scope dialogue from index on; MtrlEnded when none.
  virtual int iSeekToDilgIndx(int index, bool inScopeOnly, SNxtOperDilg* out) = 0;
  // Previous / next in-scope dialogue, within the paragraph in paragraph mode
  // (the next one repeats the paragraph PrgpRepeatTimes times, then answers
  // PrgpEnded, or MtrlEnded when no in-scope dialogue follows).
  virtual int iBwdDilg(SNxtOperDilg* out) = 0;
  virtual int iFwdDilg(SNxtOperDilg* out) = 0;
  // The decision after the player reported the end of the current dialogue:
  // iFwdDilg, except that in intensive listening a next dialogue beginning 0
  // to 499 ms after the current one ended is joined to it (SetRange).
  virtual int iNextAfterPlayEnded(SNxtOperDilg* out) = 0;
  virtual int iGetCurState(SNxtOperDilg* out) const = 0;
  virtual int iGetCurDilgIndx() const = 0;

  // What iNextAfterPlayEnded would answer now, without changing anything: the
  // end of the joined range when it would join the next dialogue to the
  // current one (SetRange), else -1. The frames use it to let the player run
  // on into a joined dialogue without a pause.
  virtual int iPeekJoinEndMs() const = 0;
  // What iNextAfterPlayEnded would answer now, into out, without changing
  // anything. The players use it to hand the sound library the next dialogue
  // ahead of time; decisions that ask the learner stay with the frames.
  virtual int iPeekNextAfterPlayEnded(SNxtOperDilg* out) const = 0;
};

// A new machine; markKey is the history's mark type (2 intensive listening,
// 3 imitation, which never joins dialogues), owned by the caller.
[[nodiscard]] std::unique_ptr<IPlayCtrlDilg> CreatePlayCtrlDilg(int markKey);

}  // namespace NmPlayCtrl
