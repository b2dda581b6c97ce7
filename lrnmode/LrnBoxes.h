#pragma once
// The question boxes of the playing frames, behind a seam so that tests can
// answer them. Warnings go through the error box (foundation/base/ErrorBox.h).
// Threads: event thread only. The installed boxes are not owned.

class QWidget;

namespace NmPlayMtrl {

// Answers of the paragraph-end question.
enum EPrgpEndAnswer { kPrgpAnswer_Next = 0, kPrgpAnswer_Replay = 1, kPrgpAnswer_Stop = 2 };

class ILrnBoxes {
 public:
  virtual ~ILrnBoxes() = default;
  // "This paragraph is finished." with Next Paragraph (default), Replay and
  // Stop (escape); answers EPrgpEndAnswer.
  virtual int AskPrgpEnd(QWidget* parent) = 0;
  // "Reach the end. Play from the beginning?"; true for Yes.
  virtual bool AskMtrlEnd(QWidget* parent) = 0;
};

// Installs boxes; null restores the message boxes.
void SetLrnBoxes(ILrnBoxes* boxes);
ILrnBoxes& LrnBoxes();

}  // namespace NmPlayMtrl
