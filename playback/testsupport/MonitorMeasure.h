#pragma once
// What the sound benchmarks share: a receiver that keeps a recording of the
// sink's monitor with the times its buffers arrived, decoding a whole file
// through the sound library's provider, finding where a range of the file was
// heard in the recording, and percentiles.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"

namespace NmBenchMeasure {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Keeps the recording and, per buffer, when it arrived. Receive runs on the
// library's delivery thread; the rest on the benchmark's.
class CMonitorRecorder : public NmDll::NmAudioIn::IReceiver {
 public:
  explicit CMonitorRecorder(int rate) : m_Rate(rate) {}
  void Receive(const char* data, int bytes) override;
  // Time of recording frame 0: the earliest arrival less the frames before it.
  Clock::time_point Origin();
  std::vector<int16_t> m_Pcm;

 private:
  const int m_Rate;
  std::mutex m_Lock;
  std::vector<std::pair<Clock::time_point, int64_t>> m_Arrivals;
};

// Every sample the provider gives from its position to the end.
std::vector<int16_t> DecodeAll(NmDll::NmAudioDll::IAudioProvider* p);

// Recording frame where file frame b was heard, for the range b..e, searched
// from lo to hi by the loudest window (frames) of the range; -1 when no place
// correlates above 0.5.
int64_t Locate(const std::vector<int16_t>& rec, const std::vector<int16_t>& file, int64_t b, int64_t e,
               int64_t lo, int64_t hi, int64_t window, int rate);

// The q-quantile (0..1) of v; NaN when v is empty.
double Percentile(std::vector<double> v, double q);

}  // namespace NmBenchMeasure
