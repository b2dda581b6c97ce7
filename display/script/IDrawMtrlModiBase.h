#pragma once
// How a modification page drives its script panel (the dialogue panel
// WDrawMtrlModify or the paragraph panel WDrawMtrlModiPrgp).
// Threads: event thread only. Ownership: the page owns the panel; the material
// and the settings object outlive it.

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISettingDrawDilg;
}

namespace UIDrawMtrl {

class IDrawMtrlModiBase {
 public:
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) = 0;
  // Only kept.
  virtual void SetSetting(NmSetting::ISettingDrawDilg* setting) = 0;
  // The page was activated or left; the panels need nothing then.
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;
  virtual void OnMtrlOpened() = 0;
  virtual void OnMtrlClosed() = 0;
  // The scroll keys and (dialogue panel) the scene-mode hotkeys; true when
  // the key was taken.
  virtual bool ProcKeyPress(QKeyEvent* event) = 0;
  // The material changed under the panel (undo, redo, reload, a change in the
  // play frame): lays it out again around the active place.
  virtual void ReloadView() = 0;
  virtual ~IDrawMtrlModiBase() = default;
};

}  // namespace UIDrawMtrl
