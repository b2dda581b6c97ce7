#include "display/waveform/CWavePeakCache.h"

#include <algorithm>
#include <cstring>

#include "medialibs/include/AudioObjectsIntf.h"

namespace NmDisplayAudio::NmComm {

void CWavePeakCache::Reset(NmDll::NmAudioDll::IAudioProvider* provider, int rate, int channels,
                           int bytesPerSample, int64_t totalFrames) {
  m_Provider = provider;
  m_Rate = rate;
  m_Channels = std::max(1, channels);
  m_BytesPerSample = bytesPerSample;
  m_TotalFrames = totalFrames;
  m_Chunks.clear();
  m_Decoded = 0;
}

const CWavePeakCache::SChunk& CWavePeakCache::Chunk(int64_t index) {
  if (static_cast<int64_t>(m_Chunks.size()) <= index) m_Chunks.resize(static_cast<size_t>(index) + 1);
  SChunk& chunk = m_Chunks[static_cast<size_t>(index)];
  if (chunk.loaded || !m_Provider || m_Rate <= 0) return chunk;
  chunk.loaded = true;
  ++m_Decoded;
  const int frameBytes = m_BytesPerSample * m_Channels;
  const int64_t chunkFrames = int64_t{m_Rate} * kChunkSeconds;
  m_Buffer.resize(static_cast<size_t>(kBlockFrames) * frameBytes * 16);
  m_Provider->SetPos(static_cast<double>(index * kChunkSeconds));
  int64_t frame = 0;  // frames of the chunk taken in
  int carry = 0;      // bytes of a partial frame at the buffer's front
  while (frame < chunkFrames) {
    const int64_t want = std::min<int64_t>(static_cast<int64_t>(m_Buffer.size()) - carry,
                                           (chunkFrames - frame) * frameBytes - carry);
    const int n = m_Provider->Read(m_Buffer.data() + carry, static_cast<int>(want));
    if (n < 1) break;
    const int have = carry + n;
    const int frames = have / frameBytes;
    for (int k = 0; k < frames; ++k, ++frame) {
      const char* p = m_Buffer.data() + static_cast<size_t>(k) * frameBytes;
      int s;
      if (m_BytesPerSample == 1) {
        s = static_cast<uint8_t>(p[0]);
      } else {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        s = v;
      }
      const size_t block = static_cast<size_t>(frame / kBlockFrames);
      if (block == chunk.blocks.size())
        chunk.blocks.push_back({static_cast<int16_t>(s), static_cast<int16_t>(s)});
      SPeak& peak = chunk.blocks[block];
      peak.min = static_cast<int16_t>(std::min<int>(peak.min, s));
      peak.max = static_cast<int16_t>(std::max<int>(peak.max, s));
    }
    carry = have - frames * frameBytes;
    std::memmove(m_Buffer.data(), m_Buffer.data() + frames * frameBytes, static_cast<size_t>(carry));
  }
  return chunk;
}

bool CWavePeakCache::Peaks(int64_t firstFrame, int64_t endFrame, int& minimum, int& maximum) {
  if (m_Rate <= 0 || firstFrame < 0 || endFrame <= firstFrame || firstFrame >= m_TotalFrames) return false;
  const int64_t chunkFrames = int64_t{m_Rate} * kChunkSeconds;
  bool any = false;
  for (int64_t f = firstFrame; f < endFrame;) {
    const int64_t index = f / chunkFrames;
    const int64_t chunkStart = index * chunkFrames;
    const SChunk& chunk = Chunk(index);
    const int64_t lastBlock = (std::min(endFrame, chunkStart + chunkFrames) - 1 - chunkStart) / kBlockFrames;
    for (int64_t b = (f - chunkStart) / kBlockFrames; b <= lastBlock; ++b) {
      if (b >= static_cast<int64_t>(chunk.blocks.size())) return any;  // the end of the audio
      const SPeak& peak = chunk.blocks[static_cast<size_t>(b)];
      minimum = any ? std::min<int>(minimum, peak.min) : peak.min;
      maximum = any ? std::max<int>(maximum, peak.max) : peak.max;
      any = true;
    }
    f = chunkStart + chunkFrames;
  }
  return any;
}

}  // namespace NmDisplayAudio::NmComm
