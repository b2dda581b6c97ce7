/*
 * Shows the library tree beside the materials of the selected library, with a row of buttons that
 * each open one import or update wizard over the same manager and settings. Each wizard runs
 * modally and is deleted when it closes. Its library-changed signal reloads the tree, keeps the
 * selection and marks the dialog, so that closing it reports kResult_LibChanged in place of the
 * usual result.
 */
#include "mtrlmgr/dialog/TMtrlMgrDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "mtrlmake/wizard/TDVDWizard.h"
#include "mtrlmake/wizard/TGroup2SubsWizard.h"
#include "mtrlmake/wizard/TSingle2SubsWizard.h"
#include "mtrlmake/wizard/TVobSubWizard.h"
#include "mtrlmake/wizard/TWizardUpdate.h"
#include "mtrlmgr/views/ListLibWidget.h"
#include "mtrlmgr/views/ListMtrlWidget.h"

namespace NmMtrlMgr {

namespace {

// Set by SetWizardHook and shared by every dialog; when set, it receives each wizard after its
// manager and settings are set and before it opens.
void (*gWizardHook)(NmMtrlMake::NmCommon::TWizardBaseV2*) = nullptr;

struct SButtonInfo {
  const char* text;
  const char* icon;
};
// Indexed by the kBttn_ values, so the rows must stay in that order for the connects below to
// reach the right buttons. The texts are only marked here and are translated in the constructor
// under the same context.
const SButtonInfo kButtons[TMtrlMgrDialog::kBttn_Count] = {
    {QT_TRANSLATE_NOOP("TMtrlMgrDialog", "DVD"), "create_DVD.png"},
    {QT_TRANSLATE_NOOP("TMtrlMgrDialog", "VobSub"), "create_vobsub.png"},
    {QT_TRANSLATE_NOOP("TMtrlMgrDialog", "TextSingle"), "create_sing2subs.png"},
    {QT_TRANSLATE_NOOP("TMtrlMgrDialog", "TextGroup"), "create_group2subs.png"},
    {QT_TRANSLATE_NOOP("TMtrlMgrDialog", "Update"), "create_update.png"}};

}  // namespace

TMtrlMgrDialog::TMtrlMgrDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  setWindowTitle(QCoreApplication::translate("TMtrlMgrDialog", "Learning Metarial Managing Dialog"));
  resize(600, 400);
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  mListLib = new UiListTree::TListLibWidget(splitter);
  mListMtrl = new UiListMtrl::TListMtrlWidget(splitter);
  // Index 1 is the material list, so it takes the extra width when the splitter grows.
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  QFont font("华文新魏", 12, QFont::Normal);
  for (int i = 0; i < kBttn_Count; ++i) {
    mButtons[i] = new QPushButton(QIcon(NmApp::DataFolder() + "images/" + kButtons[i].icon),
                                  QCoreApplication::translate("TMtrlMgrDialog", kButtons[i].text), this);
    mButtons[i]->setFont(font);
    mButtons[i]->setIconSize(QSize(32, 32));
    row->addWidget(mButtons[i]);
  }
  row->addStretch(1);
  connect(mButtons[kBttn_DVD], &QPushButton::clicked, this, &TMtrlMgrDialog::mBttnImportDVD_clicked);
  connect(mButtons[kBttn_VobSub], &QPushButton::clicked, this, &TMtrlMgrDialog::mBttnImportVobSub_clicked);
  connect(mButtons[kBttn_TextSingle], &QPushButton::clicked, this,
          &TMtrlMgrDialog::mBttnImportSingleTxt_clicked);
  connect(mButtons[kBttn_TextGroup], &QPushButton::clicked, this,
          &TMtrlMgrDialog::mBttnImportGroupTxt_clicked);
  connect(mButtons[kBttn_Update], &QPushButton::clicked, this, &TMtrlMgrDialog::mBttnUpdate_clicked);
  connect(mListLib, &UiListTree::TListLibWidget::sigSelValid, this, &TMtrlMgrDialog::mListLib_sigSelValid);
}

void TMtrlMgrDialog::SetMtrlMgr(IMtrlMgr* mgr) {
  mMtrlMgr = mgr;
  mListLib->SetMtrlMgr(mgr);
  mListMtrl->SetMtrlMgr(mgr);
  mListLib->Reload();
  // Fills the material list for whatever library the reloaded tree has selected.
  mListLib_sigSelValid();
}

void TMtrlMgrDialog::SetWizardHook(void (*hook)(NmMtrlMake::NmCommon::TWizardBaseV2*)) { gWizardHook = hook; }

// Once any wizard has changed the library, every close ends with kResult_LibChanged, whether it
// was an accept or a reject.
void TMtrlMgrDialog::done(int result) { QDialog::done(mLibChanged ? kResult_LibChanged : result); }

void TMtrlMgrDialog::mListLib_sigSelValid() { mListMtrl->ShowLib(mListLib->GetSelLibDir()); }

void TMtrlMgrDialog::RunWizard(NmMtrlMake::NmCommon::TWizardBaseV2* wizard) {
  // The dialog owns the wizard from here, even though the wizard also has the dialog as its
  // parent. Deleting a Qt child detaches it from its parent first, so the wizard is destroyed
  // once, when exec returns.
  std::unique_ptr<NmMtrlMake::NmCommon::TWizardBaseV2> owned(wizard);
  wizard->SetMtrlMgr(mMtrlMgr);
  wizard->SetSetting(mSetting);
  connect(wizard, &NmMtrlMake::NmCommon::TWizardBaseV2::sigMtrlLibChanged, this,
          &TMtrlMgrDialog::mChild_sigMtrlLibChanged);
  if (gWizardHook) gWizardHook(wizard);
  wizard->exec();
}

void TMtrlMgrDialog::mBttnImportSingleTxt_clicked() {
  auto* wizard = new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard(this);
  // Only this wizard starts on the library selected in the tree.
  wizard->SetPreselectLib(mListLib->GetSelLibDir());
  RunWizard(wizard);
}

void TMtrlMgrDialog::mBttnImportGroupTxt_clicked() {
  RunWizard(new NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard(this));
}

void TMtrlMgrDialog::mBttnUpdate_clicked() { RunWizard(new NmMtrlMake::NmUpdate::TWizardUpdate(this)); }

void TMtrlMgrDialog::mBttnImportVobSub_clicked() { RunWizard(new NmMtrlMake::NmVobSub::TVobSubWizard(this)); }

void TMtrlMgrDialog::mBttnImportDVD_clicked() { RunWizard(new NmMtrlMake::NmDVD::TDVDWizard(this)); }

void TMtrlMgrDialog::mChild_sigMtrlLibChanged() {
  mLibChanged = true;
  // The selection is read before Reload and selected again by path after it, so the same library
  // stays selected; the material list is then refilled.
  const QString selected = mListLib->GetSelLibDir();
  mListLib->Reload();
  mListLib->SelectLib(selected);
  mListLib_sigSelValid();
}

}  // namespace NmMtrlMgr
