/*
 * Implements the wizard that updates version-1 materials. The input page keeps a list of checked
 * files and folders, and on Next its validatePage rebuilds the shared CUpdateMtrlListing from that
 * list, expanding each folder into its materials with their sub-folder paths. At Start, the
 * conversion page reads the listing and the "strSelLibDir" field, builds source and target pairs,
 * and hands them to CUpdateDriver, which calls back through the IUpdateDriverHost methods. The
 * wizard owns the listing that both pages point to, adds the pages in a fixed order, and forwards
 * the conversion page's signals to its base.
 */
#include "mtrlmake/wizard/TWizardUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "widgets/TDispLogsWidget.h"

namespace NmMtrlMake {
namespace NmUpdate {

using namespace NmCommon;

namespace {
// Compared case-insensitively against file suffixes, given to the counting manager, and shown in
// the input page's texts.
const char* const kOldSuffix = "mtf";

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
QString PageText(const char* text) { return Tr("TUpdateConvertPage", text); }
QString Sep() { return QString(QDir::separator()); }
// Appends the native separator only when the path does not already end in '/' or '\\', so "C:\lib"
// becomes "C:\lib\" on Windows and "a/" stays unchanged; an empty string becomes just the
// separator.
QString WithSep(const QString& dir) { return dir.endsWith('/') || dir.endsWith('\\') ? dir : dir + Sep(); }

// suffix() is the text after the last dot, so "x.old.MTF" matches and "x.mtf.bak" does not.
bool IsOldMtrlFile(const QString& path) {
  return QFileInfo(path).suffix().compare(kOldSuffix, Qt::CaseInsensitive) == 0;
}

// Version-1 materials below a folder, counted the library's way.
int CountOldMtrls(const QString& dir) {
  // A throwaway manager that lives only for this count; unique_ptr deletes it on return, so each
  // call builds a fresh one.
  std::unique_ptr<NmMtrlMgr::IMtrlMgr> mgr(NmMtrlMgr::CreateMtrlMgr());
  mgr->SetMtrlSuffix(kOldSuffix);
  mgr->AddRoot(dir);
  return NmMtrlMgr::CMtrlMgrUtils::GetTotalMtrlCount(mgr.get());
}
}  // namespace

// Clears the entries first so that repeated validatePage calls do not pile up entries; the same
// path listed twice still yields its materials twice.
void CUpdateMtrlListing::Build(const QStringList& entries) {
  mEntries.clear();
  for (const QString& entry : entries) {
    // A file entry gets its own folder as baseDir, an empty relDir, and its name without the last
    // suffix, e.g. "/data/x.mtf" gives "/data/", "", "x".
    if (IsOldMtrlFile(entry)) {
      const QFileInfo info(entry);
      mEntries.push_back(
          {WithSep(QDir::toNativeSeparators(info.absolutePath())), QString(), info.completeBaseName()});
      continue;
    }
    const QDir base(entry);
    QStringList found;
    QDirIterator it(entry, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (IsOldMtrlFile(file)) found.append(file);
    }
    // The sort makes the order within a folder follow the file path; across entries the list order
    // is kept.
    found.sort();
    for (const QString& file : found) {
      const QFileInfo info(file);
      // For the entry "/data/old" and the file "/data/old/a/b/x.mtf", rel is "a/b" (native
      // separators) and becomes "a/b/", so the material keeps its sub-folder below the library.
      QString rel = QDir::toNativeSeparators(base.relativeFilePath(info.absolutePath()));
      // A file directly in the entry folder yields ".", which is turned into an empty relDir so
      // that the paths joined later gain no "./".
      rel = rel == "." ? QString() : WithSep(rel);
      mEntries.push_back(
          {WithSep(QDir::toNativeSeparators(base.absolutePath())), rel, info.completeBaseName()});
    }
  }
}

// The listing belongs to the wizard; the page only writes to it in validatePage.
TUpdateInputPage::TUpdateInputPage(CUpdateMtrlListing* listing, QWidget* parent)
    : QWizardPage(parent), mListing(listing) {
  setTitle(QCoreApplication::translate("TUpdateInputPage", "Add old material files"));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* grid = new QGridLayout(this);
  mList = new QListWidget(this);
  mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->addWidget(mList, 0, 0, 5, 1);
  auto* add = new QPushButton(QCoreApplication::translate("TUpdateInputPage", "Add Material"), this);
  add->setToolTip(QCoreApplication::translate("TUpdateInputPage", "Add one old material file"));
  auto* addDir = new QPushButton(QCoreApplication::translate("TUpdateInputPage", "Add Dir"), this);
  addDir->setToolTip(QCoreApplication::translate("TUpdateInputPage", "Add one directory"));
  mBttnRemove = new QPushButton(QCoreApplication::translate("TUpdateInputPage", "Remove"), this);
  auto* removeAll = new QPushButton(QCoreApplication::translate("TUpdateInputPage", "RemoveAll"), this);
  grid->addWidget(add, 0, 1);
  grid->addWidget(addDir, 1, 1);
  grid->addWidget(mBttnRemove, 2, 1);
  grid->addWidget(removeAll, 3, 1);
  grid->setRowStretch(4, 1);
  mLabelMsg = new QLabel(this);
  mLabelMsg->setStyleSheet("color: red");
  mLabelMsg->setWordWrap(true);
  mLabelMsg->hide();
  grid->addWidget(mLabelMsg, 5, 0, 1, 2);
  // Nothing is selected at first; the lambda below keeps Remove enabled only while at least one
  // item is selected.
  mBttnRemove->setEnabled(false);
  connect(add, &QPushButton::clicked, this, &TUpdateInputPage::mBttnAddMtrl_clicked);
  connect(addDir, &QPushButton::clicked, this, &TUpdateInputPage::mBttnAddDir_clicked);
  connect(mBttnRemove, &QPushButton::clicked, this, &TUpdateInputPage::mBttnRemove_clicked);
  connect(removeAll, &QPushButton::clicked, this, &TUpdateInputPage::mBttnRemoveAll_clicked);
  connect(mList, &QListWidget::itemSelectionChanged, this,
          [this] { mBttnRemove->setEnabled(!mList->selectedItems().isEmpty()); });
  // Material files and folders dropped onto the page or pasted into the list.
  mList->viewport()->setAcceptDrops(false);
  const auto addPaths = [this](const QStringList& paths) { AddEntries(paths); };
  new TPathDropTarget(this, 0, addPaths);
  new TPathDropTarget(mList, 0, addPaths, TPathDropTarget::kPaste_Paths);
}

bool TUpdateInputPage::AddEntry(const QString& path) {
  const QFileInfo info(path);
  // Relative paths are refused. A file needs only the suffix and is not opened; a folder needs at
  // least one material as the library counts them; a path that is neither a file nor a folder is
  // refused.
  const bool taken =
      !info.isRelative() && (info.isFile() ? IsOldMtrlFile(path) : info.isDir() && CountOldMtrls(path) > 0);
  if (!taken) {
    mLabelMsg->setText(
        QCoreApplication::translate("TUpdateInputPage",
                                    "%1: neither an old material file (*.%2) nor a folder holding one.")
            .arg(QDir::toNativeSeparators(path), kOldSuffix));
    mLabelMsg->show();
    return false;
  }
  // A success hides any earlier refusal. The list stores the absolute native path, which Build
  // reads back later.
  mLabelMsg->hide();
  mList->addItem(QDir::toNativeSeparators(info.absoluteFilePath()));
  return true;
}

// AddEntry leaves each refusal in the label, so its text is collected after every failure and all
// refusals are then shown together. For example, with three paths of which the last two are
// refused, the label shows two lines and 1 is returned; with no paths, the label is cleared and
// hidden.
int TUpdateInputPage::AddEntries(const QStringList& paths) {
  int added = 0;
  QStringList refused;
  for (const QString& p : paths) {
    if (AddEntry(p))
      ++added;
    else
      refused.append(mLabelMsg->text());
  }
  mLabelMsg->setText(refused.join('\n'));
  mLabelMsg->setVisible(!refused.isEmpty());
  return added;
}

void TUpdateInputPage::mBttnAddMtrl_clicked() {
  const QString path = QFileDialog::getOpenFileName(
      this, QCoreApplication::translate("TUpdateInputPage", "Add one old material file"), QString(),
      QCoreApplication::translate("TUpdateInputPage", "material v1 files (*.%1)").arg(kOldSuffix));
  // A cancelled dialog returns an empty string, and nothing is added.
  if (!path.isEmpty()) AddEntry(path);
}

void TUpdateInputPage::mBttnAddDir_clicked() {
  const QString dir = QFileDialog::getExistingDirectory(
      this, QCoreApplication::translate("TUpdateInputPage", "Add one directory"));
  if (!dir.isEmpty()) AddEntry(dir);
}

// Deleting a QListWidgetItem also removes it from its list.
void TUpdateInputPage::mBttnRemove_clicked() { qDeleteAll(mList->selectedItems()); }

void TUpdateInputPage::mBttnRemoveAll_clicked() { mList->clear(); }

// Rebuilds the listing from the current list text on every Next, and blocks leaving the page while
// this yields no material, e.g. when the list is empty.
bool TUpdateInputPage::validatePage() {
  QStringList entries;
  for (int i = 0; i < mList->count(); ++i) entries.append(mList->item(i)->text());
  mListing->Build(entries);
  return !mListing->Entries().empty();
}

// The driver is given this page as its host, so its log lines, progress, questions and state come
// back through the overrides below.
TUpdateConvertPage::TUpdateConvertPage(CUpdateMtrlListing* listing, QWidget* parent)
    : QWizardPage(parent), mListing(listing), mDriver(this) {
  setTitle(PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage", "Converting")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  mLabelInfo = new QLabel(this);
  mLabelInfo->setWordWrap(true);
  mLabelCount = new QLabel(this);
  mProgressAll = new QProgressBar(this);
  // Matches the 0–100 percent value that SetProgress receives.
  mProgressAll->setRange(0, 100);
  mBttnStart = new QPushButton(PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage", "Start")), this);
  mBttnStop = new QPushButton(PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage", "Stop")), this);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(mBttnStart);
  row->addWidget(mBttnStop);
  mLogs = new UIBase::TDispLogsWidget(this);
  layout->addWidget(mLabelInfo);
  layout->addLayout(row);
  layout->addWidget(mLabelCount);
  layout->addWidget(mProgressAll);
  layout->addWidget(mLogs, 1);
  connect(mBttnStart, &QPushButton::clicked, this, &TUpdateConvertPage::mBttnStart_clicked);
  connect(mBttnStop, &QPushButton::clicked, this, &TUpdateConvertPage::mBttnStop_clicked);
}

// Resets the count, the progress bar and the buttons from the listing and output library current
// at entry, so a rerun starts from zero.
void TUpdateConvertPage::initializePage() {
  const int count = int(mListing->Entries().size());
  mLabelInfo->setText(
      QCoreApplication::translate(
          "TConvertPage",
          "There are %1 materials in total pending to be updated.\n  They will be saved in \"%2\", and "
          "be added to the library.\n\n")
          .arg(count)
          .arg(field("strSelLibDir").toString()));
  mLabelCount->setText(
      ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "%1 finished, %2 in total")).arg(0).arg(count));
  mProgressAll->setValue(0);
  mBttnStart->setEnabled(true);
  mBttnStop->setEnabled(false);
}

// With baseDir "/data/old/", relDir "a/", name "x" and the library "/lib", the item is source
// "/data/old/a/x" and target "/lib/a/x".
void TUpdateConvertPage::mBttnStart_clicked() {
  const QString outDir = WithSep(field("strSelLibDir").toString());
  std::vector<SUpdateItem> items;
  for (const auto& e : mListing->Entries())
    items.push_back({e.baseDir + e.relDir + e.name, outDir + e.relDir + e.name});
  // Start is disabled before the run begins so that a second click cannot start another run.
  mBttnStart->setEnabled(false);
  mBttnStop->setEnabled(true);
  mLogs->Clear();
  mDriver.Start(std::move(items));
}

// Only a request: the buttons change when the driver reports kConvStatus_Stopped.
void TUpdateConvertPage::mBttnStop_clicked() { mDriver.RequestStop(); }

void TUpdateConvertPage::AddLog(const QString& text) { mLogs->AddLog(text); }

void TUpdateConvertPage::SetProgress(int done, int total, int percent) {
  mProgressAll->setValue(percent);
  mLabelCount->setText(
      ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "%1 finished, %2 in total")).arg(done).arg(total));
}

// Yes means overwrite; going through AskWizardBox lets an installed answerer reply instead of a
// box.
bool TUpdateConvertPage::AskOverwrite(const QString& target) {
  return AskWizardBox(
      this, PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage", "Material exist!")),
      PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage", "This material %1 exist. Overwrite?")).arg(target));
}

// Stopped allows a restart; Finished disables both buttons and emits completeChanged so the wizard
// rereads isComplete from the driver. Other states leave the buttons as they are, and every state
// reaches the wizard's closing rule.
void TUpdateConvertPage::ConvertingStateChanged(EuConvertStatus status) {
  if (status == kConvStatus_Stopped) {
    mBttnStart->setEnabled(true);
    mBttnStop->setEnabled(false);
  } else if (status == kConvStatus_Finished) {
    mBttnStart->setEnabled(false);
    mBttnStop->setEnabled(false);
    emit completeChanged();
  }
  emit sigConvertingStateChanged(status);
}

// ConnectConvertPage ties this signal to the wizard's sigMtrlLibChanged.
void TUpdateConvertPage::MtrlMgrChanged() { emit mtrlMgrChanged(); }

// mListing is declared before the page pointers, so it exists when the pages receive its address.
TWizardUpdate::TWizardUpdate(QWidget* parent) : TWizardBaseV2(parent) {
  setWindowTitle(
      QCoreApplication::translate("TWizardUpdate", "Convert old version of material into new one"));
  mInputPage = new TUpdateInputPage(&mListing, this);
  mConvertPage = new TUpdateConvertPage(&mListing, this);
  auto* intro =
      new TIntroPage(QCoreApplication::translate(
                         "TWizardUpdate",
                         "This wizard is used to convert old version of material into current version.\n\n"),
                     this);
  addPage(intro);
  // The input page comes before the conversion page because its validatePage fills the listing
  // that the conversion page reads.
  addPage(mInputPage);
  addPage(OutPage());
  addPage(mConvertPage);
  addPage(new TConclusionPage(this));
  ConnectConvertPage(mConvertPage);
}

void TWizardUpdate::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) {
  // The base keeps the manager for the wizard; the conversion page's driver needs it too.
  TWizardBaseV2::SetMtrlMgr(mgr);
  mConvertPage->SetMtrlMgr(mgr);
}

}  // namespace NmUpdate
}  // namespace NmMtrlMake
