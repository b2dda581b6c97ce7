#pragma once
// What the waveform's direct read and its peak cache share: reading a
// provider's PCM in whole frames, and the first channel's minimum and maximum
// over a run of frames.
// Threads: one thread at a time. Ownership: the provider is the caller's.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace NmDll::NmAudioDll {
class IAudioProvider;
}

namespace NmDisplayAudio::NmComm {

// Lowers lo and raises hi to the first channel's sample of each of `frames`
// whole frames at data: one byte a sample read as unsigned (0 to 255) when
// bytesPerSample is 1, else two bytes read as signed 16 bits.
inline void FoldFirstChannel(const char* data, int frames, int bytesPerSample, int channels, int& lo,
                             int& hi);

// Reads a provider's PCM in whole frames; the bytes of a frame that one read
// leaves partial are kept in front of the next.
class CWaveFrameReader {
 public:
  // Starts over (drops a partial frame) with frames of frameBytes bytes and a
  // buffer of at least capacity bytes (capacity must exceed frameBytes).
  void Begin(int frameBytes, size_t capacity);
  // Reads at most the bytes of `frames` frames (less those of a partial frame
  // already held); answers the number of whole frames now at Data(), or -1
  // when the provider gave nothing (the end of the audio).
  int Read(NmDll::NmAudioDll::IAudioProvider& provider, int64_t frames);
  const char* Data() const { return m_Buffer.data(); }

 private:
  std::vector<char> m_Buffer;
  int m_FrameBytes = 1;
  int m_Have = 0;    // bytes at the buffer's front
  int m_Frames = 0;  // whole frames of them handed out by the last Read
};

inline void FoldFirstChannel(const char* data, int frames, int bytesPerSample, int channels, int& lo,
                             int& hi) {
  const size_t frameBytes = static_cast<size_t>(bytesPerSample) * channels;
  for (int k = 0; k < frames; ++k) {
    const char* p = data + static_cast<size_t>(k) * frameBytes;
    int s;
    if (bytesPerSample == 1) {
      s = static_cast<uint8_t>(p[0]);
    } else {
      int16_t v;
      std::memcpy(&v, p, sizeof v);
      s = v;
    }
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
}

}  // namespace NmDisplayAudio::NmComm
