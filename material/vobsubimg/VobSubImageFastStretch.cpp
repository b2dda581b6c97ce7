#include "material/vobsubimg/VobSubImageFastStretch.h"

#include "shell/dbglog/DbgLog.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace NmMtrlInfoCommon {

CVobSubImageFastStretch::STap CVobSubImageFastStretch::MakeTap(int64_t fixed, int size) {
  const int pos = std::min(static_cast<int>(fixed >> 16), size - 1);
  return {pos, std::min(pos + 1, size - 1), static_cast<uint32_t>((fixed >> 8) & 0xFF)};
}

// Adds one bilinear sample of src at (tx, ty): colour channels as
// sum(weight * alpha * channel) >> 24, alpha as sum(weight * alpha) >> 16.
void CVobSubImageFastStretch::AddSample(const uint8_t* src, int w, const STap& tx, const STap& ty,
                                        uint32_t* acc) {
  const uint8_t* px[4] = {src + (static_cast<size_t>(ty.pos0) * w + tx.pos0) * 4,
                          src + (static_cast<size_t>(ty.pos0) * w + tx.pos1) * 4,
                          src + (static_cast<size_t>(ty.pos1) * w + tx.pos0) * 4,
                          src + (static_cast<size_t>(ty.pos1) * w + tx.pos1) * 4};
  const uint32_t wt[4] = {(256 - tx.frac) * (256 - ty.frac), tx.frac * (256 - ty.frac),
                          (256 - tx.frac) * ty.frac, tx.frac * ty.frac};
  uint32_t b = 0, g = 0, r = 0, a = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t wa = wt[i] * px[i][3];
    b += wa * px[i][0];
    g += wa * px[i][1];
    r += wa * px[i][2];
    a += wa;
  }
  acc[0] += b >> 24;
  acc[1] += g >> 24;
  acc[2] += r >> 24;
  acc[3] += a >> 16;
}

void CVobSubImageFastStretch::CalcDstSize(int w, int h, int targetWidth, int refWidth, int* dstW, int* dstH) {
  const int divisor = std::max(refWidth, w);
  if (divisor <= 0) {
    *dstW = *dstH = 0;
    return;
  }
  const double dw = std::floor((static_cast<double>(w) * targetWidth + 0.99) / divisor);
  const double dh = std::floor((static_cast<double>(h) * targetWidth + 0.99) / divisor);
  // Sizes beyond int cannot be held anyway; they count as no size.
  *dstW = dw > 0 && dw < 1e9 ? static_cast<int>(dw) : 0;
  *dstH = dh > 0 && dh < 1e9 ? static_cast<int>(dh) : 0;
}

int CVobSubImageFastStretch::Stretch(const uint8_t* src, int w, int h, int targetWidth, int refWidth) {
  int dstW, dstH;
  CalcDstSize(w, h, targetWidth, refWidth, &dstW, &dstH);
  return StretchBlt(src, w, h, dstW, dstH);
}

int CVobSubImageFastStretch::StretchBlt(const uint8_t* src, int w, int h, int dstW, int dstH) {
  mWidth = mHeight = 0;
  if (w <= 0 || h <= 0 || dstW <= 0 || dstH <= 0 || src == nullptr) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_VobSubImg, 0,
                            "NmMtrlInfoCommon::CVobSubImageFastStretch::StretchBlt",
                            "srcW: %d, srcH: %d; dstW: %d, dstH: %d\n", w, h, dstW, dstH);
    return -1;
  }
  const size_t need = (static_cast<size_t>(dstW) + 2) * (static_cast<size_t>(dstH) + 2);
  try {
    if (mPixels.size() < need) mPixels.resize(need);
    if (mColTaps.size() < static_cast<size_t>(dstW) * 2) mColTaps.resize(static_cast<size_t>(dstW) * 2);
  } catch (const std::bad_alloc&) {
    return -1;
  }

  // 16.16 steps, even so that half a step is exact.
  const int64_t stepX = (static_cast<int64_t>(w) * 65536 / dstW) & ~int64_t{1};
  const int64_t stepY = (static_cast<int64_t>(h) * 65536 / dstH) & ~int64_t{1};
  for (int x = 0; x < dstW; ++x) {
    mColTaps[2 * x] = MakeTap(x * stepX, w);
    mColTaps[2 * x + 1] = MakeTap(x * stepX + stepX / 2, w);
  }
  uint8_t* out = reinterpret_cast<uint8_t*>(mPixels.data());
  for (int y = 0; y < dstH; ++y) {
    const STap rows[2] = {MakeTap(y * stepY, h), MakeTap(y * stepY + stepY / 2, h)};
    for (int x = 0; x < dstW; ++x, out += 4) {
      uint32_t acc[4] = {0, 0, 0, 0};
      for (const STap& row : rows) {
        AddSample(src, w, mColTaps[2 * x], row, acc);
        AddSample(src, w, mColTaps[2 * x + 1], row, acc);
      }
      for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(acc[c] / 4);
    }
  }
  mWidth = dstW;
  mHeight = dstH;
  return 0;
}

}  // namespace NmMtrlInfoCommon
