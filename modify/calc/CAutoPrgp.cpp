/*
 * Computes automatic paragraph delimiters from dialogue timings and applies them to the material.
 * CalcDlmtTimes copies the dialogues' begin and end times. CalcBreaks places evenly spaced break
 * indexes, then refines them over ten rounds of snapping to pauses, splitting long stretches and
 * dropping short ones. BreakTimes turns each break into the middle of the pause before it. Apply
 * then replaces the material's paragraphs with those times inside one command.
 */
#include "modify/calc/CAutoPrgp.h"

#include <algorithm>
#include <cstdint>

#include "material/facade/IMtrlInfo.h"

namespace NmPlayMtrlModi::NmChpt {

int CAutoPrgp::CountOfChoice(int choice) {
  // Any index outside 0 to 6 falls back to index 2, so CountOfChoice(-1) and CountOfChoice(7) both
  // answer 22.
  if (choice < 0 || choice >= kChoiceCount) choice = kDefaultChoice;
  return kChoices[choice];
}

// Example for count 22: x = 44 / 10 = 4, y = 132 / 10 = 13, z = 396 / 10 = 39.
CAutoPrgp::SBounds CAutoPrgp::BoundsOf(int count) {
  // Integer arithmetic: the truncated products without rounding error.
  return {count * 2 / 10, count * 6 / 10, count * 18 / 10};
}

std::vector<int> CAutoPrgp::CalcBreaks(const std::vector<SAutoPrgpDilg>& dilgs, int count) {
  const int n = static_cast<int>(dilgs.size());
  std::vector<int> breaks;
  if (count <= 0) return breaks;
  // p is the number of paragraphs of about count dialogues; below 2 there is nothing to split.
  // Example: 100 dialogues with count 22 give p = 4.
  const int p = n / count;
  if (p < 2) return breaks;
  // step is the even paragraph length in dialogues. With 100 dialogues and p = 4 it is 25.0,
  // giving the starting breaks 25, 50 and 75.
  const double step = static_cast<double>(n) / p;
  for (int i = 1; i < p; ++i) breaks.push_back(static_cast<int>(i * step));
  const SBounds b = BoundsOf(count);
  // The rounds repeat a fixed ten times, each on the previous output. Snapping can move breaks and
  // the other two passes can add or remove them, so one round need not settle the list.
  for (int pass = 0; pass < 10; ++pass) {
    breaks = SnapToPauses(dilgs, breaks, b.x);
    breaks = SplitLong(breaks, b.z);
    breaks = DropShort(breaks, n, b.y);
  }
  // Two breaks may settle on the same pause; inserting both would leave an
  // empty paragraph between two delimiters at one time. The list stays in
  // order through the passes, so neighbours are the only repeats.
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  return breaks;
}

std::vector<int> CAutoPrgp::SnapToPauses(const std::vector<SAutoPrgpDilg>& dilgs,
                                         const std::vector<int>& breaks, int x) {
  const int n = static_cast<int>(dilgs.size());
  std::vector<int> out;
  out.reserve(breaks.size());
  for (const int brk : breaks) {
    // The window is held inside 1 to n - 1, so d - 1 is a valid index for the end before each
    // candidate.
    int lo = brk - x;
    if (lo <= 0) lo = 1;
    if (lo >= n) lo = n - 1;
    int hi = brk + x;
    if (hi <= 0) hi = 1;
    if (hi > n - 1) hi = n - 1;
    int best = brk;
    // widest starts at 0 and only a strictly larger pause replaces it. Overlapping dialogues,
    // whose pause is negative, therefore never win, and the earliest of equal pauses is kept.
    int64_t widest = 0;
    int64_t prevEnd = dilgs[static_cast<size_t>(lo - 1)].endMs;
    for (int d = lo; d <= hi; ++d) {
      const int64_t pause = dilgs[static_cast<size_t>(d)].beginMs - prevEnd;
      if (pause > widest) {
        widest = pause;
        best = d;
      }
      prevEnd = dilgs[static_cast<size_t>(d)].endMs;
    }
    out.push_back(best);
  }
  return out;
}

std::vector<int> CAutoPrgp::SplitLong(const std::vector<int>& breaks, int z) {
  std::vector<int> out;
  out.reserve(breaks.size() * 2);
  int prev = 0;
  for (const int d : breaks) {
    // The new break goes at the integer middle: prev 0, d 50 and z 39 add a break at 25 before 50.
    // Only gaps from 0 and between breaks are checked, not the stretch after the last break.
    if (d - prev > z) out.push_back((prev + d) / 2);
    out.push_back(d);
    prev = d;
  }
  return out;
}

std::vector<int> CAutoPrgp::DropShort(const std::vector<int>& breaks, int n, int y) {
  if (breaks.size() <= 1) return breaks;
  std::vector<int> out;
  const size_t last = breaks.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    // Each break is judged against its neighbours in the input list, not against breaks already
    // dropped. It goes only when both of its gaps are at most y.
    const int e = i == 0 ? 0 : breaks[i - 1];
    const int f = breaks[i];
    const int g = breaks[i + 1];
    if (f - e > y || g - f > y) out.push_back(f);
  }
  const int j = breaks[last];
  // The last break's following gap runs to n, the dialogue count.
  if (j - breaks[last - 1] > y || n - j > y) out.push_back(j);
  return out;
}

std::vector<int> CAutoPrgp::BreakTimes(const std::vector<SAutoPrgpDilg>& dilgs,
                                       const std::vector<int>& breaks) {
  std::vector<int> times;
  times.reserve(breaks.size());
  for (const int b : breaks) {
    if (b < 0 || b >= static_cast<int>(dilgs.size())) continue;
    if (b == 0) {
      // A break at the first dialogue has no pause before it, so that dialogue's begin is used.
      times.push_back(dilgs[0].beginMs);
      continue;
    }
    // The sum is taken in 64 bits so two large millisecond values cannot overflow before halving;
    // end 10000 and begin 11000 give 10500.
    const int64_t sum =
        static_cast<int64_t>(dilgs[static_cast<size_t>(b - 1)].endMs) + dilgs[static_cast<size_t>(b)].beginMs;
    times.push_back(static_cast<int>(sum / 2));
  }
  return times;
}

std::vector<int> CAutoPrgp::CalcDlmtTimes(const NmMtrlInfo::IMtrlInfoFixed& fixed, int count) {
  // A negative dialogue count gives an empty list, for which CalcBreaks answers no breaks.
  std::vector<SAutoPrgpDilg> dilgs(static_cast<size_t>(qMax(0, fixed.GetDilgCount())));
  for (size_t i = 0; i < dilgs.size(); ++i) {
    dilgs[i].beginMs = fixed.getDilgBeginMs(static_cast<int>(i));
    dilgs[i].endMs = fixed.getDilgEndMs(static_cast<int>(i));
  }
  return BreakTimes(dilgs, CalcBreaks(dilgs, count));
}

int CAutoPrgp::Apply(NmMtrlInfo::IMtrlInfoModify& modify, int prgpCount, const std::vector<int>& times) {
  int rc = 0;
  // keep records only non-zero results, so a later failure overwrites an earlier one. Every call
  // is still made after a failure.
  auto keep = [&rc](int r) {
    if (r != 0) rc = r;
  };
  keep(modify.BeginCommand());
  // Merging paragraphs 0 to prgpCount - 1 leaves a single paragraph, into which each time then
  // inserts a delimiter.
  keep(modify.MergePrgp(0, prgpCount - 1));
  for (const int t : times) keep(modify.InsertPrgp(t));
  keep(modify.EndCommand());
  return rc;
}

}  // namespace NmPlayMtrlModi::NmChpt
