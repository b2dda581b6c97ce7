/*
 * The recorder appends each buffer's 16-bit samples and notes the arrival time together with the
 * running frame total, which Origin later uses to work out when frame 0 was recorded. DecodeAll
 * reads until the provider returns 0 or less. Locate first picks the loudest window of the file
 * range, then slides it over the recording and scores each lag by normalised correlation.
 * Percentile picks the nearest rank.
 */
#include "playback/testsupport/MonitorMeasure.h"

#include <algorithm>
#include <cmath>

namespace NmBenchMeasure {

void CMonitorRecorder::Receive(const char* data, int bytes) {
  const Clock::time_point now = Clock::now();
  std::lock_guard<std::mutex> guard(m_Lock);
  const auto* s = reinterpret_cast<const int16_t*>(data);
  m_Pcm.insert(m_Pcm.end(), s, s + bytes / 2);
  // The count stored is the total including this buffer. Example: at rate 48000, a buffer arriving
  // at time t with 4800 frames in total gives an origin of t − 100 ms.
  m_Arrivals.emplace_back(now, static_cast<int64_t>(m_Pcm.size()));
}

Clock::time_point CMonitorRecorder::Origin() {
  std::lock_guard<std::mutex> guard(m_Lock);
  Clock::time_point best = Clock::time_point::max();
  for (const auto& [t, frames] : m_Arrivals)
    best = std::min(best, t - std::chrono::microseconds(frames * 1000000 / m_Rate));
  return best;
}

std::vector<int16_t> DecodeAll(NmDll::NmAudioDll::IAudioProvider* p) {
  std::vector<int16_t> all;
  std::vector<int16_t> buf(32768);
  int n;
  while ((n = p->Read(reinterpret_cast<char*>(buf.data()), 65536)) > 0)
    all.insert(all.end(), buf.begin(), buf.begin() + n / 2);
  return all;
}

int64_t Locate(const std::vector<int16_t>& rec, const std::vector<int16_t>& file, int64_t b, int64_t e,
               int64_t lo, int64_t hi, int64_t window, int rate) {
  const int64_t w = window;
  int64_t off = 0;
  double bestEnergy = -1;
  // Candidate windows start every rate/50 frames (20 ms); at 48000 that is every 960 frames.
  for (int64_t o = 0; o + w <= e - b; o += rate / 50) {
    double en = 0;
    for (int64_t i = 0; i < w; ++i) en += double(file[b + o + i]) * file[b + o + i];
    if (en > bestEnergy) bestEnergy = en, off = o;
  }
  double best = -2;
  int64_t bestLag = -1;
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, static_cast<int64_t>(rec.size()) - w - off);
  for (int64_t k = lo; k <= hi; ++k) {
    double xy = 0, yy = 0;
    for (int64_t i = 0; i < w; ++i) {
      const double y = rec[k + off + i];
      xy += double(file[b + off + i]) * y;
      yy += y * y;
    }
    // Dividing by both energies limits c to −1..1; a silent stretch of the recording scores 0.
    const double c = yy > 0 ? xy / std::sqrt(yy * bestEnergy) : 0;
    if (c > best) best = c, bestLag = k;
  }
  return best > 0.5 ? bestLag : -1;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  // Rounds to the nearest index; for example 5 values with q = 0.5 give the third smallest.
  return v[static_cast<size_t>(std::min<double>(v.size() - 1, std::floor(q * (v.size() - 1) + 0.5)))];
}

}  // namespace NmBenchMeasure
