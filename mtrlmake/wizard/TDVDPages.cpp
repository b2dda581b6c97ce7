/*
 * DVD ripping steps of the material wizard, with four pages sharing one CDvdRipDriver. The disc
 * page searches a path and shows the disc found. The angle page reads the disc structure into a
 * tree, preselects the longest angle and selects the chosen one in the driver. The ripping page
 * starts and stops the rip and reacts to the progress and finish the driver reports. The
 * conclusion page deletes the temporary files when the wizard ends, if asked. Each page reports
 * its stage through sigChangeWizardStage, and completeChanged is emitted whenever the conditions
 * for moving on may have changed.
 */
#include "mtrlmake/wizard/internal/TDVDPages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/base/AppFolders.h"
#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/VobSubDllIntf.h"
#include "mtrlmake/CDiskSpace.h"
#include "mtrlmake/CDvdRipDriver.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/wizard/internal/TInputWidgets.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmDVD {

using NmDll::NmVobSubDll::IDVDAngle;
using NmDll::NmVobSubDll::IDVDProgramChain;
using NmDll::NmVobSubDll::IDVDTitleSet;
using NmDll::NmVobSubDll::IDVDTitleSetList;

namespace {

// Separate translation contexts for the disc and angle pages and for the ripping page.
QString InputTr(const char* text) { return QCoreApplication::translate("TDVDInputPage", text); }
QString RipTr(const char* text) { return QCoreApplication::translate("TDVDRippingPage", text); }

QLineEdit* ReadOnlyEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  return edit;
}

QLabel* NewMessageLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  // Red text for the error and warning messages of the angle and ripping pages.
  label->setStyleSheet("color: red");
  return label;
}

}  // namespace

// Turns a ripper code into text. A non-zero code with no text of its own, other than a user stop,
// gets the unknown-error text; 0 and the stop code keep whatever text they map to, possibly empty.
QString RipperCodeText(int code) {
  const QString text = NmDll::DvdRipperErrorText(code);
  return text.isEmpty() && code != 0 && code != NmDll::kDvdRipStoppedByUser
             ? NmDll::DvdRipperErrorText(NmDll::NmVobSubDll::kDvdErrUnknown)
             : text;
}

// ---- disc page ----

TDVDInputPage::TDVDInputPage(CDvdRipDriver* driver, QWidget* parent) : QWizardPage(parent), mDriver(driver) {
  // Page layout: message label, a form with the editable VTS path and the read-only disc name,
  // then the SearchDVD and Browse buttons.
  setTitle(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Search DVD disc")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  mLabelMsg = new QLabel(this);
  mLabelMsg->setWordWrap(true);
  layout->addWidget(mLabelMsg);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  mLineVtsPath = new QLineEdit(this);
  mLineVtsPath->setAcceptDrops(false);
  mLineDiscName = ReadOnlyEdit(this);
  mLineDiscName->setAcceptDrops(false);
  form->addRow(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Vts Path")), mLineVtsPath);
  form->addRow(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Disc Name")), mLineDiscName);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addStretch(1);
  mBttnSearchDVD = new QPushButton(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "SearchDVD")), this);
  mBttnBrowse = new QPushButton(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Browse")), this);
  // The Browse button opens a menu with one action for a folder and one for an ISO image, and both
  // lead to SearchPath.
  auto* menu = new QMenu(mBttnBrowse);
  connect(menu->addAction(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "DVD folder..."))), &QAction::triggered,
          this, &TDVDInputPage::mBttnBrowseFolder_clicked);
  connect(menu->addAction(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "DVD image (ISO)..."))),
          &QAction::triggered, this, &TDVDInputPage::mBttnBrowseImage_clicked);
  mBttnBrowse->setMenu(menu);
  row->addWidget(mBttnSearchDVD);
  row->addWidget(mBttnBrowse);
  layout->addStretch(1);
  connect(mBttnSearchDVD, &QPushButton::clicked, this, &TDVDInputPage::mBttnSearchDVD_clicked);
  // Enter in the path line commits it the same way as leaving the line.
  NmCommon::CommitOnEnter(mLineVtsPath, [this] { mLineVtsPath_editingFinished(); });
  // A DVD folder or image dropped anywhere on the page is searched.
  new NmCommon::TPathDropTarget(this, 1, [this](const QStringList& paths) { SearchPath(paths.first()); });
}

