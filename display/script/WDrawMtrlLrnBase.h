#pragma once
// The learning script view: [difficulty column,] position column, target and
// native script columns and the scroll bar, in a row. Hidden languages are
// not drawn; their rows still take 25 pixels in the columns.

#include "display/script/WDrawMtrlBase.h"

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelBase;
class WDrawLabelLrnPos;
}  // namespace UiDrawLabel
namespace UiDrawScriptLrn {
class WDrawScriptLrnBase;
}

class WDrawMtrlLrnBase : public WDrawMtrlBase {
  Q_OBJECT
 public:
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  virtual void ReadSetting();
  virtual void ApplySetting();

  bool ShowTarget() const { return mShow[0]; }
  bool ShowNative() const { return mShow[1]; }
  UiDrawLabel::WDrawLabelLrnPos* PosLabel() const { return mPosLabel; }
  UiDrawScriptLrn::WDrawScriptLrnBase* ScriptView(int lang) const { return mViews[lang == 1 ? 0 : 1]; }

  // ILrnLayoutHost
  void BeginDraw(int first) override;
  bool DrawDilg(int i, int y, int* bottom) override;
  bool DrawPrgpDlmt(int prgp, int y, int* bottom) override;
  void EndDraw(const std::vector<SLabelEntry>& entries) override;

 protected:
  // diffLabel: the difficulty column, or null; the views: target and native.
  WDrawMtrlLrnBase(QWidget* parent, UiDrawLabel::WDrawLabelBase* diffLabel,
                   UiDrawScriptLrn::WDrawScriptLrnBase* origView,
                   UiDrawScriptLrn::WDrawScriptLrnBase* tranView);
  void ClearViews(bool opened) override;
  bool Shown(int k) const { return mShow[k]; }

  UiDrawLabel::WDrawLabelBase* mDiffLabel;
  UiDrawLabel::WDrawLabelLrnPos* mPosLabel;
  UiDrawScriptLrn::WDrawScriptLrnBase* mViews[2];

 private:
  template <class F>
  bool DrawInViews(int y, int* bottom, F draw);
  void ShowViews();

  bool mShow[2] = {true, true};
};

}  // namespace UIDrawMtrl
