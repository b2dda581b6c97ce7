#pragma once
// The learning script view of the time-based mode: the current dialogue is
// highlighted, and the position column marks where playback stands, also in
// the gaps between dialogues.

#include "display/script/IDrawMtrlLrn.h"
#include "display/script/WDrawMtrlLrnBase.h"

namespace UIDrawMtrl {

class WDrawMtrlLrnTime : public WDrawMtrlLrnBase, public IDrawMtrlLrnTime {
  Q_OBJECT
 public:
  explicit WDrawMtrlLrnTime(QWidget* parent = nullptr);

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override { WDrawMtrlLrnBase::SetMtrl(mtrl); }
  void SetSetting(NmSetting::ISettingDrawDilg* setting) override { WDrawMtrlLrnBase::SetSetting(setting); }
  void ReadSetting() override { WDrawMtrlLrnBase::ReadSetting(); }
  void ApplySetting() override { WDrawMtrlLrnBase::ApplySetting(); }
  void OnMtrlOpened() override { WDrawMtrlLrnBase::OnMtrlOpened(); }
  void OnMtrlClosed() override { WDrawMtrlLrnBase::OnMtrlClosed(); }
  bool ProcKeyPress(QKeyEvent* event) override { return WDrawMtrlLrnBase::ProcKeyPress(event); }
  void SetCurPos(int type, int i, int ms) override;
};

}  // namespace UIDrawMtrl