// Only a user edit since the last check searches. Clearing the flag first keeps a second
// editingFinished for the same edit from searching again.
void TDVDInputPage::mLineVtsPath_editingFinished() {
  if (!mLineVtsPath->isModified()) return;
  mLineVtsPath->setModified(false);
  // An empty result restores the found disc's path instead of searching for nothing.
  const QString path = NmCommon::PathFromText(mLineVtsPath->text());
  if (path.isEmpty()) {
    // Nothing to search: the line shows the disc found, if any.
    mLineVtsPath->setText(mFound ? mDriver->DiscPath() : QString());
    return;
  }
  SearchPath(path);
}

// Each visit repeats the last search; on the first visit mSearchPath is empty, the same path the
// SearchDVD button passes.
void TDVDInputPage::initializePage() {
  emit sigChangeWizardStage(kStage_Disc);
  SearchPath(mSearchPath);
}

// Passes an empty path and lets the driver decide where to look.
void TDVDInputPage::mBttnSearchDVD_clicked() { SearchPath(QString()); }

void TDVDInputPage::mBttnBrowseFolder_clicked() {
  const QString dir = QFileDialog::getExistingDirectory(
      this, InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Find the DVD folder")), mSearchPath);
  if (!dir.isEmpty()) SearchPath(QDir::toNativeSeparators(dir));
}

void TDVDInputPage::mBttnBrowseImage_clicked() {
  const QString file = QFileDialog::getOpenFileName(
      this, InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Find the DVD image")), mSearchPath,
      InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "DVD images (*.iso)")) + ";;" +
          QCoreApplication::translate("TFileInputWidget", "Any files (*)"));
  if (!file.isEmpty()) SearchPath(QDir::toNativeSeparators(file));
}

// The path is remembered even when the search fails, so the next visit and the dialogs start from
// it.
void TDVDInputPage::SearchPath(const QString& path) {
  mSearchPath = path;
  const int rc = mDriver->SearchDisc(path);
  // mFound drives the line's restore in mLineVtsPath_editingFinished.
  mFound = rc == 0;
  if (mFound) {
    mLabelMsg->setText(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "The following DVD disc found. ")));
    mLineVtsPath->setText(mDriver->DiscPath());
    mLineDiscName->setText(mDriver->DiscName());
  } else {
    // On failure both lines are emptied and the driver's code is shown as text.
    mLineVtsPath->clear();
    mLineDiscName->clear();
    mLabelMsg->setText(RipperCodeText(rc));
  }
  emit completeChanged();
}

// ---- angle page ----

TDVDTreeItem::TDVDTreeItem(int level, int index, void* node, const QString& text)
    : QTreeWidgetItem(QStringList{text}), mLevel(level), mIndex(index), mNode(node) {}

