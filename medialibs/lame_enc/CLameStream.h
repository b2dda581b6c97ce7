#pragma once
// One MP3 stream of the encoder: a configuration record checked and turned into
// encoder settings, PCM chunks in, MP3 bytes out, and the information tag written
// back over the reserved first frame of the finished file. Used by one thread at
// a time.

#include <lame/lame.h>

#include <cstdint>
#include <memory>

#include "medialibs/include/LameEncIntf.h"

namespace NmLameEncDll {

class CLameStream {
 public:
  // kBeErrSuccessful and the stream in *out, or the code of what the record asks
  // that cannot be honoured (*out untouched).
  static int Create(const NmDll::NmLameEnc::SLameConfig& config, std::unique_ptr<CLameStream>* out);
  ~CLameStream();
  CLameStream(const CLameStream&) = delete;
  CLameStream& operator=(const CLameStream&) = delete;

  uint32_t ChunkSamples() const { return m_ChunkSamples; }
  uint32_t BufferSize() const { return m_BufferSize; }

  int Encode(uint32_t samples, const int16_t* pcm, uint8_t* mp3, uint32_t* mp3Bytes);
  int Flush(uint8_t* mp3, uint32_t* mp3Bytes);
  int WriteTag(const char* path);

 private:
  CLameStream(lame_global_flags* flags, int channels) : m_Flags(flags), m_Channels(channels) {}
  int Setup(const NmDll::NmLameEnc::SLameConfig& config, uint32_t outRate);

  lame_global_flags* m_Flags;
  int m_Channels;
  uint32_t m_ChunkSamples = 0;
  uint32_t m_BufferSize = 0;
  bool m_Flushed = false;
};

}  // namespace NmLameEncDll
