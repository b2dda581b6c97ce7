#pragma once
// How the modification container drives one of its pages (the dialogue page
// and the paragraphing page): the learning-mode calls of the main window, the
// start position handed over on a page switch, and the key offer.
// Threads: event thread only. Ownership: the material and the settings are the
// main window's and outlive the pages.

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmLrnMode {

class IModiModeFrame {
 public:
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) = 0;
  virtual void SetSetting(NmSetting::ISetting* a_Setting) = 0;
  // The page's place in ms; 0 when no material is open.
  virtual int GetCurPosMs() = 0;
  // Where the next OpenMtrl starts (ms); -1: the place stored in the history.
  virtual void SetStartPos(int a_Ms) = 0;
  virtual void Activate() = 0;
  virtual void DeActivate() = 0;
  // -1 when the material is not open.
  virtual int OpenMtrl() = 0;
  // -1 when the material or the page is not open. Asks before unsaved
  // changes are lost.
  virtual int CloseMtrl() = 0;
  virtual void CtrlStop() = 0;
  // Whether the page took the key.
  virtual bool ProcKeyPress(QKeyEvent* a_Event) = 0;
  virtual ~IModiModeFrame() = default;
};

}  // namespace NmLrnMode
