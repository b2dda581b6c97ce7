/*
 * Builds the wizard that makes one material from a VobSub subtitle file and a media file. The
 * input page takes an .idx file and a media file, checks both on Next and writes them into the
 * wizard's C1SubGrouping. The language page gets the same grouping; it reads the subtitle path
 * back and stores the chosen language indices. Pages are added in order, with the language page
 * after the stream page. Every page except the introduction and conclusion gets one shared
 * subtitle, and SetupSharedPages puts the shared pages in VobSub mode.
 */
#include "mtrlmake/wizard/TVobSubWizard.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QVBoxLayout>

#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamPage.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/TVobSubSelLangIndxPage.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmVobSub {

using namespace NmCommon;

namespace {
// Wizard strings use this context.
QString Tr(const char* text) { return QCoreApplication::translate("TVobSubWizard", text); }
// Input page strings use this context.
QString InputTr(const char* text) { return QCoreApplication::translate("TVobSubInputPage", text); }
// Strings shared with the other wizards use this context.
QString Common(const char* text) { return QCoreApplication::translate("TMtrlMakeCommon", text); }
}  // namespace

TVobSubInputPage::TVobSubInputPage(C1SubGrouping* grouping, QWidget* parent)
    : QWizardPage(parent), mGrouping(grouping) {
  setTitle(
      InputTr(QT_TRANSLATE_NOOP("TVobSubInputPage", "Add source files to create the learning material")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  mInputSub =
      new TFileInputWidget(InputTr(QT_TRANSLATE_NOOP("TVobSubInputPage", "vobsub subtitle file")), this);
  // Only .idx files are offered; the language page strips the suffix before loading.
  mInputSub->SetFilters({InputTr(QT_TRANSLATE_NOOP("TVobSubInputPage", "vobsub files (*.idx)"))});
  mInputMedia =
      new TFileInputAudioWidget(InputTr(QT_TRANSLATE_NOOP("TVobSubInputPage", "Audio or video file")), this);
  // A default-directory change in either input is copied to both.
  for (TFileInputWidget* w : {mInputSub, static_cast<TFileInputWidget*>(mInputMedia)}) {
    layout->addWidget(w);
    connect(w, &TInputWidgetBase::sigChangeDialogDefDir, this, &TVobSubInputPage::Inputs_ChangeDialogDefDir);
  }
  layout->addStretch(1);
}

void TVobSubInputPage::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  mInputSub->SetSetting(setting);
  mInputMedia->SetSetting(setting);
}

void TVobSubInputPage::Inputs_ChangeDialogDefDir(QString dir) {
  mInputSub->ChangeDialogDefDir(dir);
  mInputMedia->ChangeDialogDefDir(dir);
}

// Media is checked before the subtitle, and only the first failure is shown.
bool TVobSubInputPage::validatePage() {
  QString refusal;
  if (mInputMedia->File().isEmpty())
    refusal = Common(QT_TRANSLATE_NOOP("TMtrlMakeCommon", "Multimedia file cannot be empty!"));
  else if (mInputSub->File().isEmpty())
    refusal =
        Common(QT_TRANSLATE_NOOP("TMtrlMakeCommon", "The subtile file cannot be empty simultaneously!"));
  if (!refusal.isEmpty()) {
    ShowWizardBox(this, kBox_Warning, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Error")), refusal);
    return false;
  }
  // Reset first so paths from an earlier pass do not remain; Finish comes after both setters.
  mGrouping->Reset();
  mGrouping->SetMediaFile(mInputMedia->File());
  mGrouping->SetSubFile(mInputSub->File());
  mGrouping->Finish();
  return true;
}

TVobSubWizard::TVobSubWizard(QWidget* parent) : TWizardSingleBase(parent) {
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("TVobSubWizard", "Create one vobsub type learning material")));
  setSubTitleFormat(Qt::PlainText);
  mInputPage = new TVobSubInputPage(&mGrouping, this);
  mLangPage = new TVobSubSelLangIndxPage(this);
  // The language page is not among the pages SetupSharedPages configures, so it gets the grouping
  // here.
  mLangPage->SetGrouping(&mGrouping);
  auto* intro = new TIntroPage(
      Tr(QT_TRANSLATE_NOOP("TVobSubWizard",
                           "This wizard is used to create one learning material with vobsub subtitle and "
                           "multimedia file.\n\nRequirement: \n    Subtitle file and multimedia file "
                           "must be time synchronized.\n")),
      this);
  addPage(intro);
  addPage(mInputPage);
  // The stream page comes before the language page, so an automatic skip of the stream page lands
  // on the language page.
  AddStreamPage();
  addPage(mLangPage);
  addPage(NamePage());
  addPage(OutPage());
  addPage(ConvertPage());
  addPage(ConclusionPage());
  const QString subTitle = Tr(QT_TRANSLATE_NOOP(
      "TVobSubWizard", "Create one learning material from vobsub subtitle and multimedia file"));
  for (int id : pageIds())
    if (page(id) != intro && page(id) != ConclusionPage()) page(id)->setSubTitle(subTitle);
  // Called here, where the virtual Grouping() reaches this class's override.
  SetupSharedPages(CConvertDriver::kKind_VobSub);
}

void TVobSubWizard::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  // The base configures the shared pages, and this call adds the input page.
  TWizardSingleBase::SetSetting(setting);
  mInputPage->SetSetting(setting);
}

}  // namespace NmVobSub
}  // namespace NmMtrlMake
