/*
 * Provides the question boxes of the playing frames: a default set built on QMessageBox, and a
 * global seam that tests can replace. LrnBoxes returns the installed boxes when there are any and
 * the message boxes otherwise. All texts are translated under the FPlayMtrlBase context.
 */
#include "lrnmode/LrnBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace NmPlayMtrl {

namespace {

class CMessageBoxes : public ILrnBoxes {
 public:
  int AskPrgpEnd(QWidget* parent) override {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setText(Tr(QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlBase", "This paragraph is finished.")));
    box.setInformativeText(Tr(QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlBase", "Do you want to?")));
    QPushButton* next = box.addButton(Tr(QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlBase", "Next Paragraph")),
                                      QMessageBox::AcceptRole);
    QPushButton* replay =
        box.addButton(Tr(QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlBase", "Replay")), QMessageBox::ActionRole);
    QPushButton* stop =
        box.addButton(Tr(QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlBase", "Stop")), QMessageBox::RejectRole);
    box.setDefaultButton(next);
    box.setEscapeButton(stop);
    box.exec();
    // Any other outcome, including the Stop button or a box closed without a button, falls through
    // to kPrgpAnswer_Stop.
    if (box.clickedButton() == next) return kPrgpAnswer_Next;
    if (box.clickedButton() == replay) return kPrgpAnswer_Replay;
    return kPrgpAnswer_Stop;
  }
  bool AskMtrlEnd(QWidget* parent) override {
    // Yes is the default button; any answer but Yes, including closing the box, gives false.
    return QMessageBox::question(
               parent, QCoreApplication::translate("QtAppBase", "Question"),
               Tr(QT_TRANSLATE_NOOP("NmPlayMtrl::FPlayMtrlBase", "Reach the end. Play from the beginning?")),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
  }

 private:
  // One context for every text, so the lookups match the QT_TRANSLATE_NOOP markers above.
  static QString Tr(const char* text) {
    return QCoreApplication::translate("NmPlayMtrl::FPlayMtrlBase", text);
  }
};

// The default boxes live for the whole program, so LrnBoxes can always return a reference.
CMessageBoxes g_MessageBoxes;
ILrnBoxes* g_Boxes = nullptr;

}  // namespace

// Not owned: the caller keeps the boxes alive while they are installed and passes null before
// destroying them.
void SetLrnBoxes(ILrnBoxes* boxes) { g_Boxes = boxes; }

ILrnBoxes& LrnBoxes() { return g_Boxes ? *g_Boxes : g_MessageBoxes; }

}  // namespace NmPlayMtrl
