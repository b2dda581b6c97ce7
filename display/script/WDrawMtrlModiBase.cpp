/*
 * Assembles the part shared by the modification panels: a 40-pixel side column, the scene's view
 * and the scroll bar in mRow, which each panel places in its own layout. Layout and scrolling go
 * through mModiLayout, which draws by calling back BeginDraw, DrawDilg or DrawPrgpDlmt, and
 * EndDraw. These forward to the scene, and EndDraw hands the row entries to the column. Opening,
 * closing and recounting also drop the scene's pictures.
 */
#include "display/script/WDrawMtrlModiBase.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include "display/script/WDrawLabelBase.h"
#include "display/script/WDrawScriptModi.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl {

WDrawMtrlModiBase::WDrawMtrlModiBase(QWidget* parent, UiDrawLabel::WDrawLabelBase* column, bool prgpPanel)
    : WDrawMtrlBase(parent, CModiLayout::kRowGap),
      mColumn(column),
      mScene(new UiDrawScriptModi::WDrawScriptModi(this)),
      mView(new UiDrawScriptModi::WDrawScriptModiView(mScene, this)),
      mRow(new QHBoxLayout),
      mModiLayout(mLayout, *this, prgpPanel) {
  // The panel holds the keyboard for the page: a click anywhere in it but on
  // a text being edited leaves the hotkeys working.
  setFocusPolicy(Qt::ClickFocus);
  mColumn->setParent(this);
  mColumn->setFocusPolicy(Qt::NoFocus);
  mColumn->setFixedWidth(40);
  mView->setFocusPolicy(Qt::NoFocus);
  mView->setMinimumSize(400, 200);
  mView->SetKeyHome(this);
  mRow->setSpacing(1);
  mRow->setContentsMargins(0, 0, 0, 0);
  mRow->addWidget(mColumn);
  mRow->addWidget(mView, 1);
  mRow->addWidget(mScrollBar);
}

void WDrawMtrlModiBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  WDrawMtrlBase::SetMtrl(mtrl);
  // mModify follows the material and is null without one.
  mModify = mtrl ? mtrl->GetModify() : nullptr;
  mScene->SetMtrl(mtrl);
  mColumn->SetMtrl(mtrl);
}

bool WDrawMtrlModiBase::MtrlOpen() const { return mMtrl && mMtrl->IsOpened(); }

void WDrawMtrlModiBase::OnMtrlOpened() {
  WDrawMtrlBase::OnMtrlOpened();
  mScene->DropPictures();
}

void WDrawMtrlModiBase::OnMtrlClosed() {
  WDrawMtrlBase::OnMtrlClosed();
  mScene->DropPictures();
}

void WDrawMtrlModiBase::ClearViews(bool) {
  mScene->Clear();
  mColumn->ClearEntries();
}

void WDrawMtrlModiBase::Recount() {
  // The count is read anew; without an open material it is 0 and Recalc gets null.
  const int count = MtrlOpen() ? mMtrl->GetFixed()->GetDilgCount() : 0;
  mScrollBar->setRange(0, count);
  mLayout.SetDilgCount(count);
  mLayout.Dlmts().Recalc(MtrlOpen() ? mMtrl->GetFixed() : nullptr);
  mScene->DropPictures();
}

void WDrawMtrlModiBase::Relayout() {
  // Nothing is laid out while hidden; the show event calls Relayout again.
  if (!isVisible()) return;
  const int a = ActiveDilg();
  // An active dialogue takes precedence over the current first row.
  if (a >= 0) {
    mModiLayout.LayoutAround(a);
  } else if (mLayout.First() >= 0) {
    mModiLayout.LayoutFrom(mLayout.First());  // no active dialogue: the same rows, laid out anew
  }
}

void WDrawMtrlModiBase::BeginDraw(int first) { mScene->BeginDraw(first); }

bool WDrawMtrlModiBase::DrawDilg(int i, int y, int* bottom) { return mScene->DrawDilg(i, y, bottom); }

bool WDrawMtrlModiBase::DrawPrgpDlmt(int prgp, int y, int* bottom) {
  return mScene->DrawPrgpDlmt(prgp, y, bottom);
}

void WDrawMtrlModiBase::EndDraw(const std::vector<SLabelEntry>& entries) {
  mScene->EndDraw();
  mColumn->SetEntries(entries);
}

}  // namespace UIDrawMtrl
