#pragma once
// Ogg Vorbis through libvorbisfile: sample-exact seeks (ov_pcm_seek).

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
  std::vector<int16_t> m_Wide;  // interleaved frames of a file with more than two channels
};

}  // namespace NmQuorvel
