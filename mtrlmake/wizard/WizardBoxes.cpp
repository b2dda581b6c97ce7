/*
 * Shows the wizards' message boxes and yes/no questions, or, while an answerer is installed, hands
 * them to that answerer instead and opens no box.
 */
#include "mtrlmake/wizard/internal/WizardBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace NmMtrlMake {
namespace NmCommon {

namespace {

// Null means real boxes are shown; the answerer is not owned.
IWizardBoxAnswerer* gAnswerer = nullptr;

QMessageBox::Icon IconOf(EWizardBoxKind kind) {
  switch (kind) {
    case kBox_Warning:
      return QMessageBox::Warning;
    case kBox_Critical:
      return QMessageBox::Critical;
    case kBox_Question:
      return QMessageBox::Question;
    // Any kind not listed falls back to the information icon.
    default:
      return QMessageBox::Information;
  }
}

}  // namespace

void SetWizardBoxAnswerer(IWizardBoxAnswerer* answerer) { gAnswerer = answerer; }

void ShowWizardBox(QWidget* parent, EWizardBoxKind kind, const QString& title, const QString& text) {
  if (gAnswerer) {
    gAnswerer->Answer(kind, title, text);
    return;
  }
  QMessageBox box(IconOf(kind), title, text, QMessageBox::Ok, parent);
  box.exec();
}

bool AskWizardBox(QWidget* parent, const QString& title, const QString& text, EWizardBoxKind kind) {
  // The answerer always receives kBox_Question here, whatever kind was passed.
  if (gAnswerer) return gAnswerer->Answer(kBox_Question, title, text);
  QMessageBox box(IconOf(kind), title, text, QMessageBox::Yes | QMessageBox::No, parent);
  // Yes is the default, so Enter confirms.
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

QString AppBaseText(const char* text) { return QCoreApplication::translate("QtAppBase", text); }

}  // namespace NmCommon
}  // namespace NmMtrlMake
