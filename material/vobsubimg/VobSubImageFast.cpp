/*
 * Decodes one DVD subpicture packet into a cropped picture of colour entries 0 to 3 and, when
 * asked, into 32-bit BGRA pixels. Decode, DecodeRecolored and DecodeEntries all run DecodeImpl.
 * DecodeImpl reads the control area, run-length decodes the area into mIndex and finds the box of
 * non-background entries. It then builds the four colours in mColors and copies the box, with a
 * one-pixel background border, into mCrop. Decode and DecodeRecolored then call ExpandPixels,
 * which maps mCrop through mColors into mPixels. Buffers only grow, and every decode starts with
 * Clear, so a failed decode leaves a 0 x 0 image.
 */
#include "material/vobsubimg/VobSubImageFast.h"

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/common/SpuParse.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmMtrlInfoCommon {

namespace {

// Initial buffer size in entries (720 x 576 = 414720); larger pictures grow the buffers later.
constexpr int kStartWidth = 720;
constexpr int kStartHeight = 576;

// Never shrinks; an allocation failure returns false instead of throwing, which callers turn into
// -1.
template <typename T>
bool GrowTo(std::vector<T>* buf, size_t size) {
  if (buf->size() >= size) return true;
  try {
    buf->resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Stores 0x00RRGGBB as bytes B, G, R, A: 0x123456 with alpha 255 gives 56 34 12 FF.
void PutColor(uint8_t* entry, uint32_t rgb, int alpha) {
  entry[0] = rgb & 0xFF;
  entry[1] = (rgb >> 8) & 0xFF;
  entry[2] = (rgb >> 16) & 0xFF;
  entry[3] = static_cast<uint8_t>(alpha);
}

}  // namespace

// A failed preallocation is ignored here; each decode calls GrowTo again for the size it needs.
// mCrop starts empty.
CVobSubImageFast::CVobSubImageFast() {
  GrowTo(&mIndex, size_t{kStartWidth} * kStartHeight);
  GrowTo(&mPixels, size_t{kStartWidth} * kStartHeight);
}

// palette must hold 16 words and customColors 4.
void CVobSubImageFast::SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors) {
  std::memcpy(mPalette, palette, sizeof(mPalette));
  std::memcpy(mCustom, customColors, sizeof(mCustom));
  mUseCustom = useCustom;
}

int CVobSubImageFast::Decode(const uint8_t* packet, int packetLen, int packetParam) {
  const int ret = DecodeImpl(packet, packetLen, packetParam, false, 0);
  // A picture of background only also returns 0; ExpandPixels then copies nothing, and GetPixels
  // stays null because mWidth is 0.
  return ret == 0 ? ExpandPixels() : ret;
}

int CVobSubImageFast::DecodeRecolored(const uint8_t* packet, int packetLen, int packetParam, uint32_t rgb) {
  const int ret = DecodeImpl(packet, packetLen, packetParam, true, rgb);
  return ret == 0 ? ExpandPixels() : ret;
}

// Leaves mHasPixels false from Clear, so GetPixels returns null and only GetEntries and GetColors
// hold the picture.
int CVobSubImageFast::DecodeEntries(const uint8_t* packet, int packetLen, int packetParam, bool recolor,
                                    uint32_t rgb) {
  return DecodeImpl(packet, packetLen, packetParam, recolor, rgb);
}

void CVobSubImageFast::Clear() {
  mWidth = 0;
  mHeight = 0;
  mHasPixels = false;
}

// Each mCrop byte is an entry 0 to 3 indexing mColors. A failed allocation clears the entries as
// well, so both views stay consistent.
int CVobSubImageFast::ExpandPixels() {
  const size_t n = static_cast<size_t>(mWidth) * mHeight;
  if (!GrowTo(&mPixels, n)) {
    Clear();
    return -1;
  }
  const uint8_t* in = mCrop.data();
  uint32_t* out = mPixels.data();
  for (size_t k = 0; k < n; ++k) out[k] = mColors[in[k]];
  mHasPixels = true;
  return 0;
}

bool CVobSubImageFast::GetPacketInfo(const uint8_t* packet, int packetLen, int packetParam,
                                     NmLibSpu::SSpuControl* info) {
  // A bad control-block link is only logged; the packet still counts when both the area and the
  // field offsets were read.
  if (!NmLibSpu::ReadSpuControl(packet, packetLen, packetParam, NmLibSpu::kDecoderWalk, info)) return false;
  if (info->badLink) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0,
                            "NmMtrlInfoCommon::CVobSubImageFast::GetPacketInfo",
                            "nextctrlblk > packetsize || nextctrlblk < datasize\n");
  }
  return info->hasArea && info->hasFields;
}

