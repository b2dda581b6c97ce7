/*
 * Shared drawing of a learning script column. A drawing pass starts with BeginDraw(first) and then
 * calls DrawDilg or DrawPrgpDlmt for each item downwards, giving the y where the previous item
 * ended. A true return means the scene is full. Each dialogue item comes from the subclass's
 * CreateItem and is recorded in mItems, and mEnd - mBegin counts the dialogues drawn. Rendered
 * pictures are kept in mPictures and dropped when the material, the language or the content
 * changes.
 */
#include "display/script/WDrawScriptLrnBase.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <algorithm>

#include "display/script/PrgpDlmtItems.h"
#include "display/script/WDilgPixmapItem.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

using UiDrawDilgItemLrn::SDilgItemSrc;
using UiDrawDilgItemLrn::WDilgItemBase;
using UiDrawDilgItemLrn::WDilgPixmapItemBase;

WDrawScriptLrnBase::WDrawScriptLrnBase(QWidget* parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFrameShape(QFrame::NoFrame);
  setRenderHint(QPainter::TextAntialiasing);
}

void WDrawScriptLrnBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mMtrl = mtrl;
  mPictures.Drop();
}

void WDrawScriptLrnBase::SetLang(int lang) {
  mLang = lang;
  mPictures.Drop();
}

void WDrawScriptLrnBase::OnMtrlOpened() {
  // Kind 0 when no material is open. Emptying the failure set lets each broken picture of the new
  // material be logged once again.
  mKind = mMtrl && mMtrl->IsOpened() ? mMtrl->GetFixed()->GetDilgKind() : 0;
  mBadPictures.clear();
  Clear();
}

void WDrawScriptLrnBase::Clear() {
  ClearScene();
  mPictures.Drop();
}

void WDrawScriptLrnBase::ClearScene() {
  mItems.clear();
  scene()->clear();
  mBegin = mEnd = 0;
}

void WDrawScriptLrnBase::BeginDraw(int first) {
  ClearScene();
  mBegin = mEnd = first;
}

// The item width leaves 20 pixels free and is never below 1. A picture row is at least 25 pixels
// high; a text row is as high as its item's bounds. Returns true when less than 20 pixels remain
// below: for example, height 400 and bottom 385 give 400 < 405, so the view is full.
bool WDrawScriptLrnBase::DrawDilg(int i, int y, int* bottom) {
  SDilgItemSrc src;
  src.mtrl = mMtrl;
  src.lang = mLang;
  src.index = i;
  src.width = std::max(width() - 20, 1);
  src.pictures = &mPictures;
  QGraphicsItem* item = CreateItem(src);
  item->setPos(0, y);
  scene()->addItem(item);
  mItems.push_back(item);
  if (mKind == NmMtrlInfo::kDilgType_Bmp) {
    auto* pixmap = dynamic_cast<WDilgPixmapItemBase*>(item);
    const int h = pixmap ? pixmap->RenderedHeight() : 0;
    *bottom = y + std::max(h, 25);
    NmMtrlInfo::IMtrlInfoModify* modify = mMtrl->GetModify();
    const int number = mLang == 1 ? modify->getDilgOrigBitmapIndx(i) : modify->getDilgTranBitmapIndx(i);
    // Logs only a dialogue that has a picture number but rendered no picture; insert().second is
    // false on a repeat, so each dialogue is logged once per opened material.
    if (pixmap && !pixmap->HasPicture() && number >= 0 && mBadPictures.insert(i).second) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_VobSubImg, 0,
                              "UIDrawMtrl::UiDrawScriptLrn::WDrawScriptLrnBase::DrawDilg",
                              "Dilg %d lang %d: subtitle picture %d not decoded!\n", i, mLang, number);
    }
  } else {
    *bottom = y + static_cast<int>(item->boundingRect().height());
  }
  ++mEnd;
  return height() < *bottom + 20;
}

// A delimiter takes 36 pixels, and y + 56 adds the same 20-pixel margin DrawDilg uses to its
// height.
bool WDrawScriptLrnBase::DrawPrgpDlmt(int prevPrgp, int y, int* bottom) {
  AddPrgpDlmtItems(scene(), width(), prevPrgp, y);
  *bottom = y + 36;
  return height() < y + 56;
}

// The base class handles the release first. Then the topmost dialogue item under a left-button
// release is reported; other buttons, and clicks off any dialogue, emit nothing.
void WDrawScriptLrnBase::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  for (QGraphicsItem* item : items(event->position().toPoint())) {
    if (auto* dilg = dynamic_cast<WDilgItemBase*>(item)) {
      emit sigDilgClicked(dilg->DilgIndex());
      return;
    }
  }
}

// The scene rectangle equals the view's size, so the view never scrolls and scene coordinates are
// view coordinates.
void WDrawScriptLrnBase::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  scene()->setSceneRect(0, 0, width(), height());
}

}  // namespace UIDrawMtrl::UiDrawScriptLrn
