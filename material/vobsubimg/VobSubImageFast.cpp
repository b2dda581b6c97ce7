#include "material/vobsubimg/VobSubImageFast.h"

#include "foundation/dbglog/DbgLog.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NmMtrlInfoCommon {

namespace {

constexpr int kStartWidth = 720;
constexpr int kStartHeight = 576;

inline int Read16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

// Reads the run-length code nibble by nibble; fails at the end of the packet
// instead of reading past it.
class CNibbleReader {
 public:
  CNibbleReader(const uint8_t* data, int byteLen, int bytePos)
      : mData(data), mEnd(static_cast<int64_t>(byteLen) * 2), mPos(static_cast<int64_t>(bytePos) * 2) {}

  bool Next(int* value) {
    if (mPos >= mEnd) return false;
    const uint8_t byte = mData[mPos >> 1];
    *value = (mPos & 1) ? (byte & 0x0F) : (byte >> 4);
    ++mPos;
    return true;
  }
  // Run-length code of 1 to 4 nibbles: (run << 2) | colour entry.
  bool NextCode(int* code) {
    int v, n;
    if (!Next(&v)) return false;
    for (int limit : {0x4, 0x10, 0x40}) {
      if (v >= limit) break;
      if (!Next(&n)) return false;
      v = (v << 4) | n;
    }
    *code = v;
    return true;
  }
  void AlignToByte() { mPos = (mPos + 1) & ~int64_t{1}; }

 private:
  const uint8_t* mData;
  int64_t mEnd;
  int64_t mPos;
};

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

void PutColor(uint8_t* entry, uint32_t rgb, int alpha) {
  entry[0] = rgb & 0xFF;
  entry[1] = (rgb >> 8) & 0xFF;
  entry[2] = (rgb >> 16) & 0xFF;
  entry[3] = static_cast<uint8_t>(alpha);
}

}  // namespace

CVobSubImageFast::CVobSubImageFast() {
  GrowTo(&mIndex, size_t{kStartWidth} * kStartHeight);
  GrowTo(&mPixels, size_t{kStartWidth} * kStartHeight);
}

void CVobSubImageFast::SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors) {
  std::memcpy(mPalette, palette, sizeof(mPalette));
  std::memcpy(mCustom, customColors, sizeof(mCustom));
  mUseCustom = useCustom;
}

int CVobSubImageFast::Decode(const uint8_t* packet, int packetLen, int packetParam) {
  const int ret = DecodeImpl(packet, packetLen, packetParam, false, 0);
  return ret == 0 ? ExpandPixels() : ret;
}

int CVobSubImageFast::DecodeRecolored(const uint8_t* packet, int packetLen, int packetParam, uint32_t rgb) {
  const int ret = DecodeImpl(packet, packetLen, packetParam, true, rgb);
  return ret == 0 ? ExpandPixels() : ret;
}

int CVobSubImageFast::DecodeEntries(const uint8_t* packet, int packetLen, int packetParam, bool recolor,
                                    uint32_t rgb) {
  return DecodeImpl(packet, packetLen, packetParam, recolor, rgb);
}

void CVobSubImageFast::Clear() {
  mWidth = 0;
  mHeight = 0;
  mHasPixels = false;
}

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
                                     SPacketInfo* info) {
  int ctrl = packetParam;
  while (ctrl >= 0 && ctrl + 4 <= packetLen) {
    const int next = Read16(packet + ctrl + 2);
    int pos = ctrl + 4;
    bool end = false;
    while (!end && pos < packetLen) {
      const uint8_t cmd = packet[pos++];
      int argLen = 0;
      switch (cmd) {
        case 0x00:  // forced start
        case 0x01:  // start
        case 0x02:  // stop
          break;
        case 0x03:  // colour indices
        case 0x04:  // contrast values
          argLen = 2;
          break;
        case 0x05:  // display area
          argLen = 6;
          break;
        case 0x06:  // offsets of the two fields
          argLen = 4;
          break;
        default:  // 0xFF ends the sequence; the length of anything else is unknown
          end = true;
          continue;
      }
      if (pos + argLen > packetLen) return false;
      const uint8_t* arg = packet + pos;
      pos += argLen;
      if (cmd == 0x03) {
        info->colorIdx = Read16(arg);
      } else if (cmd == 0x04) {
        info->contrast = Read16(arg);
      } else if (cmd == 0x05) {
        info->x1 = (arg[0] << 4) | (arg[1] >> 4);
        info->x2 = ((arg[1] & 0x0F) << 8) | arg[2];
        info->y1 = (arg[3] << 4) | (arg[4] >> 4);
        info->y2 = ((arg[4] & 0x0F) << 8) | arg[5];
        info->hasArea = true;
      } else if (cmd == 0x06) {
        info->fieldOffset[0] = Read16(arg);
        info->fieldOffset[1] = Read16(arg + 2);
        info->hasFields = true;
      }
    }
    if (next > packetLen || next < packetParam) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0,
                              "NmMtrlInfoCommon::CVobSubImageFast::GetPacketInfo",
                              "nextctrlblk > packetsize || nextctrlblk < datasize\n");
      break;
    }
    // The last sequence points at itself; one pointing backwards would loop.
    if (next <= ctrl) break;
    ctrl = next;
  }
  return info->hasArea && info->hasFields;
}

