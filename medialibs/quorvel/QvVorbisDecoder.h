#pragma once
// Ogg Vorbis through libvorbisfile: sample-exact seeks (ov_pcm_seek). Files of
// more than two channels are mixed down to stereo: the side and rear channels
// and the centre at -3 dB into their sides, the LFE left out, scaled so that
// the mix cannot clip.

#include <vorbis/vorbisfile.h>

#include <vector>

#include "medialibs/quorvel/QvDecoder.h"

namespace NmQuorvel {

class CVorbisDecoder : public CDecoder {
 public:
  ~CVorbisDecoder() override;
  // 0, or -1 when the file is not Ogg Vorbis.
  int Open(const char* path);
  int Seek(int64_t frame) override;
  int Read(int16_t* out, int maxFrames) override;

 private:
  OggVorbis_File m_File{};
  bool m_Opened = false;
  int m_SrcChannels = 0;
  std::vector<int16_t> m_Wide;    // interleaved frames of a file with more than two channels
  std::vector<float> m_MixLeft;   // per source channel, its weight in the left output
  std::vector<float> m_MixRight;  // and in the right one
};

}  // namespace NmQuorvel
