#include "material/vobsubimg/VobSubImageFastStretch.h"

#include "foundation/dbglog/DbgLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

// The two inner loops get a copy for AVX2 (eight 32-bit multiplies at once),
// chosen at run time on machines that have it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VP_SIMD_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VP_SIMD_CLONES
#endif

namespace NmMtrlInfoCommon {

CVobSubImageFastStretch::STap CVobSubImageFastStretch::MakeTap(int64_t fixed, int size) {
  const int pos = std::min(static_cast<int>(fixed >> 16), size - 1);
  return {pos, std::min(pos + 1, size - 1), static_cast<uint32_t>((fixed >> 8) & 0xFF)};
}

VP_SIMD_CLONES void CVobSubImageFastStretch::FilterRow(const uint8_t* __restrict in, int w,
                                                       const STap* __restrict taps, int tapCount,
                                                       uint32_t* __restrict pre, uint32_t* __restrict sums) {
  for (int x = 0; x < w; ++x) {
    const uint32_t a = in[4 * x + 3];
    pre[4 * x] = a * in[4 * x];
    pre[4 * x + 1] = a * in[4 * x + 1];
    pre[4 * x + 2] = a * in[4 * x + 2];
    pre[4 * x + 3] = a << 8;  // so that every channel's sum is shifted by 24
  }
  // (256 - f) * p + f * q computed as 256 * p + f * (q - p), which wraps around
  // to the same integer in unsigned arithmetic; the four channels of a tap at once.
  typedef uint32_t V4 __attribute__((vector_size(16)));
  for (int t = 0; t < tapCount; ++t) {
    V4 p0, p1;
    std::memcpy(&p0, pre + 4 * taps[t].pos0, sizeof(V4));
    std::memcpy(&p1, pre + 4 * taps[t].pos1, sizeof(V4));
    const V4 sum = (p0 << 8) + taps[t].frac * (p1 - p0);
    std::memcpy(sums + 4 * t, &sum, sizeof(V4));
  }
}

VP_SIMD_CLONES void CVobSubImageFastStretch::FilterEntryRow(const uint8_t* __restrict in,
                                                            const STap* __restrict taps, int tapCount,
                                                            const uint32_t* __restrict pre,
                                                            uint32_t* __restrict sums) {
  typedef uint32_t V4 __attribute__((vector_size(16)));
  for (int t = 0; t < tapCount; ++t) {
    V4 p0, p1;
    std::memcpy(&p0, pre + 4 * in[taps[t].pos0], sizeof(V4));
    std::memcpy(&p1, pre + 4 * in[taps[t].pos1], sizeof(V4));
    const V4 sum = (p0 << 8) + taps[t].frac * (p1 - p0);
    std::memcpy(sums + 4 * t, &sum, sizeof(V4));
  }
}

const uint32_t* CVobSubImageFastStretch::FilteredRow(const uint8_t* src, int w, int row, int dstW,
                                                     const int* keep) {
  SFilteredRow* slot = nullptr;
  for (SFilteredRow& r : mRows) {
    if (r.row == row) return r.sums.data();
    if (slot == nullptr && r.row != keep[0] && r.row != keep[1] && r.row != keep[2] && r.row != keep[3]) {
      slot = &r;
    }
  }
  if (mEntries) {
    FilterEntryRow(src + static_cast<size_t>(row) * w, mColTaps.data(), 2 * dstW, mEntryPre,
                   slot->sums.data());
  } else {
    FilterRow(src + static_cast<size_t>(row) * w * 4, w, mColTaps.data(), 2 * dstW, mPremul.data(),
              slot->sums.data());
  }
  slot->row = row;
  return slot->sums.data();
}

// The same rule vertically: 256 * p + f * (q - p) fits 32 bits unsigned.
VP_SIMD_CLONES void CVobSubImageFastStretch::VerticalPass(
    const uint32_t* __restrict a0, const uint32_t* __restrict a1, const uint32_t* __restrict b0,
    const uint32_t* __restrict b1, uint32_t w1, const uint32_t* __restrict c0, const uint32_t* __restrict c1,
    const uint32_t* __restrict d0, const uint32_t* __restrict d1, uint32_t v1, int n,
    uint8_t* __restrict out) {
  for (int i = 0; i < n; ++i) {
    const uint32_t sum =
        (((a0[i] << 8) + w1 * (a1[i] - a0[i])) >> 24) + (((b0[i] << 8) + w1 * (b1[i] - b0[i])) >> 24) +
        (((c0[i] << 8) + v1 * (c1[i] - c0[i])) >> 24) + (((d0[i] << 8) + v1 * (d1[i] - d0[i])) >> 24);
    out[i] = static_cast<uint8_t>(sum / 4);
  }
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
  mEntries = false;
  return StretchBlt(src, w, h, dstW, dstH);
}

int CVobSubImageFastStretch::StretchEntries(const uint8_t* entries, const uint32_t* colors, int w, int h,
                                            int targetWidth, int refWidth) {
  int dstW, dstH;
  CalcDstSize(w, h, targetWidth, refWidth, &dstW, &dstH);
  // As FilterRow premultiplies each pixel.
  for (int k = 0; k < 4; ++k) {
    uint8_t in[4];
    std::memcpy(in, colors + k, 4);
    const uint32_t a = in[3];
    mEntryPre[4 * k] = a * in[0];
    mEntryPre[4 * k + 1] = a * in[1];
    mEntryPre[4 * k + 2] = a * in[2];
    mEntryPre[4 * k + 3] = a << 8;
  }
  mEntries = true;
  return StretchBlt(entries, w, h, dstW, dstH);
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
  const size_t taps = static_cast<size_t>(dstW) * 2;
  try {
    if (mPixels.size() < need) mPixels.resize(need);
    if (mColTaps.size() < taps) mColTaps.resize(taps);
    if (!mEntries && mPremul.size() < static_cast<size_t>(w) * 4) mPremul.resize(static_cast<size_t>(w) * 4);
    for (SFilteredRow& r : mRows) {
      if (r.sums.size() < taps * 4) r.sums.resize(taps * 4);
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (SFilteredRow& r : mRows) r.row = -1;

  // 16.16 steps, even so that half a step is exact. Each output pixel averages
  // four bilinear samples: at (x, y), half a step right, down, and both. A sample
  // weights its four neighbours by (256 - fx or fx) * (256 - fy or fy) and by
  // alpha, shifts colour sums by 24 and alpha sums by 16 (done as 256 * alpha by
  // 24). The weights factor, so rows are filtered horizontally first, once each.
  const int64_t stepX = (static_cast<int64_t>(w) * 65536 / dstW) & ~int64_t{1};
  const int64_t stepY = (static_cast<int64_t>(h) * 65536 / dstH) & ~int64_t{1};
  for (int x = 0; x < dstW; ++x) {
    mColTaps[x] = MakeTap(x * stepX, w);
    mColTaps[dstW + x] = MakeTap(x * stepX + stepX / 2, w);
  }
  uint8_t* out = reinterpret_cast<uint8_t*>(mPixels.data());
  for (int y = 0; y < dstH; ++y, out += static_cast<size_t>(dstW) * 4) {
    const STap rowTaps[2] = {MakeTap(y * stepY, h), MakeTap(y * stepY + stepY / 2, h)};
    const int keep[4] = {rowTaps[0].pos0, rowTaps[0].pos1, rowTaps[1].pos0, rowTaps[1].pos1};
    const uint32_t* rows[4];
    for (int i = 0; i < 4; ++i) rows[i] = FilteredRow(src, w, keep[i], dstW, keep);
    const size_t b = static_cast<size_t>(dstW) * 4;  // the second column taps
    VerticalPass(rows[0], rows[1], rows[0] + b, rows[1] + b, rowTaps[0].frac, rows[2], rows[3], rows[2] + b,
                 rows[3] + b, rowTaps[1].frac, dstW * 4, out);
  }
  mWidth = dstW;
  mHeight = dstH;
  return 0;
}

}  // namespace NmMtrlInfoCommon
