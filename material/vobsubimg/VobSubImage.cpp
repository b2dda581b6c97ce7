/*
 * Passes each request to one decoder and one scaler. Every image request decodes the packet again
 * into colour entries. Scale then hands those entries and their four colours to the scaler and
 * copies out the scaler's pixel pointer and size. The palette set here stays in the decoder for
 * later decodes, and the recoloured path differs only in the recolouring flag and colour passed to
 * the decode.
 */
#include "material/vobsubimg/VobSubImage.h"

namespace NmMtrlInfoCommon {

void CVobSubImage::SetPalette(const uint32_t* palette, bool useCustom, const uint32_t* customColors) {
  mDecoder.SetPalette(palette, useCustom, customColors);
}

int CVobSubImage::GetDecodedWidth(const uint8_t* packet, int packetLen, int packetParam) {
  // Decoded with recolouring off; only the width is read, and the scaler does not run.
  mDecoder.DecodeEntries(packet, packetLen, packetParam, false, 0);
  return mDecoder.GetWidth();
}

int CVobSubImage::GetImage(const uint8_t* packet, int packetLen, int packetParam, int targetWidth,
                           int refWidth, const uint8_t** pixels, int* width, int* height) {
  mDecoder.DecodeEntries(packet, packetLen, packetParam, false, 0);
  return Scale(targetWidth, refWidth, pixels, width, height);
}

int CVobSubImage::GetImageRecolored(const uint8_t* packet, int packetLen, int packetParam, int targetWidth,
                                    int refWidth, uint32_t rgb, const uint8_t** pixels, int* width,
                                    int* height) {
  mDecoder.DecodeEntries(packet, packetLen, packetParam, true, rgb);
  return Scale(targetWidth, refWidth, pixels, width, height);
}

int CVobSubImage::Scale(int targetWidth, int refWidth, const uint8_t** pixels, int* width, int* height) {
  // The scaler reads the colour entries: the 32-bit decoded image is never made.
  const int ret = mStretch.StretchEntries(mDecoder.GetEntries(), mDecoder.GetColors(), mDecoder.GetWidth(),
                                          mDecoder.GetHeight(), targetWidth, refWidth);
  *pixels = mStretch.GetPixels();
  *width = mStretch.GetWidth();
  *height = mStretch.GetHeight();
  // The scaler's result is returned as it is, and the outputs are copied from the scaler in every
  // case, success or not.
  return ret;
}

}  // namespace NmMtrlInfoCommon
