/*
 * Implements the two pages and the wizard that turn three file lists into a group of text-subtitle
 * materials, all working on the wizard's one CGroup2SubsGrouping. The input page watches the two
 * subtitle lists for files named in both, and on Next either refuses the input or hands all three
 * lists to the grouping. The grouping page asks the grouping for candidates each time it is shown,
 * colours them by state and lets the user rename them. Leaving that page builds the groups, which
 * the convert page, set to the text kind, then uses, so the calls run SetLists, BuildCandidates,
 * renames, BuildGroups.
 */
#include "mtrlmake/wizard/TGroup2SubsWizard.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include "mtrlmake/MtrlBackup.h"
#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmGroup2Subs {

using namespace NmCommon;

namespace {
// The contexts passed here match the QT_TRANSLATE_NOOP contexts at each call, so the marked
// strings are looked up under the context they were extracted with.
QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
QString InputText(const char* text) { return Tr("TGroup2SubsInputPage", text); }
QString GroupingText(const char* text) { return Tr("TGroup2SubsGroupingPage", text); }

// Every entry of both lists black, and red in both where a file is in both.
bool MarkSameFiles(QListWidget* a, QListWidget* b) {
  bool same = false;
  // Resetting first lets a file that is no longer in both lists lose its red.
  for (QListWidget* list : {a, b})
    for (int i = 0; i < list->count(); ++i) list->item(i)->setForeground(Qt::black);
  for (int i = 0; i < a->count(); ++i) {
    for (int j = 0; j < b->count(); ++j) {
      // Compares the shown text case-insensitively over every pair, so "A.srt" in one list and
      // "a.SRT" in the other both turn red; one entry can match several in the other list.
      if (a->item(i)->text().compare(b->item(j)->text(), Qt::CaseInsensitive) != 0) continue;
      a->item(i)->setForeground(Qt::red);
      b->item(j)->setForeground(Qt::red);
      same = true;
    }
  }
  return same;
}
}  // namespace

