/*
 * Keeps the three largest widths fed to AddWidth in descending order and derives a maximum that
 * drops widths standing 50 or more above the third; BalanceRefWidths evens out two such widths.
 */
#include "material/vobsubimg/VobSubRefWidth.h"

namespace NmMtrlInfoCommon {

void CVobSubRefWidth::AddWidth(int width) {
  if (width <= mLargest[2]) return;
  int pos = 2;
  // Shifts smaller kept widths down one place until width finds its slot.
  while (pos > 0 && mLargest[pos - 1] < width) {
    mLargest[pos] = mLargest[pos - 1];
    --pos;
  }
  mLargest[pos] = width;
}

int CVobSubRefWidth::GetRobustMax() const {
  const int first = mLargest[0], second = mLargest[1], third = mLargest[2];
  // Any zero means fewer than three widths were seen, so no outlier is dropped.
  if (first == 0 || second == 0 || third == 0 || first < third + 50) return first;
  return second < third + 50 ? second : third;
}

void CVobSubRefWidth::Reset() { mLargest[0] = mLargest[1] = mLargest[2] = 0; }

void CVobSubRefWidth::BalanceRefWidths(int* origWidth, int* tranWidth) {
  int* smaller = *origWidth < *tranWidth ? origWidth : tranWidth;
  int* larger = smaller == origWidth ? tranWidth : origWidth;
  if (*larger - *smaller > 50) *smaller += (*larger - *smaller) / 2;
}

}  // namespace NmMtrlInfoCommon
