/*
 * Runs the MP3 export dialog for one open material. Create refuses to build the dialog unless the
 * MP3 encoder loads. The constructor seeds the combos from the caller's values and installs
 * message-box callbacks. The output file name is recomputed when the dialog is shown, when either
 * scope combo changes and after an unfinished export. Start hands the combo indices to the
 * exporter and starts a 50 ms poll that drives the bar and detects finish or failure. Stop and
 * failure both end in EndUnfinished, and Exit, reject and closing are refused while an export
 * runs.
 */
#include "export/TExportMp3SingleMtrl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "export/engine/ExportFileName.h"
#include "export/engine/LameEncLib.h"
#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "settings/LearnerSettingRanges.h"
#include "uibase/LevelColors.h"

namespace NmSoundExportMp3 {

namespace {

// Poll interval of the progress timer; the export itself does not report back to the dialog.
constexpr int kProgressMs = 50;

// Clamps the caller's index into the list, so with five items an index of 7 selects 4 and an index
// of -1 selects 0.
QComboBox* Combo(const char* name, const QStringList& items, int index, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->addItems(items);
  combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1));
  return combo;
}

}  // namespace

TExportMp3SingleMtrl* TExportMp3SingleMtrl::Create(NmMtrlInfo::IMtrlInfo* mtrl, const SExportMp3Open& open,
                                                   QWidget* parent) {
  QString error;
  // On failure LameEnc fills error, which is shown instead of opening the dialog.
  if (!LameEnc(&error)) {
    NmApp::ShowErrorBox(error);
    return nullptr;
  }
  return new TExportMp3SingleMtrl(mtrl, open, parent);
}

