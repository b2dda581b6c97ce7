/*
 * Chooses the library that receives the generated materials. The directory radio, label, line and
 * Browse button are built but hidden, and the library radio is checked. All are still registered
 * as wizard fields, together with the selected library folder. The page is complete when the
 * library list has a selected folder and the last successful disk check found enough free space.
 * Disk space is checked on entering the page, on each valid library selection and by the button.
 */
#include "mtrlmake/wizard/internal/TSelOutPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "mtrlmake/CDiskSpace.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/views/ListLibWidget.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("TMtrlMakeSelOutPage", text); }
}  // namespace

TSelOutPage::TSelOutPage(QWidget* parent) : QWizardPage(parent) {
  setTitle(Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Choose where the generated materials are put to")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo3.png"));
  auto* grid = new QGridLayout(this);
  mRadioDir = new QRadioButton(Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Output to directory")), this);
  mRadioLib = new QRadioButton(Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Output to library")), this);
  mLabelDir = new QLabel(Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Target directory")), this);
  mLineEditOutputDir = new QLineEdit(this);
  mBttnOutputDirBrower = new QPushButton(Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Browse")), this);
  auto* labelLib = new QLabel(
      Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Click the lib where new materials are put to")), this);
  mListLib = new NmMtrlMgr::UiListTree::TListLibWidget(this);
  mLabelMsg = new QLabel(this);
  mLabelMsg->setStyleSheet("color: red");
  mLabelMsg->setWordWrap(true);
  mBttnCheckDiskSpace =
      new QPushButton(Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Check output disk space")), this);
  grid->addWidget(mRadioDir, 0, 0);
  grid->addWidget(mLabelDir, 1, 0);
  grid->addWidget(mLineEditOutputDir, 1, 1);
  grid->addWidget(mBttnOutputDirBrower, 1, 2);
  grid->addWidget(mRadioLib, 2, 0);
  grid->addWidget(labelLib, 3, 0, 1, 3);
  grid->addWidget(mListLib, 4, 0, 1, 3);
  grid->addWidget(mLabelMsg, 5, 0, 1, 2);
  grid->addWidget(mBttnCheckDiskSpace, 5, 2);
  grid->setRowStretch(4, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{mRadioDir, mRadioLib, mLabelDir, mLineEditOutputDir,
                                                    mBttnOutputDirBrower})
    w->hide();
  mRadioLib->setChecked(true);

  registerField("bOut2Lib", mRadioLib);
  registerField("strOutDir", mLineEditOutputDir);
  // strSelLibDir reads the list's selLibDir property and is refreshed on sigSelValid.
  registerField("strSelLibDir", mListLib, "selLibDir", SIGNAL(sigSelValid()));

  connect(mBttnCheckDiskSpace, &QPushButton::clicked, this, &TSelOutPage::mBttnCheckDiskSpace_clicked);
  connect(mRadioLib, &QRadioButton::toggled, this, &TSelOutPage::mRadioOutput_toggled);
  connect(mBttnOutputDirBrower, &QPushButton::clicked, this, &TSelOutPage::mBttnOutputDirBrower_clicked);
  connect(mLineEditOutputDir, &QLineEdit::textChanged, this, &TSelOutPage::mLineEditOutputDir_changed);
  connect(mListLib, &NmMtrlMgr::UiListTree::TListLibWidget::sigSelValid, this,
          &TSelOutPage::mListLib_sigSelValid);
}

void TSelOutPage::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) {
  mMtrlMgr = mgr;
  mListLib->SetMtrlMgr(mgr);
}

// Only the library list decides the output path; the directory line plays no part in it.
QString TSelOutPage::OutputPath() const { return mListLib->GetSelLibDir(); }

void TSelOutPage::initializePage() {
  // The directory line is reset to the manager's root path on each visit, or emptied when there is
  // no manager.
  mLineEditOutputDir->setText(mMtrlMgr ? mMtrlMgr->GetRootPath() : QString());
  mListLib->Reload();
  // The preselection is applied after Reload so that its entry exists.
  if (!mPreselect.isEmpty()) mListLib->SelectLib(mPreselect);
  CheckDiskSpace();
}

bool TSelOutPage::isComplete() const { return !OutputPath().isEmpty() && mDiskOk; }

void TSelOutPage::CheckDiskSpace() {
  const long long freeMb = CDiskSpace::FreeMb(OutputPath());
  // A negative result leaves mDiskOk and the message unchanged; completion is still re-evaluated
  // below.
  if (freeMb >= 0) {
    mDiskOk = freeMb >= CDiskSpace::kMinFreeMb;
    mLabelMsg->setText(
        mDiskOk ? QString()
                : QCoreApplication::translate(
                      "TDVDRippingPage",
                      "Disk space less than 200M\n please move some files from this disk to another "
                      "disk.\nThen, click check folder buttong!"));
  }
  emit completeChanged();
}

void TSelOutPage::mBttnCheckDiskSpace_clicked() { CheckDiskSpace(); }

void TSelOutPage::mRadioOutput_toggled(bool) { emit completeChanged(); }

void TSelOutPage::mBttnOutputDirBrower_clicked() {
  const QString dir = QFileDialog::getExistingDirectory(
      this, Tr(QT_TRANSLATE_NOOP("TMtrlMakeSelOutPage", "Target directory")), mLineEditOutputDir->text());
  // A cancelled dialog leaves the text as it was; a chosen folder is stored with native
  // separators.
  if (!dir.isEmpty()) mLineEditOutputDir->setText(QDir::toNativeSeparators(dir));
}

void TSelOutPage::mLineEditOutputDir_changed(const QString&) { emit completeChanged(); }

void TSelOutPage::mListLib_sigSelValid() { CheckDiskSpace(); }

}  // namespace NmCommon
}  // namespace NmMtrlMake
