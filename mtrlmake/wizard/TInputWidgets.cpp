/*
 * Builds the wizard's file inputs: a single-file line with a Browse button, and a file list with
 * Add and Remove buttons. Both share TInputWidgetBase, which holds the remembered folder, the
 * dialog filters and the per-file checks. Every way in (dialog, typed text, drag and drop, paste)
 * ends in SetFile or AddFiles. These first record the first file's folder with NoteChosenDir and
 * then run Accept, so even a refused file moves the default folder. TPathDropTarget turns drags
 * and pastes into lists of absolute local paths through LocalPathsOf and PathFromText.
 */
#include "mtrlmake/wizard/internal/TInputWidgets.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/libs/FFmpegCallback.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "settings/ISetting.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {

QString AnyFilesFilter() { return QCoreApplication::translate("TFilesInputWidget", "Any files (*)"); }

// A titled frame holding the widget's own layout, and the message label under it.
QVBoxLayout* TitledFrame(QWidget* self, const QString& title, QLabel* message) {
  // The outer layout has no margins so the titled box lines up with its siblings. Callers put
  // their rows in the returned inner layout. The message label sits outside the box and stays
  // hidden until Accept has reasons to show.
  auto* outer = new QVBoxLayout(self);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(title, self);
  outer->addWidget(box);
  auto* inner = new QVBoxLayout(box);
  message->setStyleSheet("color: red");
  message->setWordWrap(true);
  message->hide();
  outer->addWidget(message);
  return inner;
}

// Enter in a line calls its commit and goes no further.
class TEnterCommits : public QObject {
 public:
  // Parented to the line, so the filter is deleted together with it.
  TEnterCommits(QLineEdit* line, std::function<void()> commit) : QObject(line), mCommit(std::move(commit)) {
    line->installEventFilter(this);
  }

 protected:
  // Returning true consumes the press, so the line edit never handles Enter itself and the commit
  // runs in its place.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    mCommit();
    return true;
  }

 private:
  std::function<void()> mCommit;
};

}  // namespace

// editingFinished still fires when the line loses focus, so commit can run both on Enter and on
// focus loss. It must therefore tolerate repeated calls, which CommitTyped does through the
// modified flag.
void CommitOnEnter(QLineEdit* line, std::function<void()> commit) {
  QObject::connect(line, &QLineEdit::editingFinished, line, commit);
  new TEnterCommits(line, std::move(commit));
}

// Gives a cleaned native path, or empty when the text is unusable. Example: "  ~/music/../a.mp3 "
// becomes the home folder plus "/a.mp3". A non-local "file:" URL, or any text containing a
// newline, gives empty. Only a bare "~" or a "~/" prefix is expanded.
QString PathFromText(const QString& text) {
  QString path = text.trimmed();
  if (path.startsWith("file:", Qt::CaseInsensitive)) {
    const QUrl url(path);
    path = url.isLocalFile() ? url.toLocalFile() : QString();
  } else if (path == "~" || path.startsWith("~/")) {
    path = QDir::homePath() + path.mid(1);
  }
  if (path.isEmpty() || path.contains('\n')) return QString();
  return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// All or nothing: one non-local URL, or one text line that is not an absolute path, empties the
// whole result, so a mixed drop is refused rather than half taken. URLs win over text when both
// are present, and blank text lines are skipped.
QStringList LocalPathsOf(const QMimeData* mime) {
  QStringList paths;
  if (!mime) return paths;
  if (mime->hasUrls()) {
    for (const QUrl& url : mime->urls()) {
      if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
      paths.append(QDir::toNativeSeparators(QDir::cleanPath(url.toLocalFile())));
    }
    return paths;
  }
  if (!mime->hasText()) return paths;
  for (const QString& line : mime->text().split('\n', Qt::SkipEmptyParts)) {
    if (line.trimmed().isEmpty()) continue;
    const QString path = PathFromText(line);
    if (path.isEmpty() || QFileInfo(path).isRelative()) return {};
    paths.append(path);
  }
  return paths;
}

// Parented to the target, so it lives as long as the watched widget; a maxCount of 0 means no
// limit.
TPathDropTarget::TPathDropTarget(QWidget* target, int maxCount, std::function<void(const QStringList&)> take,
                                 EPaste paste)
    : QObject(target), mTarget(target), mMaxCount(maxCount), mTake(std::move(take)), mPaste(paste) {
  target->setAcceptDrops(true);
  target->installEventFilter(this);
}

// Refuses an empty list, a list longer than a positive maxCount, a disabled target, and anything
// the optional mCanTake predicate rejects when one is set.
bool TPathDropTarget::Takes(const QStringList& paths) const {
  if (paths.isEmpty() || (mMaxCount > 0 && paths.size() > mMaxCount)) return false;
  return mTarget->isEnabled() && (!mCanTake || mCanTake());
}

bool TPathDropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != mTarget) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (Takes(LocalPathsOf(drag->mimeData())))
        drag->acceptProposedAction();
      else
        drag->ignore();
      // Returning true in every drag case keeps the widget's own drag handling, such as a line
      // edit's text drop, from running.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // The paths are computed again from the drop's own data; acceptance during the drag does not
      // carry over.
      const QStringList paths = LocalPathsOf(drop->mimeData());
      if (!Takes(paths)) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      mTake(paths);
      return true;
    }
    case QEvent::KeyPress: {
      // Returning false on any refusal lets the widget's normal paste run, so plain text still
      // pastes into a line edit. With kPaste_FileUrls only clipboard URLs are taken; kPaste_Paths
      // also takes text lines.
      if (mPaste == kPaste_None || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return false;
      const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
      if (mPaste == kPaste_FileUrls && !(mime && mime->hasUrls())) return false;
      const QStringList paths = LocalPathsOf(mime);
      if (!Takes(paths)) return false;
      mTake(paths);
      return true;
    }
    default:
      return false;
  }
}

