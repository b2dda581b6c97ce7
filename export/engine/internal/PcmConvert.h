#pragma once
// PCM conversion for the encoder, which takes 16-bit stereo. Threads: any.

#include <cstdint>
#include <vector>

namespace NmSoundExportMp3 {

// Converts bytes of interleaved PCM (channels 1 or 2, bits 8 or 16, 16-bit
// samples in host order) to 16-bit stereo in *out (resized): 8-bit samples
// are unsigned with 128 as silence and become (byte - 128) << 8; a mono sample
// is written to both channels. A trailing partial sample is dropped.
void ConvertToS16Stereo(const char* pcm, int bytes, int channels, int bits, std::vector<int16_t>* out);

}  // namespace NmSoundExportMp3
