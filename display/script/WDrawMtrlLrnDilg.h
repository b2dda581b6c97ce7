#pragma once
// The learning script view of the dialogue-based modes: a difficulty column
// for the marks of the view's difficulty set, and the current dialogue.

#include "display/script/IDrawMtrlLrn.h"
#include "display/script/WDrawMtrlLrnBase.h"

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelDiff;
}
namespace UiDrawScriptLrn {
class WDrawScriptLrnDilg;
}

class WDrawMtrlLrnDilg : public WDrawMtrlLrnBase, public IDrawMtrlLrnDilg {
  Q_OBJECT
 public:
  // diffKind: the history mark type shown (2 intensive listening, 3 imitation).
  explicit WDrawMtrlLrnDilg(int diffKind, QWidget* parent = nullptr);

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override { WDrawMtrlLrnBase::SetMtrl(mtrl); }
  void SetSetting(NmSetting::ISettingDrawDilg* setting) override { WDrawMtrlLrnBase::SetSetting(setting); }
  void ReadSetting() override { WDrawMtrlLrnBase::ReadSetting(); }
  void ApplySetting() override { WDrawMtrlLrnBase::ApplySetting(); }
  void OnMtrlOpened() override { WDrawMtrlLrnBase::OnMtrlOpened(); }
  void OnMtrlClosed() override { WDrawMtrlLrnBase::OnMtrlClosed(); }
  bool ProcKeyPress(QKeyEvent* event) override { return WDrawMtrlLrnBase::ProcKeyPress(event); }
  void SetCurDilg(int i) override;
  void RefreshDiff(int i) override;

  UiDrawLabel::WDrawLabelDiff* DiffLabel() const;

 public slots:
  void mDiffLabel_sigSetDiff(int a_DilgIndx) { RefreshDiff(a_DilgIndx); }

 private:
  UiDrawScriptLrn::WDrawScriptLrnDilg* View(int k) const;
};

}  // namespace UIDrawMtrl