TInputWidgetBase::TInputWidgetBase(QWidget* parent) : QWidget(parent), mLabelMsg(new QLabel(this)) {
  // Makes sure "Any files (*)" is offered even before any filters are set.
  SetFilters({});
}

// Each reason ends with a newline so Accept can join several, one per file. The media check runs
// only after the file is known to exist.
QString TInputWidgetBase::CheckFile(const QString& path) const {
  const QFileInfo info(path);
  if (info.isDir()) return QCoreApplication::translate("TFileInputWidget", "This is a folder, not a file.\n");
  if (info.isRelative() || !info.isFile())
    return QCoreApplication::translate("TFileInputWidget", "The file does not exist.\n");
  return mMediaCheck ? CheckMediaFile(path) : QString();
}

void TInputWidgetBase::SetFilters(const QStringList& filters) {
  mFilters = filters;
  // The comparison uses the same translated text, so a list that already holds it, like
  // AudioFilters, does not get a second copy.
  if (!mFilters.contains(AnyFilesFilter())) mFilters.append(AnyFilesFilter());
}

// Opens a fresh decoder for each call and closes and destroys it before returning, so the stack
// callback is no longer used after this returns.
QString TInputWidgetBase::CheckMediaFile(const QString& path) {
  auto* provider = NmDll::NmFFmpeg::CFfmpegAudioWrapper::CreateAudioProvider();
  if (!provider) return QCoreApplication::translate("TSelAudioStream", "Cannot create audio provider");
  CFFmpegCallback_SysLogOnly callback;
  provider->SetCallback(&callback);
  QString reason;
  if (provider->OpenFile(QFile::encodeName(path).constData()) != 0)
    reason = QCoreApplication::translate("TMtrlMakeFileInput", "Open multimedia file error!\n");
  else if (provider->GetDecodableTrackCount() <= 0)
    reason =
        QCoreApplication::translate("TMtrlMakeFileInput", "Donot have decodable audio track in this file!\n");
  provider->CloseFile();
  provider->Destroy();
  return reason;
}

QString TInputWidgetBase::DialogDir(const QString& firstFile) const {
  // An empty result leaves the start folder to QFileDialog.
  if (!mDefDir.isEmpty()) return mDefDir;
  if (firstFile.isEmpty()) return mSetting ? QString::fromStdString(mSetting->GetRawStffDir()) : QString();
  return QFileInfo(firstFile).absolutePath();
}

// Returns the accepted paths in input order and reports each refused one as "name: reason".
// Example: for a.mp3 (fine) and b (a folder) it returns [a.mp3] and shows "b: This is a folder,
// not a file." An empty input clears and hides the label.
QStringList TInputWidgetBase::Accept(const QStringList& chosen) {
  QStringList taken;
  QString reasons;
  for (const QString& f : chosen) {
    const QString reason = CheckFile(f);
    if (reason.isEmpty())
      taken.append(f);
    else
      reasons += QFileInfo(f).fileName() + ": " + reason;
  }
  mLabelMsg->setText(reasons.trimmed());
  mLabelMsg->setVisible(!reasons.isEmpty());
  return taken;
}

