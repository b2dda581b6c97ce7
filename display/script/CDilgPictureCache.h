#pragma once
// Rendered subtitle pictures of one script column, by dialogue, available
// width and colour, so that scrolling back, recolouring to a colour seen
// before and laying out again do not decode the same picture twice. The most
// recently used pictures are kept within a byte budget; a dialogue without a
// picture is kept as a null pixmap. The owner drops everything whenever the
// material or the column's language changes.
// Threads: event thread only (QPixmap).

#include <QPixmap>
#include <QRgb>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

namespace UIDrawMtrl::UiDrawScriptLrn {

class CDilgPictureCache {
 public:
  // Pixels of about 600 pictures of a 300-pixel-wide column.
  static constexpr int64_t kDefaultBudget = int64_t{16} << 20;

  explicit CDilgPictureCache(int64_t budgetBytes = kDefaultBudget) : mBudget(budgetBytes) {}

  // The picture of dialogue index at width in rgb (0x00RRGGBB): the kept one,
  // or render()'s, which is then kept.
  QPixmap Get(int index, int width, QRgb rgb, const std::function<QPixmap()>& render);
  void Drop();

  int Count() const { return static_cast<int>(mUse.size()); }
  int64_t Bytes() const { return mBytes; }

 private:
  struct SEntry {
    uint64_t key;
    QPixmap pixmap;
    int64_t bytes;
  };

  int64_t mBudget;
  int64_t mBytes = 0;
  std::list<SEntry> mUse;  // most recently used first
  std::unordered_map<uint64_t, std::list<SEntry>::iterator> mByKey;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn
