#include "mtrlmake/internal/SubAlign.h"

#include <algorithm>
#include <cmath>

namespace NmMtrlMake {

namespace {

// Target entries that overlap b, searched downwards from last (stopping at the
// first that ends at or before b begins) and then upwards from last + 1
// (stopping at the first that begins at or after b ends).
void Candidates(const std::vector<STxtEntryTime>& target, int last, const STxtEntryTime& b,
                std::vector<int>& out) {
  out.clear();
  for (int j = std::min(last, int(target.size()) - 1); j >= 0; --j) {
    if (target[j].endMs <= b.beginMs) break;
    if (target[j].beginMs < b.endMs) out.push_back(j);
  }
  for (int j = last + 1; j < int(target.size()); ++j) {
    if (target[j].endMs <= b.beginMs) continue;
    if (target[j].beginMs >= b.endMs) break;
    out.push_back(j);
  }
}

double Overlap(const STxtEntryTime& a, int32_t beginMs, int32_t endMs) {
  return double(std::min(a.endMs, endMs)) - double(std::max(a.beginMs, beginMs));
}

// The text converter's share: an entry of no length takes its first candidate.
double TextRatio(const STxtEntryTime& a, const STxtEntryTime& b) {
  if (b.endMs <= b.beginMs) return 0.0;
  return Overlap(a, b.beginMs, b.endMs) / (double(b.endMs) - double(b.beginMs));
}

// The picture converter's share: a picture of 2 ms or less is wholly covered.
double PictureRatio(const STxtEntryTime& a, const SNativeItem& b) {
  const double length = std::abs(double(b.endMs) - double(b.beginMs));
  return length <= 2.0 ? 1.0 : Overlap(a, b.beginMs, b.endMs) / length;
}

// The snap both converters share: each item takes the candidate with the
// greatest ratio (strictly greater replaces, so the first wins a tie); take(item,
// target, ratio) applies the choice. Items without candidates stay as they are.
template <class TItem, class FRatio, class FTake>
void SnapItems(const std::vector<STxtEntryTime>& target, std::vector<TItem>& native, FRatio ratioOf,
               FTake take) {
  if (target.empty()) return;
  int last = 0;
  std::vector<int> candidates;
  for (TItem& b : native) {
    Candidates(target, last, STxtEntryTime{b.beginMs, b.endMs}, candidates);
    if (candidates.empty()) continue;
    int chosen = candidates.front();
    double best = 0.0;
    for (int j : candidates) {
      const double ratio = ratioOf(target[j], b);
      if (ratio > best) {
        best = ratio;
        chosen = j;
      }
    }
    take(b, target[chosen], best);
    last = chosen;
  }
}

}  // namespace

void SnapNativeToTarget(const std::vector<STxtEntryTime>& target, std::vector<STxtEntryTime>& native) {
  SnapItems(target, native, TextRatio, [](STxtEntryTime& b, const STxtEntryTime& a, double) { b = a; });
}

void SnapNativeItems(const std::vector<STxtEntryTime>& target, std::vector<SNativeItem>& native) {
  SnapItems(target, native, PictureRatio, [](SNativeItem& b, const STxtEntryTime& a, double ratio) {
    b = {a.beginMs, a.endMs, ratio};
  });
}

std::vector<SNativeGroup> GroupNative(const std::vector<STxtEntryTime>& native) {
  std::vector<SNativeGroup> groups;
  for (int i = 0; i < int(native.size()); ++i) {
    if (i > 0 && native[i].beginMs == native[i - 1].beginMs) {
      groups.back().nativeIdx.push_back(i);
    } else {
      groups.push_back({native[i].beginMs, native[i].endMs, {i}});
    }
  }
  return groups;
}

std::vector<SDilgDraft> MergeDrafts(const std::vector<STxtEntryTime>& target,
                                    const std::vector<SNativeGroup>& groups) {
  std::vector<SDilgDraft> drafts;
  drafts.reserve(target.size() + groups.size());
  size_t t = 0, g = 0;
  while (g < groups.size()) {
    const SNativeGroup& group = groups[g];
    // With the targets used up, the group comes first.
    const int64_t begin = t < target.size() ? target[t].beginMs : int64_t(group.beginMs) + 1;
    if (group.beginMs == begin) {
      drafts.push_back({target[t].beginMs, target[t].endMs, {int(t)}, group.nativeIdx});
      ++t;
      ++g;
    } else if (group.beginMs < begin) {
      drafts.push_back({group.beginMs, group.endMs, {}, group.nativeIdx});
      ++g;
    } else {
      drafts.push_back({target[t].beginMs, target[t].endMs, {int(t)}, {}});
      ++t;
    }
  }
  for (; t < target.size(); ++t) drafts.push_back({target[t].beginMs, target[t].endMs, {int(t)}, {}});
  return drafts;
}

namespace {

int32_t NotNegative(int64_t ms) { return int32_t(std::max<int64_t>(ms, 0)); }

// count items laid one after another from start in slots of step ms; with no
// gap at all every begin is moved back by step * count - 1.
void LaySlots(std::vector<SNativeItem>& native, int first, int count, int64_t start, int64_t step,
              bool noGap) {
  const int64_t shift = noGap ? 1 - step * count : 0;
  for (int m = 0; m < count; ++m) {
    native[first + m].beginMs = NotNegative(start + m * step + shift);
    native[first + m].endMs = NotNegative(start + (m + 1) * step);
  }
}

}  // namespace

void SpreadEqualBegins(std::vector<SNativeItem>& native) {
  constexpr int64_t kMinSlot = 20;
  const int count = int(native.size());
  int i = 1;
  while (i < count) {
    if (native[i].beginMs != native[i - 1].beginMs) {
      ++i;
      continue;
    }
    const int e = i - 1;
    const int64_t begin = native[e].beginMs;
    const int64_t runEnd = native[i].endMs;
    int j = i + 1;
    while (j < count && native[j].beginMs == begin) ++j;
    int best = e;
    double bestRatio = 0.0;
    for (int k = e; k < j; ++k) {
      if (native[k].ratio > bestRatio) {
        bestRatio = native[k].ratio;
        best = k;
      }
    }
    // Before the best item.
    if (best > e) {
      if (e == 0) {
        // In time order, the last one ending at the run's begin.
        LaySlots(native, 0, best, begin - kMinSlot * best, kMinSlot, false);
      } else {
        const int64_t prevEnd = native[e - 1].endMs;
        const int64_t gap = begin - prevEnd;
        LaySlots(native, e, best - e, prevEnd, std::max(kMinSlot, gap / (best - e)), gap == 0);
      }
    }
    // After the best item.
    if (best < j - 1) {
      if (j == count) {
        const int64_t lastEnd = native[count - 1].endMs;
        for (int m = 1; best + m < j; ++m) {
          native[best + m].beginMs = NotNegative(lastEnd + kMinSlot * (m - 1));
          native[best + m].endMs = NotNegative(lastEnd + kMinSlot * m);
        }
      } else {
        const int64_t gap = native[j].beginMs - runEnd;
        const int n = j - best - 1;
        LaySlots(native, best + 1, n, runEnd, std::max(kMinSlot, gap / n), gap == 0);
      }
    }
    i = j + 1;
  }
}

std::vector<SVobDilgRec> MergeRecords(const std::vector<STxtEntryTime>& target,
                                      const std::vector<SNativeItem>& native) {
  std::vector<SNativeGroup> singles;
  singles.reserve(native.size());
  for (int n = 0; n < int(native.size()); ++n) singles.push_back({native[n].beginMs, native[n].endMs, {n}});
  std::vector<SVobDilgRec> records;
  for (const SDilgDraft& d : MergeDrafts(target, singles)) {
    records.push_back({d.beginMs, d.endMs, d.targetIdx.empty() ? -1 : d.targetIdx.front(),
                       d.nativeIdx.empty() ? -1 : d.nativeIdx.front()});
  }
  return records;
}

std::vector<SVobDilgRec> PairRecords(const std::vector<SVobDilgRec>& records) {
  std::vector<SVobDilgRec> dilgs;
  dilgs.reserve(records.size());
  auto nativeOnly = [](const SVobDilgRec& r) { return r.targetIdx < 0 && r.nativeIdx >= 0; };
  auto targetOnly = [](const SVobDilgRec& r) { return r.targetIdx >= 0 && r.nativeIdx < 0; };
  size_t k = 0;
  while (k < records.size()) {
    const SVobDilgRec& s = records[k];
    if (k + 1 < records.size()) {
      const SVobDilgRec& r = records[k + 1];
      if (nativeOnly(s) && targetOnly(r)) {
        dilgs.push_back({r.beginMs, r.endMs, r.targetIdx, s.nativeIdx});
        k += 2;
        continue;
      }
      if (targetOnly(s) && nativeOnly(r)) {
        dilgs.push_back({s.beginMs, s.endMs, s.targetIdx, r.nativeIdx});
        k += 2;
        continue;
      }
    }
    dilgs.push_back(s);
    ++k;
  }
  return dilgs;
}

}  // namespace NmMtrlMake
