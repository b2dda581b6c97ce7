// Feeds arbitrary bytes to the decoder and scaler as one subpicture packet. The
// control area offset comes from bytes 2-3 as in a real packet; bits of the size
// field, which the decoder does not use, choose custom colours and the target width.
#include "material/vobsubimg/VobSubImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint32_t kPalette[16] = {0x000000, 0xFFFFFF, 0x808080, 0xFF0000, 0x00FF00, 0x0000FF,
                                        0x123456, 0x654321, 0x111111, 0x222222, 0x333333, 0x444444,
                                        0x555555, 0x666666, 0x777777, 0x888888};
  static const uint32_t kCustom[4] = {0x000000, 0xFFFFFF, 0x000000, 0x808080};
  static NmMtrlInfoCommon::CVobSubImage image;  // reused like a store's, buffers grow across inputs
  if (size < 4 || size > 0xFFFF) return 0;
  const int len = static_cast<int>(size);
  const int param = (data[2] << 8) | data[3];
  image.SetPalette(kPalette, (data[0] & 1) != 0, kCustom);
  const int target = 8 + data[1] % 64;  // small: the scaler's input is ours, the packet is not

  const uint8_t* px = nullptr;
  int w = 0, h = 0;
  if (image.GetDecodedWidth(data, len, param) > 0) {
    image.GetImage(data, len, param, target, 600, &px, &w, &h);
    image.GetImageRecolored(data, len, param, target, 0, 0xFF0000, &px, &w, &h);
  }
  return 0;
}