TGroup2SubsInputPage::TGroup2SubsInputPage(CGroup2SubsGrouping* grouping, QWidget* parent)
    : QWizardPage(parent), mGrouping(grouping) {
  setTitle(InputText(QT_TRANSLATE_NOOP("TGroup2SubsInputPage", "Add source files for creating materials")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  mInputTarget = new TFilesInputWidget(
      InputText(QT_TRANSLATE_NOOP("TGroup2SubsInputPage", "Target language subtitle files")), this);
  mInputNative = new TFilesInputWidget(
      InputText(QT_TRANSLATE_NOOP("TGroup2SubsInputPage", "Native language subtitle files")), this);
  mInputMedia = new TFilesInputAudioWidget(
      InputText(QT_TRANSLATE_NOOP("TGroup2SubsInputPage", "Audio or video files")), this);
  // Only the two subtitle lists take subtitle filters and feed the duplicate check; the media list
  // is left out of both.
  for (TFilesInputWidget* w : {mInputTarget, mInputNative}) {
    w->SetFilters(SubtitleFilters());
    connect(w, &TInputWidgetBase::sigContainChanged, this, &TGroup2SubsInputPage::TitleFileListChanged);
  }
  // The cast gives the initializer list one element type; all three inputs then share one dialog
  // default directory through Inputs_ChangeDialogDefDir.
  for (TFilesInputWidget* w : {mInputTarget, mInputNative, static_cast<TFilesInputWidget*>(mInputMedia)}) {
    layout->addWidget(w);
    connect(w, &TInputWidgetBase::sigChangeDialogDefDir, this,
            &TGroup2SubsInputPage::Inputs_ChangeDialogDefDir);
  }
}

void TGroup2SubsInputPage::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  for (TFilesInputWidget* w : {mInputTarget, mInputNative, static_cast<TFilesInputWidget*>(mInputMedia)})
    w->SetSetting(setting);
}

void TGroup2SubsInputPage::TitleFileListChanged() {
  // Rechecks both lists on every change in either; validatePage reads the stored result.
  mSameFile = MarkSameFiles(mInputTarget->List(), mInputNative->List());
}

void TGroup2SubsInputPage::Inputs_ChangeDialogDefDir(QString dir) {
  for (TFilesInputWidget* w : {mInputTarget, mInputNative, static_cast<TFilesInputWidget*>(mInputMedia)})
    w->ChangeDialogDefDir(dir);
}

bool TGroup2SubsInputPage::validatePage() {
  QString refusal;
  // Checks run in this order and only the first failure is shown: a file in both subtitle lists,
  // an empty media list, then both subtitle lists empty; one subtitle list alone may be empty.
  if (mSameFile)
    refusal = InputText(QT_TRANSLATE_NOOP(
        "TGroup2SubsInputPage",
        "Same file exists in both target and native language subtile file list!\n They are shown in red "
        "color!"));
  else if (mInputMedia->Files().isEmpty())
    refusal = InputText(QT_TRANSLATE_NOOP("TGroup2SubsInputPage", "Multimedia file list cannot be empty!"));
  else if (mInputTarget->Files().isEmpty() && mInputNative->Files().isEmpty())
    refusal = InputText(QT_TRANSLATE_NOOP("TGroup2SubsInputPage",
                                          "Target or native language subtile file list cannot be empty!"));
  if (!refusal.isEmpty()) {
    ShowWizardBox(this, kBox_Warning, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Error")), refusal);
    return false;
  }
  // Reached only when every check passed, so the grouping never receives a refused set of lists.
  mGrouping->SetLists(mInputTarget->Files(), mInputNative->Files(), mInputMedia->Files());
  return true;
}

TGroup2SubsGroupingPage::TGroup2SubsGroupingPage(CGroup2SubsGrouping* grouping, QWidget* parent)
    : QWizardPage(parent), mGrouping(grouping) {
  setTitle(GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage", "List all materials to be created.")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo2.png"));
  auto* layout = new QVBoxLayout(this);
  mList = new QListWidget(this);
  layout->addWidget(mList, 1);
  mLabelRed = new QLabel(
      GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage",
                                     "  Red represents no subtitle files exist for this learning material.")),
      this);
  mLabelBlue = new QLabel(GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage",
                                                         "  Blue represents only one subtitle file exists.")),
                          this);
  mLabelRed->setStyleSheet("color: red");
  mLabelBlue->setStyleSheet("color: blue");
  layout->addWidget(mLabelRed);
  layout->addWidget(mLabelBlue);
  auto* box = new QGroupBox(
      GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage", "Current learning material info")), this);
  layout->addWidget(box);
  auto* form = new QFormLayout(box);
  mLineName = new QLineEdit(box);
  mLineTarget = new QLineEdit(box);
  mLineNative = new QLineEdit(box);
  mLineMedia = new QLineEdit(box);
  // The name edit stays writable because it renames the current candidate; the three paths are
  // only shown.
  for (QLineEdit* e : {mLineTarget, mLineNative, mLineMedia}) e->setReadOnly(true);
  form->addRow(GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage", "Meterial name")), mLineName);
  form->addRow(GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage", "Target language subtitle file")),
               mLineTarget);
  form->addRow(GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage", "Native language subtitle file")),
               mLineNative);
  form->addRow(GroupingText(QT_TRANSLATE_NOOP("TGroup2SubsGroupingPage", "Audio or video file")), mLineMedia);
  mLabelNameErr = new QLabel(MtrlFileNameError(), this);
  mLabelNameErr->setStyleSheet("color: red");
  mLabelNameErr->setVisible(false);
  layout->addWidget(mLabelNameErr);
  connect(mList, &QListWidget::currentRowChanged, this, &TGroup2SubsGroupingPage::mList_currentRowChanged);
  connect(mLineName, &QLineEdit::textEdited, this, &TGroup2SubsGroupingPage::mLineName_textEdited);
}

// Runs on each entry to the page, so candidates are rebuilt from whatever lists the input page
// last handed over, and the list widget is refilled from them.
void TGroup2SubsGroupingPage::initializePage() {
  mGrouping->BuildCandidates();
  mList->clear();
  bool red = false, blue = false;
  for (const SRawStffGroup& c : mGrouping->Candidates()) {
    auto* item = new QListWidgetItem(c.mtrlName, mList);
    // kNone candidates are red and kOne candidates blue; others keep the default colour. Each
    // legend label shows only when some entry has its colour.
    if (c.state == SRawStffGroup::kNone) {
      item->setForeground(Qt::red);
      red = true;
    } else if (c.state == SRawStffGroup::kOne) {
      item->setForeground(Qt::blue);
      blue = true;
    }
  }
  mLabelRed->setVisible(red);
  mLabelBlue->setVisible(blue);
  // Fills the detail fields for whatever row is current, emptying them and disabling the name edit
  // when none is.
  mList_currentRowChanged(mList->currentRow());
  // The candidates just changed, so the error label and the Next button are refreshed together.
  mLabelNameErr->setVisible(!isComplete());
  emit completeChanged();
}

bool TGroup2SubsGroupingPage::isComplete() const {
  // kNone candidates are not checked; an empty candidate list counts as complete.
  for (const SRawStffGroup& c : mGrouping->Candidates())
    if (c.state != SRawStffGroup::kNone && !IsMtrlFileName(c.mtrlName)) return false;
  return true;
}

bool TGroup2SubsGroupingPage::validatePage() {
  // BuildGroups runs only on valid names and only when leaving the page forward, after any
  // renames.
  if (!isComplete()) return false;
  mGrouping->BuildGroups();
  return true;
}

void TGroup2SubsGroupingPage::mList_currentRowChanged(int row) {
  auto& candidates = mGrouping->Candidates();
  // An out-of-range row, such as -1 for no current row, shows a default-constructed SRawStffGroup
  // and disables renaming.
  const bool valid = row >= 0 && row < int(candidates.size());
  const SRawStffGroup empty;
  const SRawStffGroup& c = valid ? candidates[size_t(row)] : empty;
  mLineName->setText(c.mtrlName);
  mLineName->setEnabled(valid);
  mLineTarget->setText(c.targetPath);
  mLineNative->setText(c.nativePath);
  mLineMedia->setText(c.mediaPath);
}

// textEdited fires only on user typing, not on the setText in mList_currentRowChanged, so filling
// the fields never renames a candidate.
void TGroup2SubsGroupingPage::mLineName_textEdited(const QString& name) {
  const int row = mList->currentRow();
  auto& candidates = mGrouping->Candidates();
  if (row < 0 || row >= int(candidates.size())) return;
  // The rename goes into the candidate and its list entry, which keeps its colour; validity is
  // then rechecked across all candidates.
  candidates[size_t(row)].mtrlName = name;
  mList->item(row)->setText(name);
  mLabelNameErr->setVisible(!isComplete());
  emit completeChanged();
}

// mGrouping is a member, so it exists before the pages take its address.
TGroup2SubsWizard::TGroup2SubsWizard(QWidget* parent) : TWizardGroupBase(parent) {
  setWindowTitle(QCoreApplication::translate("TGroup2SubsWizard", "Create a group of text type materials"));
  mInputPage = new TGroup2SubsInputPage(&mGrouping, this);
  mGroupingPage = new TGroup2SubsGroupingPage(&mGrouping, this);
  auto* intro = new TIntroPage(
      QCoreApplication::translate(
          "TGroup2SubsWizard",
          "This wizard is used to create a group of learning materials from text subtitles and multimedia "
          "files.\n\nRequirement: \n    1. Subtitle & multimedia files used for one learning material must "
          "take same "
          "base name.\n    2. For each learning material, there are at least one subtile file and one "
          "multimedia "
          "file.\n    3. The subtitle files and multimedia file must be time synchronized."),
      this);
  addPage(intro);
  addPage(mInputPage);
  addPage(mGroupingPage);
  addPage(OutPage());
  addPage(ConvertPage());
  addPage(ConclusionPage());
  const QString subTitle = QCoreApplication::translate(
      "TGroup2SubsWizard", "Create new materials with text subtitles and multimedia files");
  for (int id : pageIds())
    if (page(id) != intro && page(id) != ConclusionPage()) page(id)->setSubTitle(subTitle);
  // The convert page gets the grouping and the text-subtitle kind only after all pages are added.
  mConvertPage->SetGrouping(&mGrouping);
  mConvertPage->SetKind(CConvertDriver::kKind_TxtSub);
}

void TGroup2SubsWizard::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  // The input page's file widgets receive the setting too, after the base class has handled it.
  TWizardGroupBase::SetSetting(setting);
  mInputPage->SetSetting(setting);
}

}  // namespace NmGroup2Subs
}  // namespace NmMtrlMake
