#pragma once
// Peaks of a long audio file, kept so that scrolling a waveform over parts it
// has shown before decodes nothing again. The file is read in chunks of 4
// whole seconds (seeks to whole seconds are exact), each the first channel's
// minimum and maximum per block of 64 frames; a chunk is decoded the first
// time a column needs it. A column then spans the blocks its frames touch, so
// its peaks may take in up to 63 frames beside it on each side.
// Threads: one thread at a time. Ownership: the provider is the caller's.

#include <cstdint>
#include <vector>

#include "display/waveform/CWaveFrames.h"

namespace NmDll::NmAudioDll {
class IAudioProvider;
}

namespace NmDisplayAudio::NmComm {

class CWavePeakCache {
 public:
  static constexpr int kBlockFrames = 64;
  static constexpr int kChunkSeconds = 4;

  // Forgets every peak; the format and length of the file the provider has open.
  void Reset(NmDll::NmAudioDll::IAudioProvider* provider, int rate, int channels, int bytesPerSample,
             int64_t totalFrames);

  // Minimum and maximum of the first channel over frames [first, end); false
  // when first lies at or beyond the end of the audio.
  bool Peaks(int64_t firstFrame, int64_t endFrame, int& minimum, int& maximum);

  // Chunks decoded since Reset (for tests and benchmarks).
  int ChunksDecoded() const { return m_Decoded; }

 private:
  struct SPeak {
    int16_t min, max;
  };
  struct SChunk {
    bool loaded = false;
    std::vector<SPeak> blocks;  // fewer than a full chunk's at the end of the audio
  };
  const SChunk& Chunk(int64_t index);

  NmDll::NmAudioDll::IAudioProvider* m_Provider = nullptr;
  int m_Rate = 0;
  int m_Channels = 1;
  int m_BytesPerSample = 2;
  int64_t m_TotalFrames = 0;
  std::vector<SChunk> m_Chunks;
  CWaveFrameReader m_Reader;
  int m_Decoded = 0;
};

}  // namespace NmDisplayAudio::NmComm
