#pragma once
// The modification panels' rules for laying out, keeping a dialogue in sight
// and paging, over the plain layout of CLrnLayout (rows 20 pixels apart there).
// Unlike the learning view nothing is remembered while the panel is hidden:
// showing it lays it out around the active position again.
// Threads: event thread only. Ownership: the layout and the host outlive it.

#include "display/script/CLrnLayout.h"

namespace UIDrawMtrl {

class CModiLayout {
 public:
  static constexpr int kRowGap = 20;

  // prgpPanel: the paragraph panel's variant of EnsureVisible.
  CModiLayout(CLrnLayout& layout, ILrnLayoutHost& host, bool prgpPanel)
      : mLayout(layout), mHost(host), mPrgpPanel(prgpPanel) {}

  // From a with the header, without it when nothing fitted; the scroll bar's
  // value becomes a. -1 when nothing can be laid out.
  int LayoutFrom(int a);
  // Around dialogue a (the active one): from a - 2, a - 1 or a, whichever
  // shows enough of the rows; the scroll bar's value becomes a.
  void LayoutAround(int a);
  void EnsureVisible(int i);
  void ScrollToIndex(int i);
  void PageDown();
  void PageUp();

 private:
  bool Usable() const { return mLayout.DilgCount() > 0 && mHost.IsShown(); }
  int Count() const { return mLayout.Count(); }

  CLrnLayout& mLayout;
  ILrnLayoutHost& mHost;
  bool mPrgpPanel;
};

}  // namespace UIDrawMtrl