TDVDSelAnglePage::TDVDSelAnglePage(CDvdRipDriver* driver, QWidget* parent)
    : QWizardPage(parent), mDriver(driver) {
  // Titles of this page share the disc page's translation context.
  setTitle(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Select DVD PGC angle used to create material")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row, 1);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  row->addLayout(left, 1);
  row->addLayout(right, 1);
  left->addWidget(new QLabel(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "List all angle")), this));
  // Left tree: title sets, program chains and angles; right tree: the selected angle's audio and
  // subtitle streams.
  mDVDTree = new QTreeWidget(this);
  mDVDTree->header()->hide();
  left->addWidget(mDVDTree, 1);
  right->addWidget(new QLabel(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Select angle")), this));
  mStreamTree = new QTreeWidget(this);
  mStreamTree->header()->hide();
  right->addWidget(mStreamTree, 1);
  mLabelLength = new QLabel(this);
  layout->addWidget(mLabelLength);
  mLabelMsg = NewMessageLabel(this);
  layout->addWidget(mLabelMsg);
  connect(mDVDTree, &QTreeWidget::itemSelectionChanged, this,
          &TDVDSelAnglePage::mDVDTree_itemSelectionChanged);
}

// Each visit rebuilds the tree from a fresh ReadStructure, dropping any earlier selection and
// stream counts.
void TDVDSelAnglePage::initializePage() {
  emit sigChangeWizardStage(kStage_Angle);
  // Blocks selection signals while the tree is cleared and filled; the handler is called once by
  // hand at the end.
  const QSignalBlocker block(mDVDTree);
  mDVDTree->clear();
  mStreamTree->clear();
  mLabelLength->clear();
  mLabelMsg->clear();
  mAudioCount = mSubCount = 0;
  const int rc = mDriver->ReadStructure();
  IDVDTitleSetList* list = rc == 0 ? mDriver->TitleSets() : nullptr;
  if (!list) {
    // A success code with no title set list is still reported, as the unknown error.
    mLabelMsg->setText(RipperCodeText(rc == 0 ? NmDll::NmVobSubDll::kDvdErrUnknown : rc));
    emit completeChanged();
    return;
  }
  SDvdAngleRef longest;
  // Finds the longest angle so it can be preselected; any is false when there is none.
  const bool any = mDriver->LongestAngle(longest);
  TDVDTreeItem* selected = nullptr;
  // Null entries are skipped, but the loop indexes are kept, so each item's index matches the
  // driver's numbering.
  for (int t = 0; t < list->GetCount(); ++t) {
    IDVDTitleSet* vts = list->GetItem(t);
    if (!vts) continue;
    // Level 0 is a title set, 1 a program chain and 2 an angle; SelectedAngle and SelectedRef rely
    // on these levels.
    auto* vtsItem = new TDVDTreeItem(0, t, vts, InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "VTS %1")).arg(t));
    mDVDTree->addTopLevelItem(vtsItem);
    for (int p = 0; p < vts->GetCount(); ++p) {
      IDVDProgramChain* pgc = vts->GetItem(p);
      if (!pgc) continue;
      auto* pgcItem =
          new TDVDTreeItem(1, p, pgc, InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "PGC %1")).arg(p));
      vtsItem->addChild(pgcItem);
      for (int a = 0; a < pgc->GetCount(); ++a) {
        IDVDAngle* angle = pgc->GetItem(a);
        if (!angle) continue;
        auto* angleItem =
            new TDVDTreeItem(2, a, angle, InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Angle %1")).arg(a));
        pgcItem->addChild(angleItem);
        if (any && longest.titleSet == t && longest.programChain == p && longest.angle == a)
          selected = angleItem;
      }
    }
  }
  // The preselected angle's chain and title set are expanded so the selection is visible.
  if (selected) {
    selected->parent()->setExpanded(true);
    selected->parent()->parent()->setExpanded(true);
    mDVDTree->setCurrentItem(selected);
  }
  // Fills the stream tree and message for whatever is selected now, or clears them when nothing
  // is.
  mDVDTree_itemSelectionChanged();
}

// Only an angle item counts; a selected title set or program chain gives null. The cast holds
// because the tree only ever gets TDVDTreeItem entries.
TDVDTreeItem* TDVDSelAnglePage::SelectedAngle() const {
  const QList<QTreeWidgetItem*> sel = mDVDTree->selectedItems();
  if (sel.isEmpty()) return nullptr;
  auto* item = static_cast<TDVDTreeItem*>(sel.first());
  return item->Level() == 2 ? item : nullptr;
}

// Stream counts are reset first, so the page stays incomplete when the angle has no info.
void TDVDSelAnglePage::mDVDTree_itemSelectionChanged() {
  mStreamTree->clear();
  mLabelLength->clear();
  mAudioCount = mSubCount = 0;
  SDvdAngleRef ref;
  SDvdAngleInfo info;
  if (SelectedRef(ref) && mDriver->AngleInfo(ref, info)) {
    const int seconds = info.lengthSeconds;
    // The length is shown as h:mm:ss, e.g. 3725 seconds gives 1:02:05, followed by the size in MB.
    mLabelLength->setText(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "Selected length: %1:%2:%3  %4MByte"))
                              .arg(seconds / 3600)
                              .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                              .arg(seconds % 60, 2, 10, QChar('0'))
                              .arg(info.sizeMB));
    // References to the info's lists, which live until the end of this block.
    const struct {
      const char* title;
      const QStringList& names;
    } kinds[] = {{QT_TRANSLATE_NOOP("TDVDInputPage", "Audio streams"), info.audioStreams},
                 {QT_TRANSLATE_NOOP("TDVDInputPage", "Subtitle streams"), info.subtitleStreams}};
    for (const auto& kind : kinds) {
      auto* top = new QTreeWidgetItem(QStringList{InputTr(kind.title)});
      mStreamTree->addTopLevelItem(top);
      for (const QString& name : kind.names) top->addChild(new QTreeWidgetItem(QStringList{name}));
      top->setExpanded(true);
    }
    mAudioCount = info.audioStreams.size();
    mSubCount = info.subtitleStreams.size();
    // A missing audio track is reported before a missing subtitle stream; with both present the
    // message is cleared.
    if (mAudioCount == 0)
      mLabelMsg->setText(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "No audio track exist!")));
    else if (mSubCount == 0)
      mLabelMsg->setText(InputTr(QT_TRANSLATE_NOOP("TDVDInputPage", "No subtitle stream exist!")));
    else
      mLabelMsg->clear();
  }
  emit completeChanged();
}