int CVobSubImageFast::DecodeImpl(const uint8_t* packet, int packetLen, int packetParam, bool recolor,
                                 uint32_t rgb) {
  Clear();
  NmLibSpu::SSpuControl info;
  // Coordinates are inclusive: x1 100 and x2 339 give w 240.
  if (packet == nullptr || packetLen <= 0 || !GetPacketInfo(packet, packetLen, packetParam, &info)) return -1;
  const int w = info.x2 - info.x1 + 1;
  const int h = info.y2 - info.y1 + 1;
  if (w <= 0 || h <= 0) return 0;
  if (!GrowTo(&mIndex, static_cast<size_t>(w) * h)) return -1;
  if (!NmLibSpu::DecodeSpuFields(packet, packetLen, info.fieldOffset, w, h, mIndex.data(), &mCounts))
    return -1;

  // Crop to the pixels that are not background.
  const int bg = NmLibSpu::BackgroundEntry(mCounts);
  // left starts at w and right at -1, so the first row with content sets both; top -1 means no
  // such row yet.
  int left = w, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = mIndex.data() + static_cast<size_t>(y) * w;
    int first = 0;
    while (first < w && row[first] == bg) ++first;
    if (first == w) continue;
    // No bound is needed below: row[first] is not background, so the search stops at first at the
    // latest.
    int last = w - 1;
    while (row[last] == bg) --last;
    if (top < 0) top = y;
    bottom = y;
    if (first < left) left = first;
    if (last > right) right = last;
  }
  // Background only: success with an empty image.
  if (top < 0) return 0;
  // The box width plus two border columns: left 18 and right 202 give 187.
  const int outW = right - left + 3;
  const int outH = bottom - top + 3;
  if (!GrowTo(&mCrop, static_cast<size_t>(outW) * outH)) return -1;

  // Colours from the palette (or the custom colours), alpha from the contrast.
  // A packet whose contrast leaves every entry transparent (no contrast command,
  // or all zero) would show nothing: there every entry but the background is
  // opaque. Otherwise each entry keeps its alpha, so an entry the contrast makes
  // transparent stays invisible wherever the run-length data uses it.
  const bool allClear = NmLibSpu::IsAllClear(info);
  uint8_t table[4][4];
  for (int k = 0; k < 4; ++k) {
    // colorIdx holds one 4-bit palette index per entry, entry k in bits 4k to 4k + 3.
    const uint32_t rgb = mUseCustom ? mCustom[k] : mPalette[(info.colorIdx >> (4 * k)) & 0x0F];
    // The 4-bit contrast times 17 spans 0 to 255: 15 gives 255.
    const int alpha = allClear ? 255 : ((info.contrast >> (4 * k)) & 0x0F) * 17;
    PutColor(table[k], rgb, k == bg ? 0 : alpha);
  }
  if (recolor) {
    // Darkness 765 - (r + g + b); the darkest entry shown takes the colour exactly.
    int dark[4] = {};
    int darkest = 0;
    for (int k = 0; k < 4; ++k) {
      // Transparent or unused entries keep dark 0 and are left as they are, as is pure white.
      if (table[k][3] == 0 || mCounts.pixels[k] == 0) continue;
      dark[k] = 765 - (table[k][0] + table[k][1] + table[k][2]);
      if (dark[k] > darkest) darkest = dark[k];
    }
    uint8_t target[4];
    PutColor(target, rgb, 0);
    for (int k = 0; k < 4; ++k) {
      // darkest is positive whenever some dark[k] is, so there is no division by zero. With
      // darkest 765 (black), grey 0x808080 has dark 381 and each channel becomes 255 - (255 - t) *
      // 381 / 765.
      if (dark[k] == 0) continue;
      for (int c = 0; c < 3; ++c)
        table[k][c] = static_cast<uint8_t>(255 - (255 - target[c]) * dark[k] / darkest);
    }
  }
  // The background and every other entry without alpha are transparent black.
  for (int k = 0; k < 4; ++k) {
    // This also clears colours an entry of alpha 0 received from the palette or the recolouring.
    if (table[k][3] == 0) std::memset(table[k], 0, 4);
  }
  std::memcpy(mColors, table, sizeof(mColors));

  // The cropped entries inside a one-pixel background border.
  uint8_t* out = mCrop.data();
  // Top border row.
  std::memset(out, bg, outW);
  for (int y = top; y <= bottom; ++y) {
    uint8_t* dst = out + static_cast<size_t>(y - top + 1) * outW;
    dst[0] = static_cast<uint8_t>(bg);
    // outW - 2 = right - left + 1 entries, starting at column left.
    std::memcpy(dst + 1, mIndex.data() + static_cast<size_t>(y) * w + left, outW - 2);
    dst[outW - 1] = static_cast<uint8_t>(bg);
  }
  // Bottom border row.
  std::memset(out + static_cast<size_t>(outH - 1) * outW, bg, outW);
  mWidth = outW;
  mHeight = outH;
  return 0;
}

}  // namespace NmMtrlInfoCommon
