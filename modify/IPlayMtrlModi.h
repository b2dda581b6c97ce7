#pragma once
// What a modification page drives its editor frame (the dialogue timing editor
// or the paragraph editor) through.
// Threads: event thread only. Ownership: the material and the settings are the
// page's.

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmPlayMtrl {

class IPlayMtrlModi {
 public:
  virtual ~IPlayMtrlModi() = default;
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) = 0;
  virtual void SetSetting(NmSetting::ISetting* a_Setting) = 0;
  virtual int iActivate() = 0;
  virtual int iDeActivate() = 0;
  // 0, or -1 when the material is not open.
  virtual int iOpenMtrl() = 0;
  virtual int iCloseMtrl() = 0;
  virtual int CtrlStop() = 0;
  // Whether the frame took the key.
  virtual bool ProcKeyPress(QKeyEvent* a_Event) = 0;
};

}  // namespace NmPlayMtrl
