#pragma once
// Where the paragraph separators stand among the dialogues: for each dialogue
// the separators drawn before it (only when it is the first one laid out) and
// after it. A separator is named by the paragraph before it (-1 for the one
// that opens paragraph 0). Computed once per opened material; layout only reads.
// Threads: event thread only.

#include <map>
#include <utility>
#include <vector>

namespace NmMtrlInfo {
class IMtrlInfoFixed;
}

namespace UIDrawMtrl {

class CCalcPrgpDlmt {
 public:
  // From the material's paragraphs; nothing (all lists empty) without a material.
  void Recalc(const NmMtrlInfo::IMtrlInfoFixed* fixed);
  // dilgCount dialogues; ranges[k] = the first and last dialogue of paragraph k,
  // first -1 for a paragraph that holds no dialogue.
  void Recalc(int dilgCount, const std::vector<std::pair<int, int>>& ranges);
  void Clear();

  // Copies; empty for an index outside [0, dialogue count).
  std::vector<int> GetDlmtsBefore(int i) const;
  std::vector<int> GetDlmtsAfter(int i) const;

 private:
  // Only the dialogues next to a separator have an entry: a recount costs
  // the number of paragraphs, not of dialogues.
  int mDilgCount = 0;
  std::map<int, std::vector<int>> mBefore;
  std::map<int, std::vector<int>> mAfter;
};

}  // namespace UIDrawMtrl
