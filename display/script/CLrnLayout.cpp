/*
 * Lays out the learning view through the host. Each layout calls BeginDraw, then draws separators
 * and dialogues from the top down until the host reports the view full, then calls EndDraw with
 * the entries. mFirst and mCount record the result. EnsureVisible, paging and stepping read them
 * to decide whether to lay out again and from where. A request made while the view is hidden waits
 * in mPending and mRemembered until Relayout.
 */
#include "display/script/CLrnLayout.h"

#include <algorithm>

namespace UIDrawMtrl {

namespace {
constexpr int kTopY = 10;     // y of the first row
constexpr int kMinRow = 25;   // the least height of a row or separator
constexpr int kColumnDy = 2;  // column coordinates = script view coordinates + 2
}  // namespace

void CLrnLayout::Reset(int dilgCount, bool bitmap) {
  mDilgCount = dilgCount > 0 ? dilgCount : 0;
  mBitmap = bitmap;
  mFirst = -1;
  mCount = 0;
  mPending = false;
  mRemembered = -1;
  mEntries.clear();
}

void CLrnLayout::Forget() {
  mFirst = -1;
  mCount = 0;
  mEntries.clear();
}

bool CLrnLayout::DrawDlmt(int prgp, int* y) {
  int bottom = *y;
  const bool full = mHost->DrawPrgpDlmt(prgp, *y, &bottom);
  // Rows shorter than kMinRow are padded. Entries are stored in column coordinates.
  bottom = std::max(bottom, *y + kMinRow);
  mEntries.push_back({kEntry_PrgpDlmt, prgp, *y + kColumnDy, bottom + kColumnDy});
  *y = bottom + mRowGap;
  return full;
}

int CLrnLayout::LayoutFrom(int first, bool withHeader) {
  if (mDilgCount == 0) return -1;
  first = std::clamp(first, 0, mDilgCount - 1);
  if (!mHost->IsShown()) return -1;
  mEntries.clear();
  mHost->BeginDraw(first);
  int y = kTopY;
  bool full = false;
  if (withHeader) {
    for (int p : mDlmts.GetDlmtsBefore(first)) {
      if (DrawDlmt(p, &y)) {
        full = true;
        break;
      }
    }
  }
  int stop = first;
  if (full) {
    // If the header alone fills the view, the count becomes 0, and callers take that as the cue to
    // lay out again without the header.
    stop = first - 1;  // nothing fitted below the header
  } else {
    int i = first;
    for (; i < mDilgCount && !full; ++i) {
      int bottom = y;
      full = mHost->DrawDilg(i, y, &bottom);
      bottom = std::max(bottom, y + kMinRow);
      mEntries.push_back({kEntry_Dilg, i, y + kColumnDy, bottom + kColumnDy});
      if (full) break;
      y = bottom + mRowGap;
      for (int p : mDlmts.GetDlmtsAfter(i)) {
        if (DrawDlmt(p, &y)) {
          full = true;
          break;
        }
      }
      if (full) {
        ++i;
        break;
      }
    }
    // stop is one past the last drawn dialogue when the loop ran off the end or a separator filled
    // the view, and is the dialogue that filled it otherwise. With 3 dialogues all fitting from 0,
    // the count is 4.
    stop = i;
  }
  mFirst = first;
  mCount = stop - first + 1;
  mHost->EndDraw(mEntries);
  return 0;
}

// Suppose the layout from indx - 2 gives a count of 2. Then indx - 2 is shown and indx - 1 only
// partly, so the next try starts at indx - 1. Each later try starts closer to indx.
void CLrnLayout::Cascade(int start, int indx) {
  LayoutFrom(start, true);
  if (mCount < 3) LayoutFrom(indx - 1, true);
  if (mCount < 2) LayoutFrom(indx, true);
  if (mCount <= 0) LayoutFrom(indx, false);
  mHost->SetScrollValue(indx, false);
}

void CLrnLayout::EnsureVisible(int indx) {
  if (mDilgCount == 0) return;
  indx = std::clamp(indx, 0, mDilgCount - 1);
  if (!mHost->IsShown()) {
    mPending = true;
    mRemembered = indx;
    return;
  }
  // No layout exists yet, for example right after Reset or Forget.
  if (mFirst < 0) {
    Cascade(indx - 2, indx);
    return;
  }
  if (mCount < 3) {
    if (indx < mFirst || indx > mFirst + mCount - 1) {
      LayoutFrom(indx, true);
      if (mCount <= 0) LayoutFrom(indx, false);
    }
    mHost->SetScrollValue(indx, false);
    return;
  }
  // The target counts as in sight only strictly between the first row and the partly visible last
  // row.
  if (mFirst < indx && indx < mFirst + mCount - 1) {
    mHost->SetScrollValue(indx, false);
    return;
  }
  Cascade(indx - 2, indx);
}

void CLrnLayout::Relayout() {
  if (mDilgCount == 0 || !mHost->IsShown()) return;
  if (mPending) {
    const int indx = mRemembered;
    mPending = false;
    mRemembered = -1;
    Cascade(indx - 2, indx);
  } else if (mFirst >= 0) {
    Redo();
  }
}

void CLrnLayout::Redo() {
  if (mFirst < 0) return;
  const int first = mFirst;
  LayoutFrom(first, true);
  if (mCount <= 0) LayoutFrom(first, false);
}

void CLrnLayout::ScrollToIndex(int i) {
  if (mDilgCount == 0) return;
  i = std::clamp(i, 0, mDilgCount - 1);
  // The scroll bar is set before the layout, marked as the view's own move.
  mHost->SetScrollValue(i, true);
  LayoutFrom(i, true);
}

void CLrnLayout::PageDown() {
  if (mFirst < 0) return;
  // The partly visible last row becomes the new first row, always advancing by at least one.
  ScrollToIndex(mFirst + std::max(mCount - 1, 1));
}

void CLrnLayout::PageUp() {
  if (mFirst < 0 || !mHost->IsShown()) return;
  int b = mCount;
  // Near the end the count is short, so the page size is estimated from the height instead; 800
  // pixels give 10.
  if (mFirst + mCount >= mDilgCount - 1) b = mHost->PageHeight() / 80;
  // The result is averaged with the previous page size: a previous 10 and a current 6 give 8.
  if (mAveraged != 0) b = (b + mAveraged) / 2;
  mAveraged = b;
  int d = mFirst - b;
  // Bitmap dialogues keep 3, 2 or 1 rows of overlap.
  if (mBitmap) d += b > 10 ? 3 : b >= 6 ? 2 : b >= 3 ? 1 : 0;
  const int oldFirst = mFirst;
  ScrollToIndex(d);
  d = mFirst;
  // This loop walks forward until the old first row is laid out again. With oldFirst 20, new first
  // 8 and count 5, d moves by 8 to 16.
  while (oldFirst >= mFirst + mCount && d < oldFirst) {
    d += oldFirst - mFirst - mCount + 1;
    ScrollToIndex(d);
    d = mFirst;
  }
}

}  // namespace UIDrawMtrl
