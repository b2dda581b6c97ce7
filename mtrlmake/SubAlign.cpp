#include "mtrlmake/SubAlign.h"

#include <algorithm>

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

double OverlapRatio(const STxtEntryTime& a, const STxtEntryTime& b) {
  const double overlap = double(std::min(a.endMs, b.endMs)) - double(std::max(a.beginMs, b.beginMs));
  return overlap / (double(b.endMs) - double(b.beginMs));
}

}  // namespace

void SnapNativeToTarget(const std::vector<STxtEntryTime>& target, std::vector<STxtEntryTime>& native) {
  if (target.empty()) return;
  int last = 0;
  std::vector<int> candidates;
  for (STxtEntryTime& b : native) {
    Candidates(target, last, b, candidates);
    if (candidates.empty()) continue;
    int chosen = candidates.front();
    if (b.endMs > b.beginMs) {
      double best = OverlapRatio(target[chosen], b);
      for (size_t k = 1; k < candidates.size(); ++k) {
        const double ratio = OverlapRatio(target[candidates[k]], b);
        if (ratio > best) {
          best = ratio;
          chosen = candidates[k];
        }
      }
    }
    b = target[chosen];
    last = chosen;
  }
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

}  // namespace NmMtrlMake
