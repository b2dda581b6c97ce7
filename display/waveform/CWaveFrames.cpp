/*
 * Keeps a reused byte buffer of PCM whose front holds the whole frames handed to the caller, plus
 * any partial frame the provider left after each Read.
 */
#include "display/waveform/CWaveFrames.h"

#include "medialibs/include/AudioObjectsIntf.h"

namespace NmDisplayAudio::NmComm {

void CWaveFrameReader::Begin(int frameBytes, size_t capacity) {
  // At least 1 byte, so Read never divides by zero.
  m_FrameBytes = std::max(1, frameBytes);
  if (m_Buffer.size() < capacity) m_Buffer.resize(capacity);
  m_Have = m_Frames = 0;
}

int CWaveFrameReader::Read(NmDll::NmAudioDll::IAudioProvider& provider, int64_t frames) {
  // The frames handed out last time are done with; a partial frame moves to the front.
  const int used = m_Frames * m_FrameBytes;
  const int carry = m_Have - used;
  std::memmove(m_Buffer.data(), m_Buffer.data() + used, static_cast<size_t>(carry));
  m_Have = carry;
  m_Frames = 0;
  // Reads no more than the buffer's free space, and no more than the bytes still wanted beyond
  // those already carried.
  const int64_t want =
      std::min<int64_t>(static_cast<int64_t>(m_Buffer.size()) - carry, frames * m_FrameBytes - carry);
  const int n = provider.Read(m_Buffer.data() + carry, static_cast<int>(want));
  if (n < 1) return -1;
  m_Have = carry + n;
  m_Frames = m_Have / m_FrameBytes;
  return m_Frames;
}

}  // namespace NmDisplayAudio::NmComm
