/*
 * Widens 8- or 16-bit, mono or stereo PCM into interleaved 16-bit stereo for the encoder.
 */
#include "export/engine/internal/PcmConvert.h"

#include <cstring>

namespace NmSoundExportMp3 {

void ConvertToS16Stereo(const char* pcm, int bytes, int channels, int bits, std::vector<int16_t>* out) {
  const int bytesPerSmpl = bits == 8 ? 1 : 2;
  const size_t smpls = bytes > 0 ? static_cast<size_t>(bytes / bytesPerSmpl) : 0;
  out->resize(channels == 1 ? 2 * smpls : smpls);
  for (size_t k = 0; k < smpls; ++k) {
    int16_t v;
    if (bits == 8) {
      // Unsigned byte to signed: 0 gives -32768, 128 gives 0, 255 gives 32512.
      v = static_cast<int16_t>((static_cast<uint8_t>(pcm[k]) - 128) * 256);
    } else {
      // memcpy reads the sample without relying on the byte buffer being 2-byte aligned.
      std::memcpy(&v, pcm + 2 * k, sizeof v);
    }
    if (channels == 1) {
      (*out)[2 * k] = v;
      (*out)[2 * k + 1] = v;
    } else {
      (*out)[k] = v;
    }
  }
}

}  // namespace NmSoundExportMp3
