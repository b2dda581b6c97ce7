#pragma once
// Reference width of the subtitle pictures of one language (contracts in VobSubImage.h).
//
// A store keeps one record per language, feeds it the width of every decoded
// picture, and before writing turns the two robust maxima into the two
// reference widths with BalanceRefWidths.

namespace NmMtrlInfoCommon {

class CVobSubRefWidth {
 public:
  // A larger width displaces the smallest of the three kept; equal widths both stay.
  void AddWidth(int width);
  // The largest width, unless it stands out: when all three are non-zero and the
  // largest is at least 50 above the third, the second when it lies less than 50
  // above the third, else the third.
  int GetRobustMax() const;
  void Reset();

  // When the two widths differ by more than 50 the smaller one is raised to the
  // midpoint: smaller + (larger - smaller) / 2.
  static void BalanceRefWidths(int* origWidth, int* tranWidth);

 private:
  int mLargest[3] = {0, 0, 0};  // largest first
};

}  // namespace NmMtrlInfoCommon
