/*
 * Adds the modification panels' layout rules on top of a shared CLrnLayout. After each LayoutFrom
 * call it reads First and Count to decide whether to retry from a later start or without the
 * header.
 */
#include "display/script/CModiLayout.h"

#include <algorithm>

namespace UIDrawMtrl {

int CModiLayout::LayoutFrom(int a) {
  if (!Usable()) return -1;
  mLayout.LayoutFrom(a, true);
  if (Count() <= 0) mLayout.LayoutFrom(a, false);
  mHost.SetScrollValue(a, true);
  return 0;
}

void CModiLayout::LayoutAround(int a) {
  if (!Usable()) return;
  mLayout.LayoutFrom(a - 2, true);
  if (Count() < 3) mLayout.LayoutFrom(a - 1, true);
  if (Count() < 2) mLayout.LayoutFrom(a, true);
  if (Count() <= 0) mLayout.LayoutFrom(a, false);
  mHost.SetScrollValue(a, true);
}

void CModiLayout::EnsureVisible(int i) {
  if (mLayout.DilgCount() == 0) return;
  i = std::clamp(i, 0, mLayout.DilgCount() - 1);
  if (!mHost.IsShown()) return;
  const int first = mLayout.First();
  // In the paragraph panel, a dialogue just below the first row counts as in sight, and even the
  // scroll bar stays put.
  if (mPrgpPanel && first >= 0 && i == first + 1) return;
  auto cascade = [this, i] {
    mLayout.LayoutFrom(i - 2, true);
    if (Count() < 3) mLayout.LayoutFrom(i - 1, true);
    if (Count() < 2) mLayout.LayoutFrom(i, true);
  };
  if (first < 0) {
    mLayout.LayoutFrom(i - 2, true);
    if (Count() < 3) mLayout.LayoutFrom(i - 1, true);
    if (Count() <= 1) mLayout.LayoutFrom(i, true);
  } else if (Count() >= 2) {
    // With two or more rows, i counts as in sight only strictly between the first row and the
    // partly visible last row.
    if (i <= first || i >= first + Count() - 1) cascade();
  } else if (i < first || i > first + Count() - 1) {
    mLayout.LayoutFrom(i, true);
  }
  if (Count() <= 0) mLayout.LayoutFrom(i, false);
  mHost.SetScrollValue(i, false);
}

void CModiLayout::ScrollToIndex(int i) {
  if (mLayout.DilgCount() == 0) return;
  i = std::clamp(i, 0, mLayout.DilgCount() - 1);
  mHost.SetScrollValue(i, true);
  LayoutFrom(i);
}

void CModiLayout::PageDown() {
  if (mLayout.First() < 0) return;
  const int count = Count();
  // The rows kept for overlap grow with the page: a count of 4 keeps 1, 6 keeps 2, 10 keeps 3.
  // From first 30 with count 10, the new first is 37.
  const int k = count < 5 ? 1 : count <= 8 ? 2 : 3;
  ScrollToIndex(mLayout.First() + count - k);
}

void CModiLayout::PageUp() {
  const int oldFirst = mLayout.First();
  if (oldFirst < 0 || !Usable()) return;
  int b = Count();
  // Near the end the count is short, so the page is estimated as height / 100.
  if (oldFirst + Count() >= mLayout.DilgCount() - 1) b = mHost.PageHeight() / 100;
  const int adj = b > 10 ? 2 : b >= 6 ? 1 : 0;
  // d always moves at least one row back.
  int d = std::min(oldFirst + adj - b, oldFirst - 1);
  for (;;) {
    ScrollToIndex(d);
    if (oldFirst < mLayout.First() + Count() || oldFirst == d + 1) break;
    // Example: oldFirst 20, new first 8, count 5 give a step of 8.
    const int step = oldFirst - mLayout.First() - Count() + 1;
    // A step always moves towards the old first row; the guard keeps a view
    // that shows nothing from turning forever.
    if (step <= 0 || d >= oldFirst - 1) break;
    d += step;
  }
}

}  // namespace UIDrawMtrl
