/*
 * Provides three simple pages shared by the material-making wizards: one that shows a wrapped
 * introduction text, one that shows the material name and its source files and writes an edited
 * name back into the grouping, and a closing page. The name page reads entry 0 of the grouping on
 * each initializePage. It shows either the single VobSub file or the target and native text
 * subtitle files, depending on its VobSub flag. Each text change updates the red error line and
 * emits completeChanged, so the Next button follows IsMtrlFileName. The conclusion page builds its
 * message when shown, quoting the wizard's Finish button text.
 */
#include "mtrlmake/wizard/internal/TSimplePages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "mtrlmake/IRawStffsGrouping.h"
#include "mtrlmake/MtrlBackup.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {
// Uses the "TChangeMtrlNamePage" context, the same one named in every QT_TRANSLATE_NOOP marker
// passed to it, so the extracted strings are found at run time.
QString Tr(const char* text) { return QCoreApplication::translate("TChangeMtrlNamePage", text); }
}  // namespace

TIntroPage::TIntroPage(const QString& text, QWidget* parent) : QWizardPage(parent) {
  setTitle(QCoreApplication::translate("TMtrlMakeCommon", "Introduction"));
  setPixmap(QWizard::WatermarkPixmap, QPixmap(":/images/watermark1.png"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  layout->addWidget(label);
  layout->addStretch(1);
}

TChangeMtrlNamePage::TChangeMtrlNamePage(QWidget* parent) : QWizardPage(parent) {
  setTitle(Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Change the material name.")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo2.png"));
  auto* form = new QFormLayout(this);
  mLineName = new QLineEdit(this);
  mLineMedia = new QLineEdit(this);
  mLineTarget = new QLineEdit(this);
  mLineNative = new QLineEdit(this);
  // These three fields only display the files chosen earlier; the name is the only editable field.
  for (QLineEdit* e : {mLineMedia, mLineTarget, mLineNative}) e->setReadOnly(true);
  mLabelTarget =
      new QLabel(Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Target language subtitle file")), this);
  mLabelNative =
      new QLabel(Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Native language subtitle file")), this);
  mLabelWarn = new QLabel(Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "No subtitle files exist.")), this);
  mLabelWarn->setStyleSheet("color: red");
  // Starts hidden; initializePage and the textChanged handler show it whenever the name fails
  // IsMtrlFileName.
  mLabelNameErr = new QLabel(MtrlFileNameError(), this);
  mLabelNameErr->setStyleSheet("color: red");
  mLabelNameErr->setVisible(false);
  form->addRow(Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Meterial name")), mLineName);
  form->addRow(mLabelNameErr);
  form->addRow(Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Audio or video file")), mLineMedia);
  form->addRow(mLabelTarget, mLineTarget);
  form->addRow(mLabelNative, mLineNative);
  form->addRow(mLabelWarn);
  // textEdited fires only on user edits, so the setText in initializePage does not write the
  // loaded name back to the grouping. textChanged below fires for both kinds of change and keeps
  // the error line and the Next button current.
  connect(mLineName, &QLineEdit::textEdited, this, &TChangeMtrlNamePage::MtrlNameChanged);
  connect(mLineName, &QLineEdit::textChanged, this, [this](const QString& name) {
    mLabelNameErr->setVisible(!IsMtrlFileName(name));
    emit completeChanged();
  });
}

// Qt enables Next only while this returns true.
bool TChangeMtrlNamePage::isComplete() const { return IsMtrlFileName(mLineName->text()); }

// Writes the name again even when nothing was edited, so the grouping holds the field's text
// whenever the page is left forward.
bool TChangeMtrlNamePage::validatePage() {
  if (!IsMtrlFileName(mLineName->text())) return false;
  MtrlNameChanged(mLineName->text());
  return true;
}

void TChangeMtrlNamePage::initializePage() {
  QString name, media, target, native;
  // Without a grouping every field stays empty, the name error shows and the page cannot complete.
  int targetLang = -1, nativeLang = -1;
  if (mGrouping) {
    mGrouping->GetMtrlName(0, name);
    mGrouping->GetMediaFile(0, media);
    // VobSub mode reads one subtitle path, and the language indices are not used on this page;
    // text mode reads the target and native paths.
    if (mVobSub)
      mGrouping->GetVobSub(0, target, targetLang, nativeLang);
    else
      mGrouping->GetTxtSubs(0, target, native);
  }
  mLineName->setText(name);
  // Set directly because setText emits no textChanged when the text is unchanged.
  mLabelNameErr->setVisible(!IsMtrlFileName(name));
  mLineMedia->setText(media);
  mLabelTarget->setText(mVobSub
                            ? Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Subtitle file"))
                            : Tr(QT_TRANSLATE_NOOP("TChangeMtrlNamePage", "Target language subtitle file")));
  mLineTarget->setText(target);
  mLineNative->setText(native);
  // VobSub has no separate native file, so its row is hidden and native stays empty.
  mLabelNative->setVisible(!mVobSub);
  mLineNative->setVisible(!mVobSub);
  // A subtitle file that was removed since it was chosen counts as missing.
  mLabelWarn->setVisible(!QFileInfo(target).isFile() && !QFileInfo(native).isFile());
}

void TChangeMtrlNamePage::MtrlNameChanged(const QString& name) {
  // Entry 0 is the only entry this page reads or writes; with no grouping the edit is dropped.
  if (mGrouping) mGrouping->SetMtrlName(0, name);
}

TConclusionPage::TConclusionPage(QWidget* parent) : QWizardPage(parent) {
  setTitle(QCoreApplication::translate("TConclusionPage", "Conclusion"));
  setPixmap(QWizard::WatermarkPixmap, QPixmap(":/images/watermark2.png"));
  auto* layout = new QVBoxLayout(this);
  mLabel = new QLabel(this);
  mLabel->setWordWrap(true);
  layout->addWidget(mLabel);
  layout->addStretch(1);
}

void TConclusionPage::initializePage() {
  // remove('&') strips the mnemonic marker, so "&Finish" reads "Finish"; without a wizard the text
  // falls back to "Finish".
  const QString finish =
      wizard() ? wizard()->buttonText(QWizard::FinishButton).remove('&') : QString("Finish");
  mLabel->setText(
      QCoreApplication::translate(
          "TConclusionPage",
          "  Congratuations!\n    Converting process finished successfully.\n\n  Click %1 to exit.")
          .arg(finish));
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
