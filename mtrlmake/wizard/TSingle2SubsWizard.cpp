/*
 * Builds the wizard that makes one material from a media file and a target and/or native text
 * subtitle file. The input page collects three paths and checks them when Next is pressed. It then
 * writes them into the wizard's own CSingle2SubsGrouping through Reset, the setters and Finish,
 * and the later shared pages read that grouping. The wizard adds its pages in order and gives each
 * page except the introduction and conclusion the same subtitle. It then calls SetupSharedPages so
 * the shared pages use that grouping in text-subtitle mode. Settings go to the base wizard and to
 * each input widget.
 */
#include "mtrlmake/wizard/TSingle2SubsWizard.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QVBoxLayout>

#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamPage.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmSingle2Subs {

using namespace NmCommon;

namespace {
// Wizard-specific strings use this context.
QString Tr(const char* text) { return QCoreApplication::translate("TSingle2SubsWizard", text); }
// Strings shared by several wizards use the "TMtrlMakeCommon" context.
QString Common(const char* text) { return QCoreApplication::translate("TMtrlMakeCommon", text); }
}  // namespace

TSingle2SubsInputPage::TSingle2SubsInputPage(CSingle2SubsGrouping* grouping, QWidget* parent)
    : QWizardPage(parent), mGrouping(grouping) {
  setTitle(
      QCoreApplication::translate("TSingle2SubsInputPage", "Add source files to create learning material"));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  mInputTarget = new TFileInputWidget(
      QCoreApplication::translate("TSingle2SubsInputPage", "Target language subtitle file"), this);
  mInputNative = new TFileInputWidget(
      QCoreApplication::translate("TSingle2SubsInputPage", "Native language subtitle file"), this);
  mInputMedia = new TFileInputAudioWidget(
      QCoreApplication::translate("TSingle2SubsInputPage", "Audio or video file"), this);
  // Only the two subtitle inputs get subtitle filters and feed the same-file check.
  for (TFileInputWidget* w : {mInputTarget, mInputNative}) {
    w->SetFilters(SubtitleFilters());
    connect(w, &TInputWidgetBase::sigContainChanged, this, &TSingle2SubsInputPage::TitleFileListChanged);
  }
  // The cast lets the audio widget join the TFileInputWidget list, so a default-directory change
  // in any of the three inputs is copied to all of them.
  for (TFileInputWidget* w : {mInputTarget, mInputNative, static_cast<TFileInputWidget*>(mInputMedia)}) {
    layout->addWidget(w);
    connect(w, &TInputWidgetBase::sigChangeDialogDefDir, this,
            &TSingle2SubsInputPage::Inputs_ChangeDialogDefDir);
  }
  layout->addStretch(1);
}

void TSingle2SubsInputPage::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  for (TFileInputWidget* w : {mInputTarget, mInputNative, static_cast<TFileInputWidget*>(mInputMedia)})
    w->SetSetting(setting);
}

void TSingle2SubsInputPage::TitleFileListChanged() {
  const QString target = mInputTarget->File();
  // Compared case-insensitively, so "A.srt" and "a.SRT" count as the same file. An empty target
  // never matches, so two empty fields leave the flag false. The flag is only recomputed on
  // sigContainChanged.
  mSameSubFile = !target.isEmpty() && target.compare(mInputNative->File(), Qt::CaseInsensitive) == 0;
}

void TSingle2SubsInputPage::Inputs_ChangeDialogDefDir(QString dir) {
  for (TFileInputWidget* w : {mInputTarget, mInputNative, static_cast<TFileInputWidget*>(mInputMedia)})
    w->ChangeDialogDefDir(dir);
}

// Checks run in order: media present, at least one subtitle, two distinct subtitles. Only the
// first failing check is reported, and the page stays put.
bool TSingle2SubsInputPage::validatePage() {
  QString refusal;
  if (mInputMedia->File().isEmpty())
    refusal = Common(QT_TRANSLATE_NOOP("TMtrlMakeCommon", "Multimedia file cannot be empty!"));
  else if (mInputTarget->File().isEmpty() && mInputNative->File().isEmpty())
    refusal = Common(QT_TRANSLATE_NOOP(
        "TMtrlMakeCommon", "Target or native language subtile file cannot be empty simultaneously!"));
  else if (mSameSubFile)
    refusal = QCoreApplication::translate("TSingle2SubsInputPage",
                                          "The target and native language subtile file is same!\n");
  if (!refusal.isEmpty()) {
    ShowWizardBox(this, kBox_Warning, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Error")), refusal);
    return false;
  }
  // Reset first so paths from an earlier pass through this page do not remain; Finish comes last,
  // after every path is set.
  mGrouping->Reset();
  mGrouping->SetSubFile(mInputTarget->File());
  mGrouping->SetNativeFile(mInputNative->File());
  mGrouping->SetMediaFile(mInputMedia->File());
  mGrouping->Finish();
  return true;
}

TSingle2SubsWizard::TSingle2SubsWizard(QWidget* parent) : TWizardSingleBase(parent) {
  setWindowTitle(
      Tr(QT_TRANSLATE_NOOP("TSingle2SubsWizard", "Create one learning material from text type subtitle")));
  setSubTitleFormat(Qt::PlainText);
  // The page writes into the wizard's own grouping, the same object Grouping() hands to the shared
  // pages.
  mInputPage = new TSingle2SubsInputPage(&mGrouping, this);
  const QString subTitle = Tr(QT_TRANSLATE_NOOP(
      "TSingle2SubsWizard", "Create one learning material from text type subtitle and multimedia file"));
  auto* intro = new TIntroPage(
      Tr(QT_TRANSLATE_NOOP("TSingle2SubsWizard",
                           "This wizard is used to create one learning material from text subtitle and "
                           "multimedia file.\n\nRequirement: \n    Subtitle file and multimedia file must be "
                           "time synchronized.\n")),
      this);
  addPage(intro);
  addPage(mInputPage);
  // AddStreamPage records the stream page's id, which the base class uses for the automatic skip.
  AddStreamPage();
  addPage(NamePage());
  addPage(OutPage());
  addPage(ConvertPage());
  addPage(ConclusionPage());
  // Runs after every addPage so that pageIds covers all pages; the introduction and conclusion get
  // no subtitle.
  for (int id : pageIds())
    if (page(id) != intro && page(id) != ConclusionPage()) page(id)->setSubTitle(subTitle);
  // Called here, not in a base constructor, because only once this class is constructed does the
  // virtual Grouping() reach its override.
  SetupSharedPages(CConvertDriver::kKind_TxtSub);
}

void TSingle2SubsWizard::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  // The base handles its shared pages; the input page is specific to this wizard and is set here.
  TWizardSingleBase::SetSetting(setting);
  mInputPage->SetSetting(setting);
}

}  // namespace NmSingle2Subs
}  // namespace NmMtrlMake
