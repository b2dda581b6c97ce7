#pragma once
// Decoder of one DVD subpicture packet (contracts in VobSubImage.h).

#include <cstdint>
#include <vector>

#include "medialibs/common/SpuParse.h"

namespace NmMtrlInfoCommon {

class CVobSubImageFast {
 public:
  CVobSubImageFast();

  // 16 palette colours and 4 custom colours, 0x00RRGGBB; both are copied.
  void SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors);

  // Decodes the packet whose control area starts at packetParam. 0 when a picture
  // was decoded: the image is the picture cropped to its non-background pixels
  // plus a one-pixel background border, or empty (0 x 0) when it holds background
  // only. -1 when the packet holds no readable picture or memory ran out: empty.
  int Decode(const uint8_t* packet, int packetLen, int packetParam);
  // The same with the colours moved towards rgb (0x00RRGGBB): the darkest colour
  // shown becomes rgb, white stays white, the others lie in between.
  int DecodeRecolored(const uint8_t* packet, int packetLen, int packetParam, uint32_t rgb);
  // Decode or DecodeRecolored (recolor set) without the 32-bit image: the same
  // picture as colour entries (GetEntries) of the four colours GetColors.
  int DecodeEntries(const uint8_t* packet, int packetLen, int packetParam, bool recolor, uint32_t rgb);

  // The 32-bit image; null after DecodeEntries.
  const uint8_t* GetPixels() const {
    return mWidth > 0 && mHasPixels ? reinterpret_cast<const uint8_t*>(mPixels.data()) : nullptr;
  }
  // The colour entry (0 to 3) of each pixel of the image, one byte each.
  const uint8_t* GetEntries() const { return mWidth > 0 ? mCrop.data() : nullptr; }
  // The colours of the four entries, BGRA bytes in each word.
  const uint32_t* GetColors() const { return mColors; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }

 private:
  int DecodeImpl(const uint8_t* packet, int packetLen, int packetParam, bool recolor, uint32_t rgb);
  int ExpandPixels();
  bool GetPacketInfo(const uint8_t* packet, int packetLen, int packetParam, NmLibSpu::SSpuControl* info);
  void Clear();

  uint32_t mPalette[16] = {};
  uint32_t mCustom[4] = {};
  bool mUseCustom = false;

  std::vector<uint8_t> mIndex;    // colour entry of each decoded pixel, w * h
  std::vector<uint8_t> mCrop;     // the cropped image as colour entries
  std::vector<uint32_t> mPixels;  // the cropped image, BGRA bytes in each word
  uint32_t mColors[4] = {};
  bool mHasPixels = false;
  NmLibSpu::SSpuEntryCounts mCounts;  // pixels and whole rows of each colour entry
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace NmMtrlInfoCommon