bool CVobSubImageFast::DecodeFields(const uint8_t* packet, int packetLen, const SPacketInfo& info, int w,
                                    int h) {
  std::memset(mPixelCount, 0, sizeof(mPixelCount));
  std::memset(mRowFill, 0, sizeof(mRowFill));
  for (int offset : info.fieldOffset) {
    if (offset >= packetLen) return false;
  }
  CNibbleReader field[2] = {CNibbleReader(packet, packetLen, info.fieldOffset[0]),
                            CNibbleReader(packet, packetLen, info.fieldOffset[1])};
  for (int y = 0; y < h; ++y) {
    CNibbleReader& rd = field[y & 1];
    uint8_t* row = mIndex.data() + static_cast<size_t>(y) * w;
    int x = 0;
    while (x < w) {
      int code;
      if (!rd.NextCode(&code)) return false;
      int run = code >> 2;
      const int entry = code & 3;
      if (run == 0 || run > w - x) run = w - x;
      if (run == w) ++mRowFill[entry];
      std::memset(row + x, entry, run);
      mPixelCount[entry] += run;
      x += run;
    }
    rd.AlignToByte();
  }
  return true;
}

int CVobSubImageFast::FindBackground() const {
  int best = -1;
  int bestRows = 0;
  for (int k = 0; k < 4; ++k) {
    if (mRowFill[k] > bestRows) {
      best = k;
      bestRows = mRowFill[k];
    }
  }
  if (best >= 0) return best;
  best = 0;
  for (int k = 1; k < 4; ++k) {
    if (mPixelCount[k] > mPixelCount[best]) best = k;
  }
  return best;
}

int CVobSubImageFast::DecodeImpl(const uint8_t* packet, int packetLen, int packetParam, bool recolor,
                                 uint32_t rgb) {
  Clear();
  SPacketInfo info;
  if (packet == nullptr || packetLen <= 0 || !GetPacketInfo(packet, packetLen, packetParam, &info)) return -1;
  const int w = info.x2 - info.x1 + 1;
  const int h = info.y2 - info.y1 + 1;
  if (w <= 0 || h <= 0) return 0;
  if (!GrowTo(&mIndex, static_cast<size_t>(w) * h)) return -1;
  if (!DecodeFields(packet, packetLen, info, w, h)) return -1;

  // Crop to the pixels that are not background.
  const int bg = FindBackground();
  int left = w, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = mIndex.data() + static_cast<size_t>(y) * w;
    int first = 0;
    while (first < w && row[first] == bg) ++first;
    if (first == w) continue;
    int last = w - 1;
    while (row[last] == bg) --last;
    if (top < 0) top = y;
    bottom = y;
    if (first < left) left = first;
    if (last > right) right = last;
  }
  if (top < 0) return 0;
  const int outW = right - left + 3;
  const int outH = bottom - top + 3;
  if (!GrowTo(&mCrop, static_cast<size_t>(outW) * outH)) return -1;

  // Colours from the palette (or the custom colours), alpha from the contrast.
  // A packet whose contrast leaves every entry transparent (no contrast command,
  // or all zero) would show nothing: there every entry but the background is
  // opaque. Otherwise each entry keeps its alpha, so an entry the contrast makes
  // transparent stays invisible wherever the run-length data uses it.
  const bool allClear = info.contrast == 0;
  uint8_t table[4][4];
  for (int k = 0; k < 4; ++k) {
    const uint32_t rgb = mUseCustom ? mCustom[k] : mPalette[(info.colorIdx >> (4 * k)) & 0x0F];
    const int alpha = allClear ? 255 : ((info.contrast >> (4 * k)) & 0x0F) * 17;
    PutColor(table[k], rgb, k == bg ? 0 : alpha);
  }
  if (recolor) {
    // Darkness 765 - (r + g + b); the darkest entry shown takes the colour exactly.
    int dark[4] = {};
    int darkest = 0;
    for (int k = 0; k < 4; ++k) {
      if (table[k][3] == 0 || mPixelCount[k] == 0) continue;
      dark[k] = 765 - (table[k][0] + table[k][1] + table[k][2]);
      if (dark[k] > darkest) darkest = dark[k];
    }
    uint8_t target[4];
    PutColor(target, rgb, 0);
    for (int k = 0; k < 4; ++k) {
      if (dark[k] == 0) continue;
      for (int c = 0; c < 3; ++c)
        table[k][c] = static_cast<uint8_t>(255 - (255 - target[c]) * dark[k] / darkest);
    }
  }
  // The background and every other entry without alpha are transparent black.
  for (int k = 0; k < 4; ++k) {
    if (table[k][3] == 0) std::memset(table[k], 0, 4);
  }
  std::memcpy(mColors, table, sizeof(mColors));

  // The cropped entries inside a one-pixel background border.
  uint8_t* out = mCrop.data();
  std::memset(out, bg, outW);
  for (int y = top; y <= bottom; ++y) {
    uint8_t* dst = out + static_cast<size_t>(y - top + 1) * outW;
    dst[0] = static_cast<uint8_t>(bg);
    std::memcpy(dst + 1, mIndex.data() + static_cast<size_t>(y) * w + left, outW - 2);
    dst[outW - 1] = static_cast<uint8_t>(bg);
  }
  std::memset(out + static_cast<size_t>(outH - 1) * outW, bg, outW);
  mWidth = outW;
  mHeight = outH;
  return 0;
}

}  // namespace NmMtrlInfoCommon