void TInputWidgetBase::NoteChosenDir(const QString& firstFile) {
  // A relative path or a missing folder changes nothing. Otherwise the folder is kept, saved to
  // the setting when one is set, and emitted even when it is unchanged.
  if (QFileInfo(firstFile).isRelative() || !QFileInfo(firstFile).absoluteDir().exists()) return;
  const QString dir = QFileInfo(firstFile).absolutePath();
  mDefDir = dir;
  if (mSetting) mSetting->SetRawStffDir(dir.toStdString());
  emit sigChangeDialogDefDir(dir);
}

TFileInputWidget::TFileInputWidget(const QString& title, QWidget* parent) : TInputWidgetBase(parent) {
  auto* inner = TitledFrame(this, title, mLabelMsg);
  auto* row = new QHBoxLayout;
  inner->addLayout(row);
  mLineFile = new QLineEdit(this);
  mLineFile->setClearButtonEnabled(true);
  mBttnBrowse = new QPushButton(QCoreApplication::translate("TFileInputWidget", "Browse"), this);
  row->addWidget(mLineFile, 1);
  row->addWidget(mBttnBrowse);
  connect(mBttnBrowse, &QPushButton::clicked, this, &TFileInputWidget::BrowseClicked);
  CommitOnEnter(mLineFile, [this] { CommitTyped(); });
  // Both targets take at most one path. The line edit's target takes only pasted file URLs, so an
  // ordinary text paste into the line is untouched.
  const auto take = [this](const QStringList& paths) { SetFile(paths.first()); };
  new TPathDropTarget(this, 1, take);
  new TPathDropTarget(mLineFile, 1, take, TPathDropTarget::kPaste_FileUrls);
}

QString TFileInputWidget::File() const { return mFile; }

bool TFileInputWidget::SetFile(const QString& path) {
  // An empty path returns false without touching the label. A refused path leaves mFile and the
  // line as they were.
  if (path.isEmpty()) return false;
  NoteChosenDir(path);
  if (Accept({path}).isEmpty()) return false;
  mFile = path;
  mLineFile->setText(path);
  emit sigContainChanged();
  return true;
}

void TFileInputWidget::CommitTyped() {
  // QLineEdit::setText clears the modified flag, so only user edits pass this check. The flag is
  // cleared before any work, so a second call from editingFinished does nothing.
  if (!mLineFile->isModified()) return;
  mLineFile->setModified(false);
  const QString path = PathFromText(mLineFile->text());
  // Clearing the text empties the file and the message; the signal fires only if a file had been
  // set.
  if (path.isEmpty()) {
    mLineFile->clear();
    Accept({});
    if (mFile.isEmpty()) return;
    mFile.clear();
    emit sigContainChanged();
    return;
  }
  if (path == mFile) {
    // Same file: the line is rewritten in its stored form, for example without trailing spaces.
    mLineFile->setText(mFile);
    return;
  }
  // On refusal the line goes back to the previous file, while the reason stays in the label.
  if (!SetFile(path)) mLineFile->setText(mFile);
}

void TFileInputWidget::BrowseClicked() {
  const QString path =
      QFileDialog::getOpenFileName(this, QCoreApplication::translate("TFileInputWidget", "Find the file"),
                                   DialogDir(File()), FilterText());
  if (!path.isEmpty()) SetFile(QDir::toNativeSeparators(path));
}

