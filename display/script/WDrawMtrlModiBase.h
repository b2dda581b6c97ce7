#pragma once
// What both modification panels share: the scene with its view and a side
// column in a row with the scroll bar, and the modification layout rules
// (rows 20 pixels apart, the active place kept in sight, nothing remembered
// while hidden). The panels add their tools and the active place.
// Threads: event thread only. Ownership: the page owns the panel; the material
// and the settings object outlive it.

#include "display/script/CModiLayout.h"
#include "display/script/IDrawMtrlModiBase.h"
#include "display/script/WDrawMtrlBase.h"

class QHBoxLayout;

namespace NmMtrlInfo {
class IMtrlInfoModify;
}

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelBase;
}
namespace UiDrawScriptModi {
class WDrawScriptModi;
class WDrawScriptModiView;
}  // namespace UiDrawScriptModi

class WDrawMtrlModiBase : public WDrawMtrlBase, public IDrawMtrlModiBase {
  Q_OBJECT
 public:
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetSetting(NmSetting::ISettingDrawDilg* setting) override { WDrawMtrlBase::SetSetting(setting); }
  void OnShow() override {}
  void OnHide() override {}
  void OnMtrlOpened() override;
  void OnMtrlClosed() override;
  bool ProcKeyPress(QKeyEvent* event) override { return WDrawMtrlBase::ProcKeyPress(event); }

  int LayoutFrom(int first) override { return mModiLayout.LayoutFrom(first); }
  void Relayout() override;
  void PageDown() override { mModiLayout.PageDown(); }
  void PageUp() override { mModiLayout.PageUp(); }
  void ScrollToIndex(int i) override { mModiLayout.ScrollToIndex(i); }
  void EnsureVisible(int i) { mModiLayout.EnsureVisible(i); }

  UiDrawScriptModi::WDrawScriptModi* Scene() const { return mScene; }
  UiDrawScriptModi::WDrawScriptModiView* View() const { return mView; }

  // ILrnLayoutHost
  void BeginDraw(int first) override;
  bool DrawDilg(int i, int y, int* bottom) override;
  bool DrawPrgpDlmt(int prgp, int y, int* bottom) override;
  void EndDraw(const std::vector<SLabelEntry>& entries) override;

 protected:
  // column: the side column; prgpPanel: the paragraph panel's rules.
  WDrawMtrlModiBase(QWidget* parent, UiDrawLabel::WDrawLabelBase* column, bool prgpPanel);
  void ClearViews(bool opened) override;
  // The dialogue the panel lays out around; -1: none (the rows shown are
  // laid out again from the same first dialogue).
  virtual int ActiveDilg() const = 0;
  // The dialogues or paragraphs changed: the scroll bar, the separators and
  // the layout take the new count (laid out again by the caller).
  void Recount();
  bool MtrlOpen() const;

  NmMtrlInfo::IMtrlInfoModify* mModify = nullptr;
  UiDrawLabel::WDrawLabelBase* mColumn;
  UiDrawScriptModi::WDrawScriptModi* mScene;
  UiDrawScriptModi::WDrawScriptModiView* mView;
  QHBoxLayout* mRow;

 private:
  CModiLayout mModiLayout;
};

}  // namespace UIDrawMtrl
