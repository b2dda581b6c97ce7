#pragma once
// Play-control machines: they decide what a learning mode plays next.
//
// A machine knows the open material's dialogues and paragraphs, the learner's
// difficulty marks and the mode's play-control settings, and answers every
// event (a button, a hotkey, a click in a view, the end of a played range) with
// a next operation: play this range, extend the range being played, stop, or
// report that a paragraph or the material has ended. It never plays sound
// itself; the playing frames carry the decision out through a sound player.
//
//   IPlayCtrlDilg  (CPlayCtrlDilg)  by dialogues: intensive listening, imitation
//   IPlayCtrlTime  (CPlayCtrlTime)  by milliseconds and paragraphs: extensive listening
//
// Lifecycle: the frame creates its machine, gives it the settings once
// (iSetSetting), attaches each material as it is opened (iAttachMtrl, then
// iInit) and then asks for decisions. The settings are read afresh at every
// decision, so a changed combo box counts from the next decision on; without a
// settings object the defaults of the settings file apply. Without a material
// every decision behaves as on a material without dialogues.
// Ownership: the machine holds the material's interfaces and the settings
// without owning them; both must outlive it or be replaced. Whoever asks a
// factory for a machine owns it (the factories return std::unique_ptr).
// Threads: the event thread only, like the material. No timers, no signals.
// Results: 0, or -1 when the current state does not allow the operation (the
// caller's result record is then left as it was unless stated otherwise).

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmPlayCtrl {

class IPlayCtrlBase {
 public:
  virtual ~IPlayCtrlBase() = default;
  // Takes the material's fixed part and history (nullptr detaches).
  virtual int iAttachMtrl(NmMtrlInfo::IMtrlInfo* mtrl) = 0;
  // Reads the counts of the attached material and returns to the initial state.
  virtual int iInit() = 0;
};

}  // namespace NmPlayCtrl
