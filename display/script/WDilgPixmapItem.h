#pragma once
// Bitmap dialogue items: the subtitle picture of the dialogue's line, decoded
// by the material's bitmap store, scaled for the available width and
// recoloured (black, blue when highlighted, or the difficulty colour). A
// picture that cannot be had leaves an empty item.

#include <QGraphicsPixmapItem>
#include <QImage>

#include "display/script/WDilgItemBase.h"

namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn {

// The picture of src's line in color; a null image when there is none.
QImage RenderDilgImage(const SDilgItemSrc& src, const QColor& color);
// The picture of src's line in the subtitle's own colours; a null image when
// there is none.
QImage RenderDilgImage(const SDilgItemSrc& src);

class WDilgPixmapItemBase : public QGraphicsPixmapItem, public WDilgItemBase {
 public:
  explicit WDilgPixmapItemBase(const SDilgItemSrc& src);
  // Whether the last rendering gave a picture.
  bool HasPicture() const { return mWidth > 0; }
  int RenderedHeight() const { return mHeight; }

 protected:
  void Render(const QColor& color);

 private:
  int mWidth = 0;
  int mHeight = 0;
};

class WDilgPixmapItemTime : public WDilgPixmapItemBase, public IDilgItemTimeBase {
 public:
  explicit WDilgPixmapItemTime(const SDilgItemSrc& src);
  void SetHighlighted(bool on) override;

 private:
  bool mHighlighted = false;
};

class WDilgPixmapItemDiff : public WDilgPixmapItemBase, public IDilgItemDiffBase {
 public:
  explicit WDilgPixmapItemDiff(const SDilgItemSrc& src);
  void RefreshDiffColor() override;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn
