/*
 * Wizard page that converts the grouped raw material. The base class builds the shared widgets and
 * hands the start and stop clicks, together with the kind, grouping, material manager and chosen
 * audio quality, to a CConvertDriver created with a pointer to the page. SetStatus, AddLog,
 * SetProgress, the Ask methods and ConvertingStateChanged are the page's side of that exchange:
 * they update the widgets, ask the user and enable or disable the buttons for each conversion
 * state. The single and group variants differ only in the pending text and, for the group, an
 * extra count label and overall progress bar.
 */
#include "mtrlmake/wizard/internal/TConvertPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/IRawStffsGrouping.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"
#include "settings/ISetting.h"
#include "widgets/TDispLogsWidget.h"

namespace NmMtrlMake {
namespace NmCommon {

namespace {
// Function name written into the error log entries of initializePage.
const char* const kInitFunc = "NmMtrlMake::NmCommon::TConvertPageBase::initializePage";
}  // namespace

// All page texts share the "TConvertPage" translation context, whichever class uses them.
QString ConvertPageText(const char* text) { return QCoreApplication::translate("TConvertPage", text); }

// The driver is created in the initializer list, so it exists before any widget and any click
// handler.
TConvertPageBase::TConvertPageBase(bool group, QWidget* parent)
    : QWizardPage(parent), mDriver(std::make_unique<CConvertDriver>(this, group)) {
  setTitle(ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "Converting")));
  setPixmap(QWizard::LogoPixmap, QPixmap(":/images/logo1.png"));
  mLayout = new QVBoxLayout(this);
  mLabelInfo = new QLabel(this);
  mLabelInfo->setWordWrap(true);
  mLayout->addWidget(mLabelInfo);
  auto* row = new QHBoxLayout;
  mLayout->addLayout(row);
  row->addWidget(new QLabel(ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "Audio quality")), this));
  mBoxAudioQuality = new QComboBox(this);
  // The combo's item index equals the audio quality value, from 0 to kAudioQ_Count - 1;
  // initializePage and the settings write rely on this.
  for (int i = 0; i < NmSetting::kAudioQ_Count; ++i)
    mBoxAudioQuality->addItem(ConvertPageText(AudioQualityName(i)));
  row->addWidget(mBoxAudioQuality);
  row->addStretch(1);
  mBttnStart = new QPushButton(ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "Start")), this);
  mBttnStop = new QPushButton(ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "Stop")), this);
  row->addWidget(mBttnStart);
  row->addWidget(mBttnStop);
  mLabelStatus = new QLabel(this);
  mLayout->addWidget(mLabelStatus);
  mProgressBar = new QProgressBar(this);
  mProgressBar->setRange(0, 100);
  mLayout->addWidget(mProgressBar);
  mLogs = new UIBase::TDispLogsWidget(this);
  mLayout->addWidget(mLogs, 1);
  connect(mBttnStart, &QPushButton::clicked, this, &TConvertPageBase::mBttnStart_clicked);
  connect(mBttnStop, &QPushButton::clicked, this, &TConvertPageBase::mBttnStop_clicked);
}

void TConvertPageBase::initializePage() {
  // Disconnected so that loading the stored value into the combo does not write it straight back
  // to the settings.
  disconnect(mBoxAudioQuality, &QComboBox::currentIndexChanged, this,
             &TConvertPageBase::mBoxAudioQuality_currentIndexChanged);
  // Without a setting object the page starts at average quality.
  int quality = mSetting ? mSetting->GetAudioQ() : NmSetting::kAudioQ_Average;
  if (mBoxAudioQuality->count() != NmSetting::kAudioQ_Count)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0, kInitFunc, "%s",
                            "Programing bug! mBoxAudioQuality->count()!=kAudioQ_Count \n");
  // An out-of-range stored value is logged and replaced by average quality. For example, with 3
  // items a stored 5 becomes kAudioQ_Average.
  if (quality < 0 || quality >= mBoxAudioQuality->count()) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0, kInitFunc,
                            "Programing bug! audioQuality %d valid 0-%d \n", quality,
                            mBoxAudioQuality->count() - 1);
    quality = NmSetting::kAudioQ_Average;
  }
  mBoxAudioQuality->setCurrentIndex(quality);
  // UniqueConnection avoids a second connection if the disconnect above found none.
  connect(mBoxAudioQuality, &QComboBox::currentIndexChanged, this,
          &TConvertPageBase::mBoxAudioQuality_currentIndexChanged, Qt::UniqueConnection);
  // Each visit starts idle, with Start usable and Stop disabled.
  SetIdleButtons(true);
  mProgressBar->setValue(0);
  ShowPending();
  mLabelStatus->setText(ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "start converting")));
}

// Stop is always disabled in the idle states; only the converting state enables it.
void TConvertPageBase::SetIdleButtons(bool startEnabled) {
  mBttnStart->setEnabled(startEnabled);
  mBoxAudioQuality->setEnabled(startEnabled);
  mBttnStop->setEnabled(false);
}

