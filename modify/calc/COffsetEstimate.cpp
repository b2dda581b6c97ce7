/*
 * Reduces interleaved 16-bit PCM to one dB value per 10 ms frame, marks voiced frames against the
 * sound's own floor and peak, and searches whole-frame shifts for the one that best lines the
 * dialogue ranges up with voice. CSpeechEnergy keeps its sums across Add calls, so audio may
 * arrive in any chunking, and FramesDb hands the dB list to COffsetEstimate::Estimate. Estimate
 * calls VoiceActivity, turns the voice flags into a prefix sum so each shift costs one lookup per
 * merged range, and scores every shift with a correlation between -1 and 1. The verdict weighs the
 * best score against a distant runner-up and against the spread of all scores.
 */
#include "modify/calc/COffsetEstimate.h"

#include <algorithm>
#include <cmath>

namespace NmPlayMtrlModi::NmDilg {

namespace {

// Stands for digital silence (mean square at most 1e-12) and for the percentile of an empty list.
constexpr float kSilenceDb = -120.f;
// Voice: louder than the floor by more than this share of the floor-to-peak
// span (the span taken at most kSpanDb).
constexpr float kVoiceShare = 0.5f;
// Caps the floor at peak minus 50: with a peak of -20 dB and a 10th percentile of -110 dB the
// floor becomes -70 dB and the voice threshold -45 dB.
constexpr float kSpanDb = 50.f;
// Below 12 dB between floor and peak, VoiceActivity reports no contrast and Estimate gives up with
// kNoContrast.
constexpr float kMinContrastDb = 12.f;
constexpr int kBridgeFrames = 15;   // breaks up to 150 ms between words
constexpr int kMinVoiceFrames = 3;  // clicks shorter than 30 ms are no voice
constexpr double kMinScore = 0.3;
constexpr double kMinLead = 0.1;  // over the runner-up
constexpr double kMinZ = 4.0;
// 100 frames of 10 ms: the runner-up is looked for at least 1 s from the chosen shift.
constexpr int kRunnerUpGapFrames = 100;
// Scores within 0.01 of the best count as part of its plateau.
constexpr double kPlateau = 0.01;

// Takes the vector by value because nth_element reorders it. The index is p·(n−1) truncated: with
// 5 values and p 0.5 it is the third smallest.
float Percentile(std::vector<float> v, double p) {
  if (v.empty()) return kSilenceDb;
  // The min keeps a p of 1 or more on the last element.
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1)));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

// Rate and channels are clamped to at least 1 so FrameEnd and the mean-square division never see
// zero. The first frame's end is set before any Add.
CSpeechEnergy::CSpeechEnergy(int rate, int channels)
    : m_Rate(std::max(rate, 1)), m_Channels(std::max(channels, 1)) {
  m_FrameEnd = FrameEnd(0);
}

// Where frame f ends, in sample frames: 10 ms frames at a rate that need not
// be a multiple of 100 Hz keep their place over hours.
int64_t CSpeechEnergy::FrameEnd(int64_t f) const { return (f + 1) * m_Rate * kFrameMs / 1000; }

// pcm must hold frames × channels samples; a 10 ms frame may span several calls, since the sum,
// count and position persist.
void CSpeechEnergy::Add(const int16_t* pcm, int64_t frames) {
  for (int64_t f = 0; f < frames; ++f) {
    for (int c = 0; c < m_Channels; ++c) {
      const double s = pcm[f * m_Channels + c] / 32768.0;
      m_Sum += s * s;
    }
    ++m_Have;
    // m_Pos counts sample frames since construction, so a frame closes at its absolute end, not
    // after a fixed count.
    if (++m_Pos == m_FrameEnd) {
      // Mean square over every sample of every channel in the frame.
      const double ms = m_Sum / (static_cast<double>(m_Have) * m_Channels);
      m_Db.push_back(ms > 1e-12 ? static_cast<float>(10.0 * std::log10(ms)) : kSilenceDb);
      m_Sum = 0;
      m_Have = 0;
      // The next end comes from the count of closed frames: at 22050 Hz frames end at 220, 441,
      // 661, … sample frames.
      m_FrameEnd = FrameEnd(static_cast<int64_t>(m_Db.size()));
    }
  }
}

