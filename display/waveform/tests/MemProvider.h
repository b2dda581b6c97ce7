#pragma once
// A sound-library audio provider over PCM in memory, for the waveform's tests.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"

namespace NmWaveTest {

// Interleaved PCM in memory; bits 8 (unsigned) or 16. Seeks like the library:
// to the frame of seconds x rate.
class CMemProvider : public NmDll::NmAudioDll::IAudioProvider {
 public:
  CMemProvider(int rate, int channels, int bits, std::vector<int> samples)
      : m_Rate(rate), m_Channels(channels), m_Bits(bits) {
    for (int s : samples) {
      if (bits == 8) {
        m_Bytes.push_back(static_cast<char>(s));
      } else {
        const int16_t v = static_cast<int16_t>(s);
        char b[2];
        std::memcpy(b, &v, 2);
        m_Bytes.insert(m_Bytes.end(), b, b + 2);
      }
    }
  }
  int reads = 0;
  int openResult = 0;              // what OpenFile answers
  double claimedExtraSeconds = 0;  // added to the duration: a file shorter than it says
  int Init() override { return 0; }
  void Uninit() override {}
  int OpenFile(const char*) override { return openResult; }
  void CloseFile() override {}
  int SetPos(double seconds) override {
    m_Pos = static_cast<size_t>(seconds * m_Rate + 0.5) * FrameBytes();
    return 0;
  }
  double GetPos() override { return double(m_Pos / FrameBytes()) / m_Rate; }
  int Read(char* buffer, int maxBytes) override {
    ++reads;
    // Hands out odd byte counts too, as a decoder may.
    const size_t n =
        std::min<size_t>({static_cast<size_t>(maxBytes), m_Bytes.size() - std::min(m_Pos, m_Bytes.size()),
                          static_cast<size_t>(777)});
    std::memcpy(buffer, m_Bytes.data() + m_Pos, n);
    m_Pos += n;
    return static_cast<int>(n);
  }
  double GetDuration() override {
    return double(m_Bytes.size() / FrameBytes()) / m_Rate + claimedExtraSeconds;
  }
  int GetWaveFmt(int* rate, int* channels, int* bits) override {
    *rate = m_Rate;
    *channels = m_Channels;
    *bits = m_Bits;
    return 0;
  }
  int Release(int) override { return 0; }

 private:
  size_t FrameBytes() const { return static_cast<size_t>(m_Channels * (m_Bits == 8 ? 1 : 2)); }
  int m_Rate, m_Channels, m_Bits;
  std::vector<char> m_Bytes;
  size_t m_Pos = 0;
};

}  // namespace NmWaveTest
