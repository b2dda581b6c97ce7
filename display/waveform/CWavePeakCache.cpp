/*
 * Decodes a provider's audio chunk by chunk on demand and answers minimum and maximum queries from
 * the cached per-block peaks. Peaks walks the chunks a frame range touches and fetches each
 * through Chunk, which decodes it once using the shared CWaveFrameReader and FoldFirstChannel.
 * Reset drops every chunk and must come before queries on a new file.
 */
#include "display/waveform/CWavePeakCache.h"

#include <algorithm>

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
  // loaded is set before decoding, so a chunk cut short by the end of the audio is never decoded
  // again.
  if (chunk.loaded || !m_Provider || m_Rate <= 0) return chunk;
  chunk.loaded = true;
  ++m_Decoded;
  const int64_t chunkFrames = int64_t{m_Rate} * kChunkSeconds;
  const int frameBytes = m_BytesPerSample * m_Channels;
  // The buffer holds 16 blocks of frames.
  m_Reader.Begin(frameBytes, static_cast<size_t>(kBlockFrames) * frameBytes * 16);
  m_Provider->SetPos(static_cast<double>(index * kChunkSeconds));
  int64_t frame = 0;  // frames of the chunk taken in
  while (frame < chunkFrames) {
    const int frames = m_Reader.Read(*m_Provider, chunkFrames - frame);
    if (frames < 0) break;
    // The frames go to their blocks in runs that end at a block's end.
    for (int k = 0; k < frames;) {
      const size_t block = static_cast<size_t>(frame / kBlockFrames);
      const int run = static_cast<int>(std::min<int64_t>(frames - k, kBlockFrames - frame % kBlockFrames));
      // A block split across two reads resumes from its stored peak; a new block starts from
      // values that its first sample always replaces.
      int lo = m_BytesPerSample == 1 ? 255 : 65535;
      int hi = -lo;
      if (block < chunk.blocks.size()) {
        lo = chunk.blocks[block].min;
        hi = chunk.blocks[block].max;
      }
      FoldFirstChannel(m_Reader.Data() + static_cast<size_t>(k) * frameBytes, run, m_BytesPerSample,
                       m_Channels, lo, hi);
      if (block == chunk.blocks.size()) chunk.blocks.push_back({});
      chunk.blocks[block] = {static_cast<int16_t>(lo), static_cast<int16_t>(hi)};
      k += run;
      frame += run;
    }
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
    // At 48000 Hz a chunk is 192000 frames, so frames [191990, 192100) read block 2999 of chunk 0,
    // then blocks 0 to 1 of chunk 1.
    const int64_t lastBlock = (std::min(endFrame, chunkStart + chunkFrames) - 1 - chunkStart) / kBlockFrames;
    for (int64_t b = (f - chunkStart) / kBlockFrames; b <= lastBlock; ++b) {
      if (b >= static_cast<int64_t>(chunk.blocks.size())) return any;  // the end of the audio
      const SPeak& peak = chunk.blocks[static_cast<size_t>(b)];
      minimum = any ? std::min<int>(minimum, peak.min) : peak.min;
      maximum = any ? std::max<int>(maximum, peak.max) : peak.max;
      any = true;
    }
    // The next pass starts at the next chunk's first frame.
    f = chunkStart + chunkFrames;
  }
  return any;
}

}  // namespace NmDisplayAudio::NmComm
