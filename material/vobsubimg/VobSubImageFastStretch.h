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

  static STap MakeTap(int64_t fixed, int size);
  static void AddSample(const uint8_t* src, int w, const STap& tx, const STap& ty, uint32_t* acc);
  int StretchBlt(const uint8_t* src, int w, int h, int dstW, int dstH);

  std::vector<uint32_t> mPixels;  // (w + 2) * (h + 2) words, BGRA bytes in each
  std::vector<STap> mColTaps;     // two horizontal taps per output column
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace NmMtrlInfoCommon
