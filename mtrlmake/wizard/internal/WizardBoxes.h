#pragma once
// The message boxes of the creation wizards and the library dialog. Every box
// goes through one function so that tests can answer them: with an answerer
// installed no box is shown and the answerer decides.
// Threads: event thread only. The answerer is not owned.
#include <QString>

class QWidget;

namespace NmMtrlMake {
namespace NmCommon {

enum EWizardBoxKind { kBox_Warning = 0, kBox_Information, kBox_Critical, kBox_Question };

class IWizardBoxAnswerer {
 public:
  virtual ~IWizardBoxAnswerer() = default;
  // True for Yes (questions) or OK.
  virtual bool Answer(int kind, const QString& title, const QString& text) = 0;
};

void SetWizardBoxAnswerer(IWizardBoxAnswerer* answerer);

// A box with one OK button.
void ShowWizardBox(QWidget* parent, EWizardBoxKind kind, const QString& title, const QString& text);
// A question with Yes and No, Yes preselected; true for Yes. An information
// icon unless kind says otherwise.
bool AskWizardBox(QWidget* parent, const QString& title, const QString& text,
                  EWizardBoxKind kind = kBox_Information);

// Texts of the shared context "QtAppBase" (box titles).
QString AppBaseText(const char* text);

}  // namespace NmCommon
}  // namespace NmMtrlMake
