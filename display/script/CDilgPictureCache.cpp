/*
 * Renders a subtitle picture only when no kept copy matches the key, and holds kept pictures in a
 * recency list; a hash map points from each key to its node, and a running byte total stays within
 * the budget.
 */
#include "display/script/CDilgPictureCache.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

namespace {
// A null pixmap still costs its bookkeeping.
constexpr int64_t kEntryBytes = 64;
}  // namespace

QPixmap CDilgPictureCache::Get(int index, int width, QRgb rgb, const std::function<QPixmap()>& render) {
  // Packs index above bit 40, the low 16 bits of width at bit 24 and the 24 colour bits below
  // that.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(index)) << 40) |
                       (static_cast<uint64_t>(static_cast<uint32_t>(width) & 0xFFFFu) << 24) |
                       (rgb & 0xFFFFFFu);
  const auto found = mByKey.find(key);
  if (found != mByKey.end()) {
    // splice moves the node to the front without invalidating the iterator held in mByKey.
    mUse.splice(mUse.begin(), mUse, found->second);
    return found->second->pixmap;
  }
  QPixmap pixmap = render();
  // Four bytes per pixel, so a 300x40 picture costs 64 + 48000 = 48064.
  const int64_t bytes = kEntryBytes + int64_t{pixmap.width()} * pixmap.height() * 4;
  // A picture that alone exceeds the budget is returned without being kept or evicting anything.
  if (bytes > mBudget) return pixmap;
  while (!mUse.empty() && mBytes + bytes > mBudget) {
    mBytes -= mUse.back().bytes;
    mByKey.erase(mUse.back().key);
    mUse.pop_back();
  }
  mUse.push_front(SEntry{key, pixmap, bytes});
  mByKey.emplace(key, mUse.begin());
  mBytes += bytes;
  return pixmap;
}

void CDilgPictureCache::Drop() {
  mByKey.clear();
  mUse.clear();
  mBytes = 0;
}

}  // namespace UIDrawMtrl::UiDrawScriptLrn
