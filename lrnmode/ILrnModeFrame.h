#pragma once
// How the main window drives a learning mode. Each of the four modes
// (extensive listening, intensive listening, imitation, modification) is a
// widget that also implements this interface.
//
// Call order: SetMtrl once, then SetSetting once, right after construction;
// afterwards any of the others. Exactly one mode is active at a time: the main
// window calls DeActivate on the old mode before Activate on the new one.
// OpenMtrl follows every successful open of a material in the facade, CloseMtrl
// precedes every close.
// Ownership: the facade and the settings stay owned by the main window and
// outlive the frames. Threads: event thread only.

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmLrnMode {

class ILrnModeFrame {
 public:
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) = 0;
  virtual void SetSetting(NmSetting::ISetting* setting) = 0;
  // The current play position in ms (for the dialogue modes the middle of the
  // current dialogue); 0 when no material is open.
  virtual int GetCurPosMs() = 0;
  virtual void Activate() = 0;
  virtual void DeActivate() = 0;
  virtual void OpenMtrl() = 0;
  // Stops playing; modification also finishes its editing.
  virtual void CloseMtrl() = 0;
  virtual void CtrlStop() = 0;
  // True when the mode handled the key.
  virtual bool KeyPress(QKeyEvent* event) = 0;
  virtual ~ILrnModeFrame() = default;
};

// The modification mode also takes the position to start at, passed by the main
// window right before it switches to modification.
class ILrnModeModiFrame : public ILrnModeFrame {
 public:
  virtual void SetStartPos(int ms) = 0;
};

}  // namespace NmLrnMode
