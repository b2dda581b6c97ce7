/*
 * Keeps one colour per difficulty level in a file-level table that InitLevelColors fills and
 * GetLevelColor reads. Any level outside the built count, including every level before the first
 * build, reads as black.
 */
#include "uibase/LevelColors.h"

#include <algorithm>

namespace NmApp {

namespace {

constexpr int kMaxLevels = 7;
QColor sColors[kMaxLevels];
int sCount = 0;

}  // namespace

void InitLevelColors(int levelCount) {
  const int n = std::clamp(levelCount, 1, kMaxLevels);
  sColors[0] = QColor(0, 0, 0);
  if (n == 2) sColors[1] = QColor(255, 0, 0);
  if (n == 3) {
    sColors[1] = QColor(255, 0, 0);
    sColors[2] = QColor(255, 0, 255);
  }
  if (n >= 4) {
    // Black rising to red over entries 0..c, then red turning to magenta.
    const int c = n / 2;
    // For n = 6, c = 3, so entries 0..3 are 0, 85, 170 and 255 red. The next loop gives entry 4 a
    // blue of 255/(6-3-1) = 127 and entry 5 a blue of 255.
    for (int j = 0; j <= c; ++j) sColors[j] = QColor(j * 255 / c, 0, 0);
    for (int k = 1; c + k < n; ++k) sColors[c + k] = QColor(255, 0, k * 255 / (n - c - 1));
  }
  sCount = n;
}

QColor GetLevelColor(int level) {
  if (level < 0 || level >= sCount) return QColor(0, 0, 0);
  return sColors[level];
}

}  // namespace NmApp
