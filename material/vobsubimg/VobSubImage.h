#pragma once
// Subtitle pictures of DVD subpicture packets, decoded and scaled for display.
//
// This folder's classes (namespace NmMtrlInfoCommon):
//   CVobSubImageFast         decodes one subpicture packet into a cropped 32-bit image,
//                            or into its colour entries and their four colours
//   CVobSubImageFastStretch  scales either form in fixed point, to the same pixels
//   CVobSubImage             one decoder and one scaler: what a bitmap store holds
//   CVobSubRefWidth          the three-largest width record and the reference-width rules
//
// Pixels: 32 bits each, the bytes blue, green, red, alpha in memory, row by row
// from the top, no gaps between rows. A decoded image has straight (not
// premultiplied) colour; a scaled image has colour channels weighted by alpha
// (premultiplied, as Qt's Format_ARGB32_Premultiplied on little-endian machines).
// Colours passed in (palette, custom colours, recolouring colour) are 0x00RRGGBB.
//
// Alpha: each colour entry takes the alpha of the packet's contrast value (custom
// colours replace the colours only). A packet whose contrast leaves every entry
// transparent (no contrast command, or all zero) shows every entry but the
// background opaque. The background entry, and any entry left without alpha, is
// transparent black (0) and takes no part in recolouring.
//
// Packets are outside data: every offset, length and run is checked against the
// packet; a packet that points outside itself gives an empty image, never a read
// or write out of bounds.
//
// Threads and ownership: an object is used by one thread at a time; objects share
// nothing. Output pixels belong to the object and stay valid until its next
// decode, scale or image request. Buffers are reused and only grow; when growing
// fails the request gives an empty image.

#include "material/vobsubimg/VobSubImageFast.h"
#include "material/vobsubimg/VobSubImageFastStretch.h"
#include "material/vobsubimg/VobSubRefWidth.h"

#include <cstdint>

namespace NmMtrlInfoCommon {

class CVobSubImage {
 public:
  // palette: 16 colours; customColors: 4 colours, used instead of the packet's
  // colours when useCustom is set. Both are copied.
  void SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors);

  // Width of the packet's decoded (cropped) picture; 0 when it is empty or cannot be decoded.
  int GetDecodedWidth(const uint8_t* packet, int packetLen, int packetParam);

  // The packet's picture scaled for targetWidth with the language's reference
  // width refWidth. 0 with *pixels, *width, *height set; -1 with them null and 0
  // when no picture comes out (background only, a bad packet, a size that is not
  // positive).
  int GetImage(const uint8_t* packet, int packetLen, int packetParam, int targetWidth, int refWidth,
               const uint8_t** pixels, int* width, int* height);
  // The same with the subtitle's colours moved towards rgb (0x00RRGGBB).
  int GetImageRecolored(const uint8_t* packet, int packetLen, int packetParam, int targetWidth, int refWidth,
                        uint32_t rgb, const uint8_t** pixels, int* width, int* height);

 private:
  int Scale(int targetWidth, int refWidth, const uint8_t** pixels, int* width, int* height);

  CVobSubImageFast mDecoder;
  CVobSubImageFastStretch mStretch;
};

}  // namespace NmMtrlInfoCommon
