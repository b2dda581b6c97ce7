#include "mtrlmake/wizard/TInputWidgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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

}  // namespace

TInputWidgetBase::TInputWidgetBase(QWidget* parent) : QWidget(parent), mLabelMsg(new QLabel(this)) {
  SetFilters({});
}

void TInputWidgetBase::SetFilters(const QStringList& filters) {
  mFilters = filters;
  if (!mFilters.contains(AnyFilesFilter())) mFilters.append(AnyFilesFilter());
}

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
  if (!mDefDir.isEmpty()) return mDefDir;
  if (firstFile.isEmpty()) return mSetting ? QString::fromStdString(mSetting->GetRawStffDir()) : QString();
  return QFileInfo(firstFile).absolutePath();
}

QStringList TInputWidgetBase::Accept(const QStringList& chosen) {
  QStringList taken;
  QString reasons;
  for (const QString& f : chosen) {
    const QString reason = mMediaCheck ? CheckMediaFile(f) : QString();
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
  mLineFile->setReadOnly(true);
  mBttnBrowse = new QPushButton(QCoreApplication::translate("TFileInputWidget", "Browse"), this);
  row->addWidget(mLineFile, 1);
  row->addWidget(mBttnBrowse);
  connect(mBttnBrowse, &QPushButton::clicked, this, &TFileInputWidget::BrowseClicked);
}

QString TFileInputWidget::File() const { return mLineFile->text(); }

bool TFileInputWidget::SetFile(const QString& path) {
  if (path.isEmpty()) return false;
  NoteChosenDir(path);
  if (Accept({path}).isEmpty()) return false;
  mLineFile->setText(path);
  emit sigContainChanged();
  return true;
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
}

QStringList TFilesInputWidget::Files() const {
  QStringList files;
  for (int i = 0; i < mList->count(); ++i) files.append(mList->item(i)->text());
  return files;
}

int TFilesInputWidget::AddFiles(const QStringList& paths) {
  if (paths.isEmpty()) return 0;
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
