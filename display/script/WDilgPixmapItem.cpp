/*
 * Builds bitmap dialogue items for the learning script scene. The picture is asked from the
 * material's fixed part for the item's language, index and width, either recoloured to one colour
 * or in its own colours. The store's buffer is copied into a QImage. Render goes through the
 * column's picture cache when the source has one and records the resulting size. The time variant
 * switches between black and the highlight colour. The dialogue variant takes the difficulty
 * colour at construction and on each RefreshDiffColor.
 */
#include "display/script/WDilgPixmapItem.h"

#include <QCursor>
#include <QPixmap>

#include "display/script/CDilgPictureCache.h"
#include "display/script/DilgColor.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn {

namespace {

// Bytes blue, green, red, alpha with the colours already weighted by alpha:
// premultiplied 32-bit ARGB on little-endian machines. Copied: the store
// reuses its buffer at the next request.
QImage CopyImage(int rc, const unsigned char* pixels, int width, int height) {
  // A nonzero result code, a null buffer or an empty size gives a null image, which Render turns
  // into an empty pixmap.
  if (rc != 0 || !pixels || width <= 0 || height <= 0) return QImage();
  // Stride is width * 4 bytes, so rows are tightly packed; a 100-pixel-wide picture has 400-byte
  // rows.
  return QImage(pixels, width, height, width * 4, QImage::Format_ARGB32_Premultiplied).copy();
}

}  // namespace

QImage RenderDilgImage(const SDilgItemSrc& src, const QColor& color) {
  NmMtrlInfo::IMtrlInfoFixed* fixed = src.mtrl->GetFixed();
  // Only the RGB part is passed on; the alpha byte of the colour is masked off.
  const unsigned int rgb = color.rgb() & 0xFFFFFFu;
  const unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Language 1 asks for the target line; every other value asks for the native line.
  const int rc = src.lang == 1
                     ? fixed->GetDilgOrigImageColor(src.index, src.width, rgb, &pixels, &width, &height)
                     : fixed->GetDilgTranImageColor(src.index, src.width, rgb, &pixels, &width, &height);
  return CopyImage(rc, pixels, width, height);
}

QImage RenderDilgImage(const SDilgItemSrc& src) {
  NmMtrlInfo::IMtrlInfoFixed* fixed = src.mtrl->GetFixed();
  const unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  const int rc = src.lang == 1 ? fixed->GetDilgOrigImage(src.index, src.width, &pixels, &width, &height)
                               : fixed->GetDilgTranImage(src.index, src.width, &pixels, &width, &height);
  return CopyImage(rc, pixels, width, height);
}

WDilgPixmapItemBase::WDilgPixmapItemBase(const SDilgItemSrc& src) : WDilgItemBase(src) {
  setCursor(Qt::PointingHandCursor);
  // Picture items react to clicks over their whole rectangle, not only where pixels are opaque.
  setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
}

void WDilgPixmapItemBase::Render(const QColor& color) {
  auto render = [this, &color] {
    const QImage image = RenderDilgImage(mSrc, color);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  };
  // With a cache, the lookup key is index, width and 24-bit colour, and the render lambda goes
  // along with it.
  const QPixmap pixmap =
      mSrc.pictures ? mSrc.pictures->Get(mSrc.index, mSrc.width, color.rgb() & 0xFFFFFFu, render) : render();
  // A null pixmap gives 0 × 0, so HasPicture turns false and RenderedHeight is 0.
  mWidth = pixmap.width();
  mHeight = pixmap.height();
  setPixmap(pixmap);
}

WDilgPixmapItemTime::WDilgPixmapItemTime(const SDilgItemSrc& src) : WDilgPixmapItemBase(src) {
  // Starts black, matching mHighlighted false.
  Render(Qt::black);
}

void WDilgPixmapItemTime::SetHighlighted(bool on) {
  // An unchanged state returns early, so no re-render or cache lookup happens.
  if (on == mHighlighted) return;
  mHighlighted = on;
  Render(on ? HighlightColor() : QColor(Qt::black));
}

WDilgPixmapItemDiff::WDilgPixmapItemDiff(const SDilgItemSrc& src) : WDilgPixmapItemBase(src) {
  RefreshDiffColor();
}

void WDilgPixmapItemDiff::RefreshDiffColor() { Render(DiffColor(mSrc.mtrl, mSrc.diffKind, mSrc.index)); }

}  // namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn
