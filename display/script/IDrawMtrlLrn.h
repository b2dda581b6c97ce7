#pragma once
// How the learning mode frames drive their script view: the dialogue variant
// (intensive listening, imitation) follows a current dialogue, the time
// variant (extensive listening) a play position.
// Threads: event thread only. Ownership: the frame owns the view; the material
// and the settings object outlive it.

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISettingDrawDilg;
}

namespace UIDrawMtrl {

class IDrawMtrlLrnBase {
 public:
  virtual ~IDrawMtrlLrnBase() = default;
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) = 0;
  virtual void SetSetting(NmSetting::ISettingDrawDilg* setting) = 0;
  // Copies the show-target and show-native flags from the settings.
  virtual void ReadSetting() = 0;
  // Re-reads both flags and, when one changed, lays out again.
  virtual void ApplySetting() = 0;
  virtual void OnMtrlOpened() = 0;
  virtual void OnMtrlClosed() = 0;
  virtual bool ProcKeyPress(QKeyEvent* event) = 0;
};

class IDrawMtrlLrnDilg : public IDrawMtrlLrnBase {
 public:
  // Keeps dialogue i in sight and marks it as the current one.
  virtual void SetCurDilg(int i) = 0;
  // Dialogue i's difficulty mark changed: recolour it.
  virtual void RefreshDiff(int i) = 0;
};

class IDrawMtrlLrnTime : public IDrawMtrlLrnBase {
 public:
  // type: the play-position type (2 in dialogue i); ms: the position.
  virtual void SetCurPos(int type, int i, int ms) = 0;
};

}  // namespace UIDrawMtrl