TExportMp3SingleMtrl::TExportMp3SingleMtrl(NmMtrlInfo::IMtrlInfo* mtrl, const SExportMp3Open& open,
                                           QWidget* parent)
    : QDialog(parent), mMtrl(mtrl), mMarkKey(open.markKey), mOutDir(ExportOutputFolder()) {
  // Default boxes: a Yes/No question with Yes preselected and an OK warning; SetBoxes replaces
  // both.
  mQuestion = [this](const QString& title, const QString& text) {
    return QMessageBox::information(this, title, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
  };
  mWarning = [this](const QString& title, const QString& text) {
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
  };

  auto* range = new QGroupBox(tr("Select Range"), this);
  range->setToolTip(tr("Select learning range according to difficult level"));
  mCmbRltn = Combo("mCmbRltn", {">=", ">", "=", "<=", "<"}, open.cmpRltn, range);
  QStringList numbers;
  // Levels 0 to kLevelCount - 1 in order, so the combo index equals the level number.
  for (int level = 0; level < NmApp::kLevelCount; ++level) numbers << QString::number(level);
  mCmbNum = Combo("mCmbNum", numbers, open.cmpNum, range);
  auto* rangeLayout = new QHBoxLayout(range);
  rangeLayout->addWidget(mCmbRltn);
  rangeLayout->addWidget(mCmbNum);

  QStringList repeats;
  for (int i = 0; i < NmSetting::RepeatComboCount(); ++i)
    repeats << QString::number(NmSetting::RepeatTimesOfIndex(i));
  // The caller gives a repeat count, which is turned into the matching combo index; Start later
  // passes the index, not the count.
  mCmbRepeat = Combo("mCmbRepeat", repeats, NmSetting::RepeatIndexOfTimes(open.repeatTimes), this);
  mCmbRepeat->setToolTip(tr("Set repeat times"));
  // Index 0 is "None" and entries from 1 come from IntervalSecondsOfIndex, so combo indices stay
  // aligned with the settings indices.
  QStringList intervals{tr("None")};
  for (int i = 1; i < NmSetting::IntervalComboCount(); ++i)
    intervals << QString::number(NmSetting::IntervalSecondsOfIndex(i)) + tr("Sec");
  mCmbInterval =
      Combo("mCmbInterval", intervals, NmSetting::IntervalIndexOfSeconds(open.intervalBtwnDilgs), this);
  mCmbInterval->setToolTip(tr("Set the interval between sentences"));

  mLabelOutDir = new QLabel(this);
  mLabelOutDir->setObjectName("mLabelOutDir");
  mLabelOutDir->setTextFormat(Qt::RichText);
  // The link target is the folder's file URL, and the shown text is the escaped path; activating
  // it calls mLabelOutDir_clicked.
  mLabelOutDir->setText(
      QStringLiteral("<a href=\"%1\">%2</a>")
          .arg(QUrl::fromLocalFile(mOutDir).toString().toHtmlEscaped(), mOutDir.toHtmlEscaped()));
  mLabelFileName = new QLabel(this);
  mLabelFileName->setObjectName("mLabelFileName");
  mProgress = new QProgressBar(this);
  mProgress->setObjectName("mProgress");
  mProgress->setValue(0);
  mBttnStart = new QPushButton(tr("Start"), this);
  mBttnStart->setObjectName("mBttnStart");
  mBttnStop = new QPushButton(tr("Stop"), this);
  mBttnStop->setObjectName("mBttnStop");
  // Stop becomes usable only after Start succeeds.
  mBttnStop->setEnabled(false);
  mBttnExit = new QPushButton(tr("Exit"), this);
  mBttnExit->setObjectName("mBttnExit");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("RepeatTimes"), this), 0, 0);
  grid->addWidget(mCmbRepeat, 0, 1);
  grid->addWidget(new QLabel(tr("Interval"), this), 1, 0);
  grid->addWidget(mCmbInterval, 1, 1);
  grid->addWidget(new QLabel(tr("mp3 file is saved in: "), this), 2, 0);
  grid->addWidget(mLabelOutDir, 2, 1);
  grid->addWidget(new QLabel(tr("The name of mp3 file is: "), this), 3, 0);
  grid->addWidget(mLabelFileName, 3, 1);
  grid->addWidget(new QLabel(tr("Progress"), this), 4, 0);
  grid->addWidget(mProgress, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(mBttnStart);
  buttons->addWidget(mBttnStop);
  buttons->addWidget(mBttnExit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(range);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(300, 200);

  mProgressTimer.setInterval(kProgressMs);
  connect(&mProgressTimer, &QTimer::timeout, this, &TExportMp3SingleMtrl::mProgressTimer_Tick);
  connect(mBttnStart, &QPushButton::clicked, this, &TExportMp3SingleMtrl::mBttnStart_clicked);
  connect(mBttnStop, &QPushButton::clicked, this, &TExportMp3SingleMtrl::mBttnStop_clicked);
  // Exit goes through the overridden reject, so it is refused while exporting.
  connect(mBttnExit, &QPushButton::clicked, this, &TExportMp3SingleMtrl::reject);
  connect(mLabelOutDir, &QLabel::linkActivated, this, &TExportMp3SingleMtrl::mLabelOutDir_clicked);
  // Only the scope combos feed the file name, so repeat and interval changes leave it as is.
  connect(mCmbRltn, &QComboBox::currentIndexChanged, this,
          &TExportMp3SingleMtrl::mCombos_currentIndexChanged);
  connect(mCmbNum, &QComboBox::currentIndexChanged, this, &TExportMp3SingleMtrl::mCombos_currentIndexChanged);
}

// Stops a running export before the dialog's members are destroyed.
TExportMp3SingleMtrl::~TExportMp3SingleMtrl() { mExporter.Stop(); }

void TExportMp3SingleMtrl::SetBoxes(FQuestion question, FWarning warning) {
  mQuestion = std::move(question);
  mWarning = std::move(warning);
}

void TExportMp3SingleMtrl::UpdateFileName() {
  // The name is built from the material's audio path, the relation index and the level text.
  mOutPath = MakeExportFileName(mOutDir, mMtrl->GetAudioFilePath(), mCmbRltn->currentIndex(),
                                mCmbNum->currentText());
  mLabelFileName->setText(QFileInfo(mOutPath).fileName());
}

void TExportMp3SingleMtrl::showEvent(QShowEvent* event) {
  // The constructor never sets mOutPath, so the first name is made here.
  UpdateFileName();
  QDialog::showEvent(event);
}

void TExportMp3SingleMtrl::mCombos_currentIndexChanged(int) {
  UpdateFileName();
  mProgress->setValue(0);
  // After a finished export Start stays disabled until the scope changes, which also gives a new
  // file name.
  mBttnStart->setEnabled(!mExporter.IsExporting());
}

void TExportMp3SingleMtrl::mBttnStart_clicked() {
  constexpr char kFn[] = "NmSoundExportMp3::TExportMp3SingleMtrl::mBttnStart_clicked";
  SExportChoices choices;
  choices.markKey = mMarkKey;
  choices.cmpRltn = mCmbRltn->currentIndex();
  choices.cmpNum = mCmbNum->currentIndex();
  choices.repeatIndx = mCmbRepeat->currentIndex();
  choices.intervalIndx = mCmbInterval->currentIndex();
  // On failure nothing is started and the buttons stay as they were.
  if (mExporter.Initialize(choices) != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, kFn, "Cannot initialize the exporter.\n");
    NmApp::ShowErrorBox(mExporter.GetErrorText());
    return;
  }
  // SetMtrl answers the number of dialogues in the chosen scope; with 0 no file is created.
  const int selected = mExporter.SetMtrl(mMtrl);
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Export, 0, kFn,
                          "Exported count of dialogue is %d (%d)\n", selected, mExporter.GetDilgCount());
  if (selected == 0) {
    mWarning(tr("Warning"), tr("No dialogue"));
    return;
  }
  // The bar runs from 0 to the selected count, so the exporter's exported count maps straight onto
  // it.
  mProgress->setRange(0, selected);
  mProgress->setValue(0);
  // If the file cannot be created, the timer is not started and Start stays enabled.
  if (mExporter.Start(mOutPath) != 0) {
    NmApp::ShowErrorBox(tr("Canot create mp3 file:\n  %1").arg(mOutPath));
    return;
  }
  mProgressTimer.start();
  mBttnStart->setEnabled(false);
  mBttnStop->setEnabled(true);
}

