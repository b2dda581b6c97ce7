#pragma once
// The learning script view's layout and scrolling, free of pixels: which
// dialogues and separators stand in the view from a first dialogue downwards,
// keeping a dialogue in sight, paging, stepping and the averaged page size.
// The view never scrolls pixels: scrolling lays out again from another first
// dialogue. The host (the view widget, or a test) draws and measures.
// Threads: event thread only. Ownership: the host outlives the layout.

#include <vector>

#include "display/script/CCalcPrgpDlmt.h"
#include "display/script/SLabelEntry.h"

namespace UIDrawMtrl {

// What the layout drives. Drawing calls come between BeginDraw and EndDraw.
class ILrnLayoutHost {
 public:
  virtual ~ILrnLayoutHost() = default;
  // Whether the view is shown; nothing is laid out while it is hidden.
  virtual bool IsShown() const = 0;
  // The view's height in pixels (page up estimates a page as height / 80).
  virtual int PageHeight() const = 0;
  virtual void BeginDraw(int first) = 0;
  // Draws dialogue i (separator after paragraph prgp) with its top at y in
  // every shown script view; *bottom = the largest bottom (y when none draws).
  // Returns whether the view is full.
  virtual bool DrawDilg(int i, int y, int* bottom) = 0;
  virtual bool DrawPrgpDlmt(int prgp, int y, int* bottom) = 0;
  // The layout is complete: the columns take the entries.
  virtual void EndDraw(const std::vector<SLabelEntry>& entries) = 0;
  // Moves the scroll bar; selfMove: the view moves it, not the learner.
  virtual void SetScrollValue(int value, bool selfMove) = 0;
};

class CLrnLayout {
 public:
  // rowGap: the pixels between a row's bottom and the next row (10 in the
  // learning views, 20 in the modification panels).
  explicit CLrnLayout(ILrnLayoutHost* host, int rowGap = 10) : mHost(host), mRowGap(rowGap) {}

  // A material was opened (dilgCount dialogues; bitmap: bitmap dialogues) or
  // closed (0): nothing is laid out, nothing is pending.
  void Reset(int dilgCount, bool bitmap);
  // The material's dialogues were inserted or deleted: the next layouts use
  // the new count; what is laid out stays until then.
  void SetDilgCount(int dilgCount) { mDilgCount = dilgCount > 0 ? dilgCount : 0; }
  // The rows shown changed without a layout (the modification scene re-paired
  // lines in place): the visible count becomes count.
  void SetVisibleCount(int count) { mCount = count; }
  CCalcPrgpDlmt& Dlmts() { return mDlmts; }

  // Lays out from first (clamped) downwards; with the header, the separators
  // listed before first stand above it. -1 when there are no dialogues or the
  // view is hidden, else 0.
  int LayoutFrom(int first, bool withHeader);
  // Keeps dialogue indx in sight with two dialogues of context above it when
  // they fit; while hidden, remembers it for Relayout.
  void EnsureVisible(int indx);
  // On show or resize: a pending request is carried out; otherwise what was
  // laid out is laid out again from the same first dialogue.
  void Relayout();
  // Lays out again from the same first dialogue (with the header, or without
  // it when nothing fitted), e.g. after a language was shown or hidden.
  void Redo();
  void ScrollToIndex(int i);
  void StepUp() { ScrollToIndex(mFirst - 1); }
  void StepDown() { ScrollToIndex(mFirst + 1); }
  void PageDown();
  void PageUp();
  // Drops the layout (first -1, count 0) but keeps a pending request.
  void Forget();

  int DilgCount() const { return mDilgCount; }
  int First() const { return mFirst; }
  // Laid-out dialogues from First(), the partly visible last one included; at
  // the end of the material one past the last dialogue.
  int Count() const { return mCount; }
  int AveragedPage() const { return mAveraged; }
  bool Pending() const { return mPending; }
  int Remembered() const { return mRemembered; }
  const std::vector<SLabelEntry>& Entries() const { return mEntries; }

 private:
  bool DrawDlmt(int prgp, int* y);
  void Cascade(int start, int indx);

  ILrnLayoutHost* mHost;
  int mRowGap;
  CCalcPrgpDlmt mDlmts;
  std::vector<SLabelEntry> mEntries;
  int mDilgCount = 0;
  bool mBitmap = false;
  int mFirst = -1;
  int mCount = 0;
  int mAveraged = 0;
  bool mPending = false;
  int mRemembered = -1;
};

}  // namespace UIDrawMtrl