// Reads without consuming. A partial frame is added only when it is at least half the nominal
// length: at 44100 Hz that is 221 of 441 sample frames.
std::vector<float> CSpeechEnergy::FramesDb() const {
  std::vector<float> out = m_Db;
  if (m_Have > 0 && m_Have * 2 >= m_Rate * kFrameMs / 1000) {
    const double ms = m_Sum / (static_cast<double>(m_Have) * m_Channels);
    out.push_back(ms > 1e-12 ? static_cast<float>(10.0 * std::log10(ms)) : kSilenceDb);
  }
  return out;
}

// Example: a peak of -20 dB and a 10th percentile of -60 dB give a floor of -60 dB, contrast 40 dB
// and a threshold of -40 dB. Only frames strictly louder are voiced before smoothing. An empty
// input yields no contrast and an empty result.
std::vector<uint8_t> COffsetEstimate::VoiceActivity(const std::vector<float>& framesDb, bool* contrast) {
  const float peak = Percentile(framesDb, 0.95);
  const float floorDb = std::max(Percentile(framesDb, 0.10), peak - kSpanDb);
  if (contrast) *contrast = peak - floorDb >= kMinContrastDb;
  const float threshold = floorDb + kVoiceShare * (peak - floorDb);
  const size_t n = framesDb.size();
  std::vector<uint8_t> v(n, 0);
  for (size_t i = 0; i < n; ++i) v[i] = framesDb[i] > threshold ? 1 : 0;
  // Bridge short breaks between voiced runs, then drop runs too short for voice.
  size_t last = n;  // the last voiced frame seen
  for (size_t i = 0; i < n; ++i) {
    if (!v[i]) continue;
    // Fills gaps of 1 to 15 unvoiced frames: voice at frames 10 and 26 joins, and voice at 10 and
    // 27 stays apart.
    if (last != n && i - last > 1 && i - last - 1 <= kBridgeFrames)
      std::fill(v.begin() + last + 1, v.begin() + i, 1);
    last = i;
  }
  // Runs under 3 frames are cleared only after bridging, so fragments joined into a longer run
  // survive.
  for (size_t i = 0; i < n;) {
    if (!v[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && v[j]) ++j;
    if (j - i < static_cast<size_t>(kMinVoiceFrames)) std::fill(v.begin() + i, v.begin() + j, 0);
    i = j;
  }
  return v;
}

COffsetEstimate::SResult COffsetEstimate::Estimate(const std::vector<float>& framesDb,
                                                   const std::vector<SOffsetDilg>& dilgs, int maxShiftMs) {
  SResult r;
  const int64_t n = static_cast<int64_t>(framesDb.size());
  // The dialogues in frames, ordered, overlaps merged, within the sound.
  std::vector<std::pair<int64_t, int64_t>> ranges;
  for (const SOffsetDilg& d : dilgs) {
    // Times are truncated to frames and the end is exclusive: 1234–1999 ms gives frames 123–199.
    // Ranges empty after clipping to the sound are dropped.
    const int64_t b = std::max<int64_t>(d.beginMs / kFrameMs, 0);
    const int64_t e = std::min<int64_t>(d.endMs / kFrameMs, n);
    if (e > b) ranges.emplace_back(b, e);
  }
  // Counted before merging; returning here leaves the default kTooFewDilgs.
  if (static_cast<int>(ranges.size()) < kMinDilgs) return r;
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int64_t, int64_t>> merged;
  for (const auto& x : ranges) {
    // Touching or overlapping ranges join, so no voiced frame is counted twice in an overlap.
    if (!merged.empty() && x.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, x.second);
    else
      merged.push_back(x);
  }

  bool contrast = false;
  const std::vector<uint8_t> voice = VoiceActivity(framesDb, &contrast);
  // prefix[i] is the number of voiced frames before frame i.
  std::vector<int64_t> prefix(static_cast<size_t>(n) + 1, 0);
  for (int64_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + voice[i];
  const double voiced = static_cast<double>(prefix[n]);
  int64_t inside = 0;
  for (const auto& x : merged) inside += x.second - x.first;
  // Besides no contrast, voice on under 2% or over 98% of the frames gives no usable pattern.
  if (!contrast || voiced < 0.02 * n || voiced > 0.98 * n) {
    r.result = kNoContrast;
    return r;
  }
  // The clamp makes a range shifted past either end count only the frames inside the sound.
  auto at = [&](int64_t i) { return prefix[std::clamp<int64_t>(i, 0, n)]; };
  const int maxShift = std::max(maxShiftMs / kFrameMs, 0);
  const double nn = static_cast<double>(n);
  // The phi correlation of two binary series: (n·overlap − inside·voiced) /
  // √(inside·outside·voiced·unvoiced). It is zero when the dialogues cover the whole sound, and
  // the score is then taken as 0.
  const double denom = std::sqrt(static_cast<double>(inside) * (nn - inside) * voiced * (nn - voiced));
  std::vector<double> scores(static_cast<size_t>(2 * maxShift + 1));
  for (int k = -maxShift; k <= maxShift; ++k) {
    int64_t overlap = 0;
    // Shift k moves each range [a, b) to [a+k, b+k); the score sits at index k + maxShift.
    for (const auto& x : merged) overlap += at(x.second + k) - at(x.first + k);
    scores[static_cast<size_t>(k + maxShift)] = denom > 0 ? (nn * overlap - inside * voiced) / denom : 0;
  }
  const auto best = std::max_element(scores.begin(), scores.end());
  // The best score is often a plateau (voice runs a little shorter or longer
  // than the dialogues): its middle.
  const int top = static_cast<int>(best - scores.begin());
  int lo = top, hi = top;
  while (lo > 0 && scores[static_cast<size_t>(lo - 1)] >= *best - kPlateau) --lo;
  while (hi + 1 < static_cast<int>(scores.size()) && scores[static_cast<size_t>(hi + 1)] >= *best - kPlateau)
    ++hi;
  // Integer halving picks the lower middle: a plateau from index 10 to 13 gives 11.
  const int bestK = (lo + hi) / 2 - maxShift;
  // Stays -1 when no shift lies 100 frames from bestK, which makes the lead test pass.
  double runnerUp = -1;
  double sum = 0, sum2 = 0;
  for (size_t i = 0; i < scores.size(); ++i) {
    sum += scores[i];
    sum2 += scores[i] * scores[i];
    if (std::abs(static_cast<int>(i) - maxShift - bestK) >= kRunnerUpGapFrames)
      runnerUp = std::max(runnerUp, scores[i]);
  }
  const double mean = sum / scores.size();
  // The floor keeps the z-score finite when every score is equal.
  const double spread = std::sqrt(std::max(sum2 / scores.size() - mean * mean, 1e-12));
  // The reported score is the peak; the chosen shift, the plateau's middle, may score up to 0.01
  // less.
  r.score = *best;
  r.runnerUp = runnerUp;
  r.zScore = (*best - mean) / spread;
  r.shiftMs = bestK * kFrameMs;
  if (r.score < kMinScore)
    r.result = kWeakMatch;
  else if (r.score - runnerUp < kMinLead || r.zScore < kMinZ)
    r.result = kAmbiguous;
  else
    r.result = kFound;
  // Score, runner-up and z-score stay set for every verdict; only the shift is cleared.
  if (r.result != kFound) r.shiftMs = 0;
  return r;
}

}  // namespace NmPlayMtrlModi::NmDilg
