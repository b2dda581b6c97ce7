/*
 * Builds the learning view's row of columns and passes the layout's drawing calls on to the two
 * script views. The layout calls BeginDraw, then DrawDilg or DrawPrgpDlmt for each row, then
 * EndDraw with the row entries, which the difficulty and position columns then paint. mShow holds
 * whether the target view (index 0) and the native view (index 1) take part. It is read from the
 * settings object, and a change clears the columns and lays out again from the same first
 * dialogue. Clicks on a script view or on the position column are forwarded as sigSynchSeek.
 */
#include "display/script/WDrawMtrlLrnBase.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <algorithm>

#include "display/script/WDrawLabelLrnPos.h"
#include "display/script/WDrawScriptLrnBase.h"
#include "settings/ISetting.h"

namespace UIDrawMtrl {

WDrawMtrlLrnBase::WDrawMtrlLrnBase(QWidget* parent, UiDrawLabel::WDrawLabelBase* diffLabel,
                                   UiDrawScriptLrn::WDrawScriptLrnBase* origView,
                                   UiDrawScriptLrn::WDrawScriptLrnBase* tranView)
    : WDrawMtrlBase(parent),
      mDiffLabel(diffLabel),
      mPosLabel(new UiDrawLabel::WDrawLabelLrnPos(this)),
      mViews{origView, tranView} {
  auto* box = new QHBoxLayout(this);
  box->setSpacing(2);
  box->setContentsMargins(1, 1, 1, 1);
  if (mDiffLabel) {
    mDiffLabel->setParent(this);
    mDiffLabel->setMinimumSize(32, 300);
    box->addWidget(mDiffLabel);
  }
  mPosLabel->setMinimumSize(20, 30);
  box->addWidget(mPosLabel);
  // Index k is 0 for target and 1 for native, and SetLang gets k + 1, matching ScriptView, which
  // maps lang 1 to index 0.
  for (int k = 0; k < 2; ++k) {
    mViews[k]->setParent(this);
    mViews[k]->setMinimumSize(200, 300);
    mViews[k]->SetLang(k + 1);
    box->addWidget(mViews[k], 1);
    connect(mViews[k], &UiDrawScriptLrn::WDrawScriptLrnBase::sigDilgClicked, this,
            &WDrawMtrlBase::sigSynchSeek);
  }
  box->addWidget(mScrollBar);
  connect(mPosLabel, &UiDrawLabel::WDrawLabelLrnPos::sigLabelDilgClicked, this, &WDrawMtrlBase::sigSynchSeek);
}

void WDrawMtrlLrnBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  WDrawMtrlBase::SetMtrl(mtrl);
  if (mDiffLabel) mDiffLabel->SetMtrl(mtrl);
  mPosLabel->SetMtrl(mtrl);
  for (auto* view : mViews) view->SetMtrl(mtrl);
}

void WDrawMtrlLrnBase::ReadSetting() {
  if (!mSetting) return;
  mShow[0] = mSetting->GetShowTarget();
  mShow[1] = mSetting->GetShowNative();
  ShowViews();
}

void WDrawMtrlLrnBase::ShowViews() {
  for (int k = 0; k < 2; ++k) {
    if (!mShow[k]) mViews[k]->Clear();  // a hidden language keeps its place, empty
  }
}

void WDrawMtrlLrnBase::ApplySetting() {
  if (!mSetting) return;
  const bool target = mSetting->GetShowTarget();
  const bool native = mSetting->GetShowNative();
  // Nothing is redone when neither flag changed.
  if (target == mShow[0] && native == mShow[1]) return;
  mShow[0] = target;
  mShow[1] = native;
  ShowViews();
  // The first dialogue is read before the columns are cleared, so the new layout can start from
  // the same place.
  const int first = mLayout.First();
  if (mDiffLabel) mDiffLabel->ClearEntries();
  mPosLabel->ClearEntries();
  // While hidden, the layout forgets its rows; showEvent lays out again once a material is open.
  if (!isVisible()) {
    mLayout.Forget();
    return;
  }
  // A negative first means nothing was laid out, so there is nothing to redo.
  if (first < 0) return;
  // The slider is moved as a self move, so it triggers no scroll of its own; Redo then rebuilds
  // the rows.
  SetScrollValue(first, true);
  mLayout.Redo();
}

void WDrawMtrlLrnBase::ClearViews(bool opened) {
  if (mDiffLabel) mDiffLabel->ClearEntries();
  mPosLabel->ClearEntries();
  for (auto* view : mViews) {
    if (opened) {
      view->OnMtrlOpened();
    } else {
      view->Clear();
    }
  }
}

void WDrawMtrlLrnBase::BeginDraw(int first) {
  for (int k = 0; k < 2; ++k) {
    if (mShow[k]) mViews[k]->BeginDraw(first);
  }
}

template <class F>
bool WDrawMtrlLrnBase::DrawInViews(int y, int* bottom, F draw) {
  // full becomes true if any shown view reports the page full, and bottom becomes the lowest
  // bottom over the shown views; for example, bottoms 140 and 160 give 160.
  bool full = false;
  bool any = false;
  *bottom = y;
  for (int k = 0; k < 2; ++k) {
    if (!mShow[k]) continue;
    any = true;
    int b = y;
    full = draw(mViews[k], &b) || full;
    *bottom = std::max(*bottom, b);
  }
  // With both languages hidden the rows still fill the column's height.
  if (!any) full = mPosLabel->height() < y + 25 + 20 + 2;
  return full;
}

bool WDrawMtrlLrnBase::DrawDilg(int i, int y, int* bottom) {
  return DrawInViews(y, bottom,
                     [i, y](UiDrawScriptLrn::WDrawScriptLrnBase* v, int* b) { return v->DrawDilg(i, y, b); });
}

bool WDrawMtrlLrnBase::DrawPrgpDlmt(int prgp, int y, int* bottom) {
  return DrawInViews(y, bottom, [prgp, y](UiDrawScriptLrn::WDrawScriptLrnBase* v, int* b) {
    return v->DrawPrgpDlmt(prgp, y, b);
  });
}

void WDrawMtrlLrnBase::EndDraw(const std::vector<SLabelEntry>& entries) {
  for (int k = 0; k < 2; ++k) {
    // The current dialogue is refreshed after all rows are drawn and before the columns take the
    // entries.
    if (mShow[k]) mViews[k]->RefreshCurDilg();
  }
  if (mDiffLabel) mDiffLabel->SetEntries(entries);
  mPosLabel->SetEntries(entries);
}

}  // namespace UIDrawMtrl