// Next needs an angle with at least one audio and one subtitle stream.
bool TDVDSelAnglePage::isComplete() const {
  return SelectedAngle() != nullptr && mAudioCount > 0 && mSubCount > 0;
}

// Climbs from the angle item to its chain and title set to build the reference.
bool TDVDSelAnglePage::SelectedRef(SDvdAngleRef& ref) const {
  TDVDTreeItem* angle = SelectedAngle();
  if (!angle) return false;
  auto* pgc = static_cast<TDVDTreeItem*>(angle->parent());
  ref = {static_cast<TDVDTreeItem*>(pgc->parent())->Index(), pgc->Index(), angle->Index()};
  return true;
}

// The selection is passed to the driver only on Next; if it fails, the page stays with the code's
// text.
bool TDVDSelAnglePage::validatePage() {
  SDvdAngleRef ref;
  if (!SelectedRef(ref)) return false;
  const int rc = mDriver->Select(ref);
  if (rc != 0) {
    mLabelMsg->setText(RipperCodeText(rc));
    return false;
  }
  emit sigChangeWizardStage(kStage_None);
  return true;
}

// ---- ripping page ----

TDVDRippingPage::TDVDRippingPage(CDvdRipDriver* driver, QWidget* parent)
    : QWizardPage(parent), mDriver(driver) {
  // Page layout: directory line with Browse, rip name, Start and Stop, progress bar and message
  // label.
  setTitle(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Rip DVD into temporary files")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  auto* dirRow = new QHBoxLayout;
  mLineDir = new QLineEdit(this);
  mLineDir->setAcceptDrops(false);
  mBttnBrowse = new QPushButton(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Browse")), this);
  dirRow->addWidget(mLineDir, 1);
  dirRow->addWidget(mBttnBrowse);
  form->addRow(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Ripping to directory")), dirRow);
  mLineName = new QLineEdit(this);
  form->addRow(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Ripping name")), mLineName);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addStretch(1);
  mBttnStart = new QPushButton(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Start")), this);
  mBttnStop = new QPushButton(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Stop")), this);
  row->addWidget(mBttnStart);
  row->addWidget(mBttnStop);
  layout->addWidget(new QLabel(RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Ripping progress")), this));
  mProgressBar = new QProgressBar(this);
  mProgressBar->setRange(0, 100);
  layout->addWidget(mProgressBar);
  mLabelMsg = NewMessageLabel(this);
  layout->addWidget(mLabelMsg);
  layout->addStretch(1);
  mBttnStop->setEnabled(false);
  connect(mBttnBrowse, &QPushButton::clicked, this, &TDVDRippingPage::mBttnBrowseRippingDir_clicked);
  NmCommon::CommitOnEnter(mLineDir, [this] { mLineDir_editingFinished(); });
  // A folder dropped onto the directory row, taken like the Browse button's
  // choice and only while it can be changed.
  auto* drop = new NmCommon::TPathDropTarget(
      mLineDir, 1, [this](const QStringList& paths) { ChooseRippingDir(paths.first()); });
  // Drops are refused while Browse is disabled, i.e. while a rip runs or after it is done.
  drop->SetCanTake([this] { return mBttnBrowse->isEnabled(); });
  connect(mBttnStart, &QPushButton::clicked, this, &TDVDRippingPage::mBttnStart_clicked);
  connect(mBttnStop, &QPushButton::clicked, this, &TDVDRippingPage::mBttnStop_clicked);
}

// Each visit resets the directory to the writable folder's "tmp/" and the name to the disc's name,
// then checks the free space.
void TDVDRippingPage::initializePage() {
  emit sigChangeWizardStage(kStage_Ripping);
  mRippingDir = QDir::toNativeSeparators(NmApp::WritableFolder() + "tmp/");
  mLineDir->setText(mRippingDir);
  mLineName->setText(mDriver->DiscName());
  mLineName->setReadOnly(false);
  mLabelMsg->clear();
  mProgressBar->setValue(0);
  SetIdle(true);
  SetComplete(false);
  CheckDiskSpace();
}

void TDVDRippingPage::mBttnBrowseRippingDir_clicked() {
  const QString dir = QFileDialog::getExistingDirectory(
      this, RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Open Directory")), mLineDir->text());
  if (!dir.isEmpty()) ChooseRippingDir(dir);
}

// Only an existing absolute directory passes; a relative path is refused even if it exists.
QString TDVDRippingPage::CheckRippingDir(const QString& dir) {
  const QFileInfo info(dir);
  if (info.isRelative() || !info.isDir())
    return RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "The directory does not exist."));
  return QString();
}

// A refused folder shows the reason and leaves the directory unchanged.
bool TDVDRippingPage::ChooseRippingDir(const QString& dir) {
  const QString reason = CheckRippingDir(dir);
  if (!reason.isEmpty()) {
    mLabelMsg->setText(reason);
    return false;
  }
  mLabelMsg->clear();
  SetRippingDir(dir);
  return true;
}

void TDVDRippingPage::mLineDir_editingFinished() {
  if (!mLineDir->isModified()) return;
  mLineDir->setModified(false);
  const QString dir = NmCommon::PathFromText(mLineDir->text());
  // An empty or refused entry puts the current directory back into the line.
  if (dir.isEmpty() || !ChooseRippingDir(dir)) mLineDir->setText(mRippingDir);
}

void TDVDRippingPage::SetRippingDir(const QString& dir) {
  mRippingDir = QDir::toNativeSeparators(dir);
  mLineDir->setText(mRippingDir);
  CheckDiskSpace();
}

// Enables Start only when the directory's volume has at least kMinFreeMb free.
void TDVDRippingPage::CheckDiskSpace() {
  const long long freeMb = NmCommon::CDiskSpace::FreeMb(mRippingDir);
  // A negative value leaves Start and the message as they were.
  if (freeMb < 0) return;  // not an absolute path on a known volume: nothing to say
  if (freeMb >= kMinFreeMb) {
    mBttnStart->setEnabled(true);
    mLabelMsg->clear();
  } else {
    mBttnStart->setEnabled(false);
    mLabelMsg->setText(RipTr(
        QT_TRANSLATE_NOOP("TDVDRippingPage", "Disk space less than 2G\n please select another directory!")));
  }
}

// Stop is always disabled here and the name is always editable again.
void TDVDRippingPage::SetIdle(bool startEnabled) {
  mBttnStart->setEnabled(startEnabled);
  mBttnBrowse->setEnabled(startEnabled);
  mLineDir->setReadOnly(!startEnabled);
  mBttnStop->setEnabled(false);
  mLineName->setReadOnly(false);
}

void TDVDRippingPage::SetComplete(bool complete) {
  mComplete = complete;
  emit completeChanged();
}

void TDVDRippingPage::SetRipping(bool ripping) {
  mRipping = ripping;
  emit sigIsRippingChanged(ripping);
}

void TDVDRippingPage::mBttnStart_clicked() {
  // A second click while the driver rips does nothing.
  if (mDriver->IsRipping()) return;
  const QString dir = mRippingDir;
  // The directory is created when missing before the rip starts.
  QDir().mkpath(dir);
  mProgressBar->setValue(0);
  mLabelMsg->clear();
  SetComplete(false);
  // All controls except Stop are locked before StartRip; a failure below unlocks them again.
  mBttnStop->setEnabled(true);
  mBttnStart->setEnabled(false);
  mBttnBrowse->setEnabled(false);
  mLineDir->setReadOnly(true);
  mLineName->setReadOnly(true);
  const int rc = mDriver->StartRip(dir, mLineName->text());
  if (rc != 0) {
    // No rip runs, so no finished record will come.
    if (rc == CDvdRipDriver::kRip_BadName)
      mLabelMsg->setText(RipTr(
          QT_TRANSLATE_NOOP("TDVDRippingPage", "The ripping name must be a file name, without a folder.")));
    else if (rc == CDvdRipDriver::kRip_FilesExist)
      mLabelMsg->setText(
          RipTr(
              QT_TRANSLATE_NOOP("TDVDRippingPage",
                                "Files named \"%1\" (.vob, .idx or .sub) exist in this directory already.\n "
                                "Please choose another ripping name or directory."))
              .arg(mLineName->text().isEmpty() ? QStringLiteral("rip") : mLineName->text()));
    else
      mLabelMsg->setText(RipperCodeText(rc));
    SetIdle(true);
    return;
  }
  // Set only after a successful start, so mRipping tells whether a rip is running.
  SetRipping(true);
}

void TDVDRippingPage::mBttnStop_clicked() {
  // The rip's end reaches RipFinished before StopRip returns. A rip that had
  // ended already, done or failed, stays as it ended: only a stopped rip is
  // unfinished.
  if (mDriver->StopRip() != NmDll::kDvdRipStoppedByUser) {
    // The rip had ended already, so only a leftover running state is cleared, without asking about
    // files.
    if (mRipping) {
      SetIdle(true);
      SetRipping(false);
    }
    return;
  }
  SetIdle(true);
  mProgressBar->setValue(0);
  SetComplete(false);
  // The user's answer to the delete question is passed to DropRip.
  mDriver->DropRip(NmCommon::AskWizardBox(
      this, RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Stop ripping")),
      RipTr(QT_TRANSLATE_NOOP("TDVDRippingPage", "Stop ripping. Delete unfinished files?"))));
  SetRipping(false);
}

void TDVDRippingPage::SetProgress(int percent) { mProgressBar->setValue(percent); }

// 0 is a done rip: everything but Next stays locked and the page is complete. The stop code resets
// the page for a new start. Any other code shows its text and allows a new start.
void TDVDRippingPage::RipFinished(int code) {
  if (code == 0) {
    mProgressBar->setValue(100);
    mBttnStart->setEnabled(false);
    mBttnStop->setEnabled(false);
    mBttnBrowse->setEnabled(false);
    mLineDir->setReadOnly(true);
    SetComplete(true);
  } else if (code == NmDll::kDvdRipStoppedByUser) {
    SetIdle(true);
    mProgressBar->setValue(0);
    SetComplete(false);
  } else {
    // A failed rip may be started again.
    mLabelMsg->setText(RipperCodeText(code));
    SetIdle(true);
    SetComplete(false);
  }
  SetRipping(false);
}

// ---- conclusion page ----

TDVDConclusionPage::TDVDConclusionPage(CDvdRipDriver* driver, QWidget* parent)
    : NmCommon::TConclusionPage(parent), mDriver(driver) {
  // The base page's layout is taken to be a QVBoxLayout ending with a stretch.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  const auto Tr = [](const char* text) { return QCoreApplication::translate("TDVDConclusionPage", text); };
  mCheckDelTmpFiles = new QCheckBox(Tr(QT_TRANSLATE_NOOP("TDVDConclusionPage", "Delete temp files")), this);
  mCheckDelTmpFiles->setChecked(true);
  mLabelKeep =
      new QLabel(Tr(QT_TRANSLATE_NOOP(
                        "TDVDConclusionPage",
                        "  You can keep the temporary files by uncheck \"%1\". Afterward, you can recreate "
                        "the material with the VobSub wizard using those temporary files, if you are not "
                        "satisfied with the newly created material."))
                     .arg(mCheckDelTmpFiles->text()),
                 this);
  mLabelKeep->setWordWrap(true);
  auto* labelButton =
      new QLabel(Tr(QT_TRANSLATE_NOOP(
                     "TDVDConclusionPage",
                     "  Click \"Delete temp files\" button to delete temporary files during DVD ripping.")),
                 this);
  labelButton->setWordWrap(true);
  mBttnDelTmpFiles = new QPushButton(Tr(QT_TRANSLATE_NOOP("TDVDConclusionPage", "Delete temp files")), this);
  // Inserting from the stretch's index keeps all four new widgets above it and in this order.
  const int at = layout->count() - 1;  // before the closing stretch
  layout->insertWidget(at, mLabelKeep);
  layout->insertWidget(at + 1, mCheckDelTmpFiles);
  layout->insertWidget(at + 2, labelButton);
  layout->insertWidget(at + 3, mBttnDelTmpFiles, 0, Qt::AlignLeft);
  connect(mCheckDelTmpFiles, &QCheckBox::clicked, this, &TDVDConclusionPage::mCheckDelTmpFiles_click);
  connect(mBttnDelTmpFiles, &QPushButton::clicked, this, &TDVDConclusionPage::mBttnDelTmpFiles_click);
}

// Clearing mDriver makes later calls here and a click on the delete button do nothing.
void TDVDConclusionPage::WizardEnding() {
  if (mDriver && mDelTmpFiles) mDriver->DeleteTmpFiles();
  mDriver = nullptr;
}

// Connected to clicked, so only the user's clicks update the flag, not setChecked.
void TDVDConclusionPage::mCheckDelTmpFiles_click() { mDelTmpFiles = mCheckDelTmpFiles->isChecked(); }

// Deletes the temporary files at once, whatever the check box says.
void TDVDConclusionPage::mBttnDelTmpFiles_click() {
  if (mDriver) mDriver->DeleteTmpFiles();
}

}  // namespace NmDVD
}  // namespace NmMtrlMake
