#pragma once
// Automatic paragraphing: from the dialogues' times and the approximate count
// of dialogues per paragraph chosen by the learner, the delimiter times that
// cut the material into paragraphs of about that size at the widest pauses;
// and their application to the material as one undoable step (all paragraphs
// merged into one, then a paragraph inserted at each time).
// Threads: the material functions on the event thread; the rest anywhere.

#include <vector>

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlayMtrlModi::NmChpt {

struct SAutoPrgpDilg {
  int beginMs = 0;
  int endMs = 0;
};

class CAutoPrgp {
 public:
  // The counts the learner chooses from, in the order shown; kDefaultChoice is
  // selected at first.
  static constexpr int kChoiceCount = 7;
  static constexpr int kChoices[kChoiceCount] = {10, 15, 22, 30, 40, 50, 65};
  static constexpr int kDefaultChoice = 2;
  // The count of choice index; that of kDefaultChoice outside the choices.
  static int CountOfChoice(int choice);

  // The passes' bounds for count a: snap radius x, short length y, long length
  // z (0.2 a, 0.6 a and 1.8 a, truncated).
  struct SBounds {
    int x, y, z;
  };
  static SBounds BoundsOf(int count);

  // The break indexes (first dialogue of each new paragraph after the first),
  // in order, each once (two breaks that settle on the same pause give one).
  // No break when there are fewer than 2 x count dialogues.
  static std::vector<int> CalcBreaks(const std::vector<SAutoPrgpDilg>& dilgs, int count);
  // The delimiter time of each break: the middle of the pause before it.
  static std::vector<int> BreakTimes(const std::vector<SAutoPrgpDilg>& dilgs, const std::vector<int>& breaks);
  // CalcBreaks and BreakTimes over the material's dialogues.
  static std::vector<int> CalcDlmtTimes(const NmMtrlInfo::IMtrlInfoFixed& fixed, int count);

  // One undo step: paragraphs 0 ... prgpCount - 1 merged, then a paragraph
  // inserted at each time in order. Answers the last failing call's result,
  // else 0.
  static int Apply(NmMtrlInfo::IMtrlInfoModify& modify, int prgpCount, const std::vector<int>& times);

  // The three passes, each on the list the previous one produced.
  // Each break moves to the widest positive pause before a dialogue within x
  // of it (the first of equal ones); without a positive pause it stays.
  static std::vector<int> SnapToPauses(const std::vector<SAutoPrgpDilg>& dilgs,
                                       const std::vector<int>& breaks, int x);
  // A break more than z after the previous one (0 at first) gets a new break
  // half-way before it.
  static std::vector<int> SplitLong(const std::vector<int>& breaks, int z);
  // A break stays when the list's element before it (0 at first) or after it
  // (n after the last) is more than y away; a single break stays.
  static std::vector<int> DropShort(const std::vector<int>& breaks, int n, int y);
};

}  // namespace NmPlayMtrlModi::NmChpt