TFilesInputWidget::TFilesInputWidget(const QString& title, QWidget* parent) : TInputWidgetBase(parent) {
  auto* inner = TitledFrame(this, title, mLabelMsg);
  auto* row = new QHBoxLayout;
  inner->addLayout(row);
  mList = new QListWidget(this);
  mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Without this the list's viewport would take the drop itself; turning it off leaves drops to
  // the TPathDropTarget on the list.
  mList->viewport()->setAcceptDrops(false);
  row->addWidget(mList, 1);
  auto* buttons = new QVBoxLayout;
  row->addLayout(buttons);
  mBttnAdd = new QPushButton(QCoreApplication::translate("TFilesInputWidget", "Add files"), this);
  mBttnRemove = new QPushButton(QCoreApplication::translate("TFilesInputWidget", "Remove"), this);
  mBttnRemove->setToolTip(QCoreApplication::translate("TFilesInputWidget", "Remove files"));
  mBttnRemoveAll = new QPushButton(QCoreApplication::translate("TFilesInputWidget", "RemoveAll"), this);
  mBttnRemoveAll->setToolTip(QCoreApplication::translate("TFilesInputWidget", "Remove all files"));
  mBttnRemove->setEnabled(false);
  buttons->addWidget(mBttnAdd);
  buttons->addWidget(mBttnRemove);
  buttons->addWidget(mBttnRemoveAll);
  buttons->addStretch(1);
  connect(mBttnAdd, &QPushButton::clicked, this, &TFilesInputWidget::mBttnAdd_clicked);
  connect(mBttnRemove, &QPushButton::clicked, this, &TFilesInputWidget::mBttnRemove_clicked);
  connect(mBttnRemoveAll, &QPushButton::clicked, this, &TFilesInputWidget::mBttnRemoveAll_clicked);
  connect(mList, &QListWidget::itemSelectionChanged, this, &TFilesInputWidget::mList_itemSelectionChanged);
  const auto add = [this](const QStringList& paths) { AddFiles(paths); };
  new TPathDropTarget(this, 0, add);
  new TPathDropTarget(mList, 0, add, TPathDropTarget::kPaste_Paths);
}

QStringList TFilesInputWidget::Files() const {
  QStringList files;
  for (int i = 0; i < mList->count(); ++i) files.append(mList->item(i)->text());
  return files;
}

int TFilesInputWidget::AddFiles(const QStringList& paths) {
  if (paths.isEmpty()) return 0;
  // Paths already in the list are appended again; only Accept's checks filter them. Returns the
  // number appended, or 0 when none were.
  NoteChosenDir(paths.first());
  const QStringList taken = Accept(paths);
  if (taken.isEmpty()) return 0;
  mList->addItems(taken);
  emit sigContainChanged();
  return int(taken.size());
}

void TFilesInputWidget::mBttnAdd_clicked() {
  const QStringList first = Files();
  const QStringList paths =
      QFileDialog::getOpenFileNames(this, QCoreApplication::translate("TFileInputWidget", "Find the file"),
                                    DialogDir(first.isEmpty() ? QString() : first.first()), FilterText());
  QStringList native;
  for (const QString& p : paths) native.append(QDir::toNativeSeparators(p));
  AddFiles(native);
}

void TFilesInputWidget::mBttnRemove_clicked() {
  const auto selected = mList->selectedItems();
  if (selected.isEmpty()) return;
  // Deleting a QListWidgetItem removes it from its list, and the selection change that follows
  // disables Remove again.
  qDeleteAll(selected);
  emit sigContainChanged();
}

void TFilesInputWidget::mBttnRemoveAll_clicked() {
  if (mList->count() == 0) return;
  mList->clear();
  emit sigContainChanged();
}

void TFilesInputWidget::mList_itemSelectionChanged() {
  mBttnRemove->setEnabled(!mList->selectedItems().isEmpty());
}

namespace {

QStringList AudioFilters() {
  // "Any files (*)" is last, so SetFilters keeps this order and adds no copy.
  return {
      QCoreApplication::translate(
          "TMtrlMakeFileInput",
          "all supported files (*.mp3 *.ogg *.wma *mp2 *.ra  *.avi *.mpg *.mkv *.asf *.rm *.vob)"),
      QCoreApplication::translate("TMtrlMakeFileInput", "video files (*.avi *.mpg *.mkv *.asf *.rm *.vob)"),
      QCoreApplication::translate("TMtrlMakeFileInput", "audio files (*.mp3 *.ogg *.wma *.mp2 *.ra)"),
      AnyFilesFilter()};
}

}  // namespace

TFileInputAudioWidget::TFileInputAudioWidget(const QString& title, QWidget* parent)
    : TFileInputWidget(title, parent) {
  // Replaces the base filters. With the media check on, Accept refuses files the decoder cannot
  // open or that have no decodable track.
  SetFilters(AudioFilters());
  SetMediaCheck(true);
}

TFilesInputAudioWidget::TFilesInputAudioWidget(const QString& title, QWidget* parent)
    : TFilesInputWidget(title, parent) {
  SetFilters(AudioFilters());
  SetMediaCheck(true);
}

QStringList SubtitleFilters() {
  return {QCoreApplication::translate("TFilesInputWidget", "sub files (*.srt *.ssa *.ass)"),
          AnyFilesFilter()};
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
