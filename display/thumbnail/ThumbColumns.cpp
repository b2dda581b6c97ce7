/*
 * Maps between ms and pixel columns of the thumbnail strips, and reads the dialogue ranges and the
 * paragraph ends from an open material.
 */
#include "display/thumbnail/ThumbColumns.h"

#include <cmath>

#include "material/facade/IMtrlInfo.h"

namespace NmPlay::NmThumbnail {

double ThumbScale(int width, int lengthMs) {
  if (width <= 0 || lengthMs <= 0) return kNoMtrlScale;
  return static_cast<double>(width) / lengthMs;
}

// lround rounds halves away from zero: with scale 0.5, 3 ms is 1.5 and goes to column 2.
int ColumnOfMs(int ms, double scale) { return static_cast<int>(std::lround(ms * scale)); }

int MsOfColumn(int column, double scale) { return static_cast<int>(std::lround(column / scale)); }

// The result stays between 0 and width - 1, and is 0 whenever width is not positive.
int ClampColumn(int column, int width) {
  if (column >= width) column = width - 1;
  return column < 0 ? 0 : column;
}

std::vector<SMsRange> ReadDilgRanges(const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  // A negative dialogue count gives an empty list.
  std::vector<SMsRange> ranges(static_cast<size_t>(qMax(0, fixed.GetDilgCount())));
  for (size_t i = 0; i < ranges.size(); ++i) {
    ranges[i].beginMs = fixed.getDilgBeginMs(static_cast<int>(i));
    ranges[i].endMs = fixed.getDilgEndMs(static_cast<int>(i));
  }
  return ranges;
}

std::vector<int> ReadPrgpDlmts(const NmMtrlInfo::IMtrlInfoFixed& fixed) {
  std::vector<int> dlmts;
  // The last paragraph is skipped, so a material with one paragraph has no delimiters; only each
  // paragraph's end is kept.
  for (int p = 0; p + 1 < fixed.GetPrgpCount(); ++p) {
    int begin = 0, end = 0;
    fixed.GetPrgpTimeRange(p, &begin, &end);
    dlmts.push_back(end);
  }
  return dlmts;
}

}  // namespace NmPlay::NmThumbnail
