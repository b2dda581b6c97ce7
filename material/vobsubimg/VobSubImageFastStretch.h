#pragma once
// Fixed-point scaler of decoded subtitle pictures (contracts in VobSubImage.h).

#include <cstdint>
#include <vector>

namespace NmMtrlInfoCommon {

class CVobSubImageFastStretch {
 public:
  // Output size of a w x h picture for targetWidth with the reference width
  // refWidth: every picture of a language is scaled by targetWidth / refWidth,
  // and one wider than refWidth is scaled to targetWidth.
  static void CalcDstSize(int w, int h, int targetWidth, int refWidth, int* dstW, int* dstH);

  // Scales the w x h BGRA picture src to the size CalcDstSize gives. 0, or -1
  // (empty output) when a size is not positive or memory ran out.
  int Stretch(const uint8_t* src, int w, int h, int targetWidth, int refWidth);
  // The same for a picture given as colour entries (0 to 3, one byte each) of
  // the four BGRA colours colors: the same output as Stretch of the picture in
  // those colours.
  int StretchEntries(const uint8_t* entries, const uint32_t* colors, int w, int h, int targetWidth,
                     int refWidth);

  const uint8_t* GetPixels() const {
    return mWidth > 0 ? reinterpret_cast<const uint8_t*>(mPixels.data()) : nullptr;
  }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }

 private:
  // One bilinear tap along an axis: the two neighbouring source positions and the
  // 8-bit weight of the second.
  struct STap {
    int pos0;
    int pos1;
    uint32_t frac;
  };
  // A source row filtered horizontally: for each column tap (all first taps, then
  // all second ones) and channel (blue, green, red, alpha), the sum of weight *
  // alpha * channel (weight * alpha * 256 for alpha).
  struct SFilteredRow {
    int row = -1;
    std::vector<uint32_t> sums;
  };

  static STap MakeTap(int64_t fixed, int size);
  // The filtered row, from the cache or computed into a slot whose row is not in keep[4].
  const uint32_t* FilteredRow(const uint8_t* src, int w, int row, int dstW, const int* keep);
  // Premultiplies one source row into pre and filters it at the taps into sums.
  static void FilterRow(const uint8_t* in, int w, const STap* taps, int tapCount, uint32_t* pre,
                        uint32_t* sums);
  // The same for a row of colour entries whose premultiplied colours are pre[4 * entry].
  static void FilterEntryRow(const uint8_t* in, const STap* taps, int tapCount, const uint32_t* pre,
                             uint32_t* sums);
  // One output row: per channel, the average of the four samples of column taps
  // a and b and row taps (a, b) and (c, d) from the rows above (0) and below (1).
  static void VerticalPass(const uint32_t* a0, const uint32_t* a1, const uint32_t* b0, const uint32_t* b1,
                           uint32_t w1, const uint32_t* c0, const uint32_t* c1, const uint32_t* d0,
                           const uint32_t* d1, uint32_t v1, int n, uint8_t* out);
  // src: BGRA pixels, or colour entries when mEntryPre is set.
  int StretchBlt(const uint8_t* src, int w, int h, int dstW, int dstH);

  std::vector<uint32_t> mPixels;  // (w + 2) * (h + 2) words, BGRA bytes in each
  std::vector<STap> mColTaps;     // at x of each output column, then half a step right
  std::vector<uint32_t> mPremul;  // one source row: alpha * blue, green, red, and alpha * 256
  uint32_t mEntryPre[16] = {};    // the same for the four colours of a picture of entries
  bool mEntries = false;          // the picture being scaled is one of entries
  SFilteredRow mRows[4];          // the rows one output row needs at most
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace NmMtrlInfoCommon
