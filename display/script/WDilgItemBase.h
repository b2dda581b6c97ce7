#pragma once
// What every dialogue item of a learning script scene carries, and the two
// extra interfaces of the time and dialogue variants.
// Threads: event thread only. Ownership: items belong to their scene; the
// material outlives them (scenes are cleared before a material closes).

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace UIDrawMtrl::UiDrawScriptLrn {
class CDilgPictureCache;
}

namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn {

// Where an item's line comes from.
struct SDilgItemSrc {
  NmMtrlInfo::IMtrlInfo* mtrl = nullptr;
  int lang = 1;                           // 1 target, 2 native
  int index = 0;                          // the dialogue
  int width = 0;                          // available width in pixels
  int diffKind = 0;                       // mark type of the difficulty colour; 0 none
  CDilgPictureCache* pictures = nullptr;  // the column's rendered pictures; null: render each time
};

class WDilgItemBase {
 public:
  explicit WDilgItemBase(const SDilgItemSrc& src) : mSrc(src) {}
  virtual ~WDilgItemBase() = default;
  int DilgIndex() const { return mSrc.index; }

 protected:
  SDilgItemSrc mSrc;
};

class IDilgItemTimeBase {
 public:
  virtual ~IDilgItemTimeBase() = default;
  virtual void SetHighlighted(bool on) = 0;
};

class IDilgItemDiffBase {
 public:
  virtual ~IDilgItemDiffBase() = default;
  virtual void RefreshDiffColor() = 0;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn
