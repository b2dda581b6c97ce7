/*
 * Works out, for each dialogue, which paragraph separators stand before and after it. The material
 * overload reads each paragraph's first and last dialogue through the facade and passes those
 * ranges to the vector overload, which does the work. Both overloads start from Clear, so each
 * recount replaces the last one. The getters only read the two maps, bounded by the dialogue count
 * stored at the last recount.
 */
#include "display/script/CCalcPrgpDlmt.h"

#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl {

void CCalcPrgpDlmt::Recalc(const NmMtrlInfo::IMtrlInfoFixed* fixed) {
  if (!fixed) {
    Clear();
    return;
  }
  std::vector<std::pair<int, int>> ranges;
  const int prgpCount = fixed->GetPrgpCount();
  ranges.reserve(prgpCount > 0 ? static_cast<size_t>(prgpCount) : 0);
  for (int k = 0; k < prgpCount; ++k) {
    int first = -1, last = -1;
    // A failed range query counts the paragraph as one without dialogues.
    if (fixed->GetPrgpDilgRange(k, &first, &last) != 0) first = last = -1;
    ranges.emplace_back(first, last);
  }
  Recalc(fixed->GetDilgCount(), ranges);
}

void CCalcPrgpDlmt::Recalc(int dilgCount, const std::vector<std::pair<int, int>>& ranges) {
  Clear();
  mDilgCount = dilgCount > 0 ? dilgCount : 0;
  // With fewer than two paragraphs, or no dialogues, every list stays empty, including the one for
  // separator -1.
  if (ranges.size() < 2 || mDilgCount == 0) return;
  const int n = mDilgCount;
  auto inRange = [n](int i) { return i >= 0 && i <= n; };
  int last = 0;
  bool seenDilg = false;
  for (int k = 0; k < static_cast<int>(ranges.size()); ++k) {
    // Paragraph k is opened by separator k - 1. Take 5 dialogues and ranges (0,1), (-1,-1), (2,4):
    // separator -1 goes before dialogue 0; the empty paragraph 1 puts 0 after dialogue 1 and
    // before 2; paragraph 2 adds 1 to both, giving {0, 1}.
    const int p = k - 1;
    const int first = ranges[k].first;
    if (first < 0 || first >= n) {
      // Empty paragraphs before any dialogue all open the material at the top.
      if (!seenDilg) {
        mBefore[0].push_back(p);
        continue;
      }
      if (inRange(last)) mAfter[last].push_back(p);
      if (last + 1 <= n - 1) mBefore[last + 1].push_back(p);
    } else {
      mBefore[first].push_back(p);
      if (first - 1 >= 0) mAfter[first - 1].push_back(p);
      seenDilg = true;
      // When the stored end lies below first or at or past the count, first is used instead.
      last = ranges[k].second >= first && ranges[k].second < n ? ranges[k].second : first;
    }
  }
}

void CCalcPrgpDlmt::Clear() {
  mDilgCount = 0;
  mBefore.clear();
  mAfter.clear();
}

std::vector<int> CCalcPrgpDlmt::GetDlmtsBefore(int i) const {
  if (i < 0 || i >= mDilgCount) return {};
  const auto it = mBefore.find(i);
  return it == mBefore.end() ? std::vector<int>() : it->second;
}

std::vector<int> CCalcPrgpDlmt::GetDlmtsAfter(int i) const {
  if (i < 0 || i >= mDilgCount) return {};
  const auto it = mAfter.find(i);
  return it == mAfter.end() ? std::vector<int>() : it->second;
}

}  // namespace UIDrawMtrl