void TExportMp3SingleMtrl::mProgressTimer_Tick() {
  if (mExporter.IsExporting()) {
    mProgress->setValue(mExporter.GetExportedCount());
    return;
  }
  // In any other state the timer keeps running, so a later tick can still see the finish.
  if (mExporter.GetState() != kExport_Finished) return;
  mProgressTimer.stop();
  if (mExporter.GetError() != kExportErr_None) {
    ReportFailure();
    return;
  }
  // On success both buttons are disabled; a Yes to the question closes the dialog with accept.
  mProgress->setValue(mProgress->maximum());
  mBttnStart->setEnabled(false);
  mBttnStop->setEnabled(false);
  if (mQuestion(tr("Finished"), tr("Finished. Close this windows?"))) accept();
}

void TExportMp3SingleMtrl::mBttnStop_clicked() {
  // The timer stops first so no later tick handles the stopped export as finished or failed.
  mProgressTimer.stop();
  mExporter.Stop();
  EndUnfinished();
}

void TExportMp3SingleMtrl::ReportFailure() {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0,
                          "NmSoundExportMp3::TExportMp3SingleMtrl::mProgressTimer_Tick",
                          "Export failed: %d\n", mExporter.GetError());
  NmApp::ShowErrorBox(mExporter.GetErrorText());
  EndUnfinished();
}

void TExportMp3SingleMtrl::EndUnfinished() {
  mProgress->setValue(0);
  mBttnStart->setEnabled(true);
  mBttnStop->setEnabled(false);
  // The learner is asked only when a file was actually written.
  if (QFile::exists(mOutPath) &&
      mQuestion(tr("Stop Exporting"), tr("Stop Exporting. Delete unfinished mp3 file?")))
    QFile::remove(mOutPath);
  // A kept file is not overwritten by the next export.
  UpdateFileName();
}

void TExportMp3SingleMtrl::mLabelOutDir_clicked(const QString&) {
  // The folder may not exist yet, so it is created before the file manager is asked to open it.
  NmApp::CheckCreateDir(mOutDir);
  QDesktopServices::openUrl(QUrl::fromLocalFile(mOutDir));
}

// Answers true, after warning, only while an export is running.
bool TExportMp3SingleMtrl::RefuseWhileExporting() {
  if (!mExporter.IsExporting()) return false;
  mWarning(tr("Warning"), tr("First stop converting"));
  return true;
}

void TExportMp3SingleMtrl::reject() {
  if (!RefuseWhileExporting()) QDialog::reject();
}

void TExportMp3SingleMtrl::closeEvent(QCloseEvent* event) {
  if (RefuseWhileExporting()) {
    // Ignoring the event keeps the dialog open.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace NmSoundExportMp3
