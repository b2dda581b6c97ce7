#pragma once
// The base of the script views: the material, the layout that fills the view
// from a first dialogue downwards, the scroll bar (its value is the first
// dialogue) and the scroll keys. Scrolling lays out again from another first
// dialogue; nothing is laid out while the view is hidden.
// Threads: event thread only. Ownership: the material and the settings object
// belong to their owners and outlive the view's use of them.

#include <QWidget>

#include "display/script/CLrnLayout.h"
#include "display/script/CScrollKeyGate.h"

class QKeyEvent;
class QScrollBar;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISettingDrawDilg;
}

namespace UIDrawMtrl {

class WDrawMtrlBase : public QWidget, public ILrnLayoutHost {
  Q_OBJECT
 public:
  // rowGap: the pixels between rows (see CLrnLayout).
  explicit WDrawMtrlBase(QWidget* parent = nullptr, int rowGap = 10);

  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  virtual void SetSetting(NmSetting::ISettingDrawDilg* setting) { mSetting = setting; }
  virtual void OnMtrlOpened();
  virtual void OnMtrlClosed();
  // The scroll keys (hotkeys 25 to 28); true when the key was taken.
  virtual bool ProcKeyPress(QKeyEvent* event);
  virtual void Relayout() { mLayout.Relayout(); }
  virtual int LayoutFrom(int first) { return mLayout.LayoutFrom(first, true); }
  virtual void PageDown() { mLayout.PageDown(); }
  virtual void PageUp() { mLayout.PageUp(); }
  // Moves the slider to i (clamped) and lays out from it: the scroll bar's
  // steps and the scroll keys end here.
  virtual void ScrollToIndex(int i) { mLayout.ScrollToIndex(i); }

  const CLrnLayout& Layout() const { return mLayout; }
  QScrollBar* ScrollBar() const { return mScrollBar; }
  // For tests: the clock of the scroll-key rule, in microseconds.
  void SetKeyClock(std::function<double()> nowUs) { mKeyGate.SetClock(std::move(nowUs)); }

  // ILrnLayoutHost
  bool IsShown() const override { return isVisible(); }
  int PageHeight() const override { return height(); }
  void SetScrollValue(int value, bool selfMove) override;

 signals:
  void sigSynchSeek(int aSeekSentIndx);

 public slots:
  void mScrollBarPos_actionTriggered(int action);

 protected:
  // Columns and script views drop what they show (a material opened or closed).
  virtual void ClearViews(bool opened) = 0;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmSetting::ISettingDrawDilg* mSetting = nullptr;
  CLrnLayout mLayout;
  QScrollBar* mScrollBar;

 private:
  bool mSelfMove = false;
  CScrollKeyGate mKeyGate;
};

}  // namespace UIDrawMtrl