// The driver gets the current kind, grouping and material manager just before each start, so
// changes made on earlier pages take effect.
void TConvertPageBase::mBttnStart_clicked() {
  mDriver->SetKind(mKind);
  mDriver->SetGrouping(mGrouping);
  mDriver->SetMtrlMgr(mMtrlMgr);
  // The output choice and folders are read from the wizard fields at click time, with the combo's
  // index as the audio quality.
  mDriver->Start(field("bOut2Lib").toBool(), field("strSelLibDir").toString(), field("strOutDir").toString(),
                 mBoxAudioQuality->currentIndex());
}

void TConvertPageBase::mBttnStop_clicked() { mDriver->RequestStop(); }

// The -1 emitted when the combo has no current item is not stored.
void TConvertPageBase::mBoxAudioQuality_currentIndexChanged(int index) {
  if (mSetting && index >= 0) mSetting->SetAudioQ(index);
}

void TConvertPageBase::SetStatus(const QString& text) { mLabelStatus->setText(text); }
void TConvertPageBase::AddLog(const QString& text) { mLogs->AddLog(text); }
void TConvertPageBase::ClearLog() { mLogs->Clear(); }
void TConvertPageBase::SetProgress(int percent) { mProgressBar->setValue(percent); }
// No group widgets on the base page; the group page overrides this.
void TConvertPageBase::SetGroupProgress(int, int, int) {}

bool TConvertPageBase::AskOverwrite(const QString&) {
  return AskWizardBox(this, ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "This material exist")),
                      ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "This material exist. Overwrite?")));
}

bool TConvertPageBase::AskDeleteUnfinished() {
  // The buttons go back to idle before the question is shown.
  SetIdleButtons(true);
  return AskWizardBox(
      this, ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "Stop Converting")),
      ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "Stop Convertin. Delete unfinished files?")));
}

void TConvertPageBase::ShowStartFailure(const QString& text) {
  ShowWizardBox(this, kBox_Critical, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Warning")), text);
}

// Converting locks Start and the quality combo and unlocks Stop; Finished disables Start so a done
// conversion cannot be run again; any other state returns to idle with Start enabled.
void TConvertPageBase::ConvertingStateChanged(EuConvertStatus status) {
  switch (status) {
    case kConvStatus_Converting:
      mBttnStart->setEnabled(false);
      mBoxAudioQuality->setEnabled(false);
      mBttnStop->setEnabled(true);
      break;
    case kConvStatus_Finished:
      SetIdleButtons(false);
      break;
    default:
      SetIdleButtons(true);
      break;
  }
  // Lets the wizard ask isComplete again for the new state before the status is passed on.
  emit completeChanged();
  emit sigConvertingStateChanged(status);
}

void TConvertPageBase::MtrlMgrChanged() { emit mtrlMgrChanged(); }

TConvertPageSingle::TConvertPageSingle(QWidget* parent) : TConvertPageBase(false, parent) {}

void TConvertPageSingle::ShowPending() {
  if (field("bOut2Lib").toBool())
    mLabelInfo->setText(
        ConvertPageText(
            QT_TRANSLATE_NOOP("TConvertPage",
                              "There is one material pending to be created.\n  It will be saved in "
                              "\"%1\", and be added to the library.\n\n"))
            .arg(field("strSelLibDir").toString()));
  else
    mLabelInfo->setText(
        ConvertPageText(
            QT_TRANSLATE_NOOP("TConvertPage",
                              "There is one materials pending to be created.\n  It will be saved in \"%2\"."))
            .arg(field("strOutDir").toString()));
}

TConvertPageGroup::TConvertPageGroup(QWidget* parent) : TConvertPageBase(true, parent) {
  mLabelCount = new QLabel(this);
  mProgressAll = new QProgressBar(this);
  mProgressAll->setRange(0, 100);
  // Inserted at 1 and then 2, so the count label and overall bar sit between the info label and
  // the button row.
  mLayout->insertWidget(1, mLabelCount);
  mLayout->insertWidget(2, mProgressAll);
}

void TConvertPageGroup::ShowPending() {
  // Without a grouping the count shows as 0.
  const int count = Grouping() ? Grouping()->GetCount() : 0;
  if (field("bOut2Lib").toBool())
    mLabelInfo->setText(
        ConvertPageText(
            QT_TRANSLATE_NOOP("TConvertPage",
                              "There are %1 materials in total pending to be created.\n  They will be "
                              "saved in \"%2\", and be added to the library.\n\n"))
            .arg(count)
            .arg(field("strSelLibDir").toString()));
  else
    mLabelInfo->setText(
        ConvertPageText(
            QT_TRANSLATE_NOOP(
                "TConvertPage",
                "There are %1 materials in total pending to be created.\n  They will be saved in \"%2\"."))
            .arg(count)
            .arg(field("strOutDir").toString()));
  // Resets the group display to "0 finished, N in total" with an empty overall bar.
  SetGroupProgress(0, count, 0);
}

// The overall bar takes a 0 to 100 value; done and total are only shown as text.
void TConvertPageGroup::SetGroupProgress(int done, int total, int percent) {
  mLabelCount->setText(
      ConvertPageText(QT_TRANSLATE_NOOP("TConvertPage", "%1 finished, %2 in total")).arg(done).arg(total));
  mProgressAll->setValue(percent);
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
