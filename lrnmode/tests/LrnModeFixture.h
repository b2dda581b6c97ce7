#pragma once
// Shared set-up of the learning-mode tests: materials with chosen dialogue
// times and paragraphs, and question boxes answered by the test.

#include <QString>
#include <deque>
#include <utility>
#include <vector>

#include "lrnmode/LrnBoxes.h"

namespace NmLrnModeTest {

struct SMtrlSpec {
  std::vector<std::pair<int, int>> dilgs;  // begin, end (ms)
  std::vector<int> prgpStarts;             // paragraph start times after the first (ms)
  int audioMs = 10000;
};

// Writes dir/name (".mf2", history ".mha"); texts "O<i>" / "T<i>". Answers
// the material path, or an empty text on failure.
QString MakeMtrl(const QString& dir, const QString& name, const SMtrlSpec& spec);

// Answers the questions from queues (Next Paragraph / Yes when empty) and
// counts them; installed for its lifetime.
class CTestBoxes : public NmPlayMtrl::ILrnBoxes {
 public:
  CTestBoxes() { NmPlayMtrl::SetLrnBoxes(this); }
  ~CTestBoxes() override { NmPlayMtrl::SetLrnBoxes(nullptr); }
  int AskPrgpEnd(QWidget*) override {
    ++prgpAsked;
    if (prgpAnswers.empty()) return NmPlayMtrl::kPrgpAnswer_Next;
    const int a = prgpAnswers.front();
    prgpAnswers.pop_front();
    return a;
  }
  bool AskMtrlEnd(QWidget*) override {
    ++mtrlAsked;
    if (mtrlAnswers.empty()) return true;
    const bool a = mtrlAnswers.front();
    mtrlAnswers.pop_front();
    return a;
  }
  std::deque<int> prgpAnswers;
  std::deque<bool> mtrlAnswers;
  int prgpAsked = 0;
  int mtrlAsked = 0;
};

}  // namespace NmLrnModeTest
