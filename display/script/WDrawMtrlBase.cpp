/*
 * Implements the scroll machinery shared by the script views. Opening a material resets the layout
 * to the dialogue count and bitmap kind, recalculates the separators and sets the scroll range;
 * closing empties them. The scroll bar's actions and the four scroll hotkeys all end in
 * ScrollToIndex, PageUp or PageDown, which subclasses may override. SetScrollValue lets layout
 * code move the slider without the move being taken as a user scroll. Show and resize events lay
 * out again while a material is open.
 */
#include "display/script/WDrawMtrlBase.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "material/facade/IMtrlInfo.h"
#include "uibase/HotkeyTable.h"

namespace UIDrawMtrl {

namespace {
// The ids of the scroll hotkeys in the hotkey table, tried in this order.
enum EScrollKey { kKey_DilgUp = 25, kKey_DilgDown = 26, kKey_PageUp = 27, kKey_PageDown = 28 };
}

WDrawMtrlBase::WDrawMtrlBase(QWidget* parent, int rowGap)
    : QWidget(parent), mLayout(this, rowGap), mScrollBar(new QScrollBar(Qt::Vertical, this)) {
  mScrollBar->setFocusPolicy(Qt::NoFocus);
  mScrollBar->setRange(0, 0);
  connect(mScrollBar, &QScrollBar::actionTriggered, this, &WDrawMtrlBase::mScrollBarPos_actionTriggered);
}

void WDrawMtrlBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) { mMtrl = mtrl; }

void WDrawMtrlBase::OnMtrlOpened() {
  const bool open = mMtrl && mMtrl->IsOpened();
  NmMtrlInfo::IMtrlInfoFixed* fixed = open ? mMtrl->GetFixed() : nullptr;
  const int count = fixed ? fixed->GetDilgCount() : 0;
  mLayout.Reset(count, fixed && fixed->GetDilgKind() == NmMtrlInfo::kDilgType_Bmp);
  mLayout.Dlmts().Recalc(fixed);
  mScrollBar->setRange(0, count);
  ClearViews(true);
}

void WDrawMtrlBase::OnMtrlClosed() {
  const bool open = mMtrl && mMtrl->IsOpened();
  mLayout.Reset(0, false);
  mLayout.Dlmts().Clear();
  mScrollBar->setRange(0, open ? mMtrl->GetFixed()->GetDilgCount() : 0);
  ClearViews(false);
}

void WDrawMtrlBase::SetScrollValue(int value, bool selfMove) {
  if (selfMove) {
    // mSelfMove is set around setSliderPosition because that call can trigger a SliderMove action.
    // The action handler then ignores it instead of laying out a second time.
    mSelfMove = true;
    mScrollBar->setSliderPosition(value);
    mSelfMove = false;
  } else {
    mScrollBar->setValue(value);
  }
}

void WDrawMtrlBase::mScrollBarPos_actionTriggered(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      // Single steps move the first dialogue by one row; ScrollToIndex clamps the index.
      ScrollToIndex(mLayout.First() + 1);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      ScrollToIndex(mLayout.First() - 1);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      PageDown();
      break;
    case QAbstractSlider::SliderPageStepSub:
      PageUp();
      break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
      // For a jump to either end the slider is already there, so the layout follows its position.
      ScrollToIndex(mScrollBar->sliderPosition());
      break;
    case QAbstractSlider::SliderMove:
      if (!mSelfMove) ScrollToIndex(mScrollBar->sliderPosition());
      break;
    default:
      break;
  }
}

bool WDrawMtrlBase::ProcKeyPress(QKeyEvent* event) {
  using NmApp::CHotkeyTable;
  // -1 means the event is none of the scroll hotkeys; the gate is still asked, with false.
  int key = -1;
  for (int id : {kKey_DilgUp, kKey_DilgDown, kKey_PageUp, kKey_PageDown}) {
    if (CHotkeyTable::IsHotkey(id, event)) {
      key = id;
      break;
    }
  }
  const CScrollKeyGate::EVerdict verdict = mKeyGate.Check(key >= 0);
  // kPass hands the event back to the caller; kSwallow takes the key without scrolling.
  if (verdict == CScrollKeyGate::kPass) return false;
  if (verdict == CScrollKeyGate::kSwallow) return true;
  switch (key) {
    case kKey_DilgUp:
      ScrollToIndex(mLayout.First() - 1);
      break;
    case kKey_DilgDown:
      ScrollToIndex(mLayout.First() + 1);
      break;
    case kKey_PageUp:
      PageUp();
      break;
    default:
      PageDown();
      break;
  }
  return true;
}

void WDrawMtrlBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (mMtrl && mMtrl->IsOpened()) Relayout();
}

void WDrawMtrlBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a real change of size lays out again.
  if (mMtrl && mMtrl->IsOpened() && event->size() != event->oldSize()) Relayout();
}

}  // namespace UIDrawMtrl
