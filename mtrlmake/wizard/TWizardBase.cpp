/*
 * Provides the base wizard classes. TWizardBaseV2 sets the size, pictures and button order, and
 * owns the output page. It refuses to close while converting, asks before any other close, and
 * maps the convert page's status to button states. TWizardBase adds a conclusion page.
 * TWizardSingleBase adds the shared audio stream, name and single convert pages, and hands them
 * the derived wizard's grouping in SetupSharedPages. It skips the stream page when the media has
 * one audio stream, using a 50 ms single-shot timer so the move runs after the page change already
 * in progress. TWizardGroupBase uses a group convert page instead.
 */
#include "mtrlmake/wizard/TWizardBase.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPixmap>

#include "foundation/base/AppFolders.h"
#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamPage.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmCommon {

TWizardBaseV2::TWizardBaseV2(QWidget* parent) : QWizard(parent) {
  resize(600, 450);
  // The banner is read from the data folder on disk; the background comes from the resources.
  setPixmap(QWizard::BannerPixmap, QPixmap(NmApp::DataFolder() + "images/banner.png"));
  setPixmap(QWizard::BackgroundPixmap, QPixmap(":/images/background.png"));
  setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                   QWizard::CancelButton});
  mSelOutPage = new TSelOutPage(this);
}

void TWizardBaseV2::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) {
  mMtrlMgr = mgr;
  // The output page receives the same manager.
  mSelOutPage->SetMtrlMgr(mgr);
}

void TWizardBaseV2::SetPreselectLib(const QString& path) { mSelOutPage->SetPreselectLib(path); }

// Cancel, Escape and closing the window all end here.
void TWizardBaseV2::reject() {
  // While converting, closing is refused with a notice and no question is asked.
  if (mConverting) {
    ShowWizardBox(this, kBox_Information, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Warning")),
                  QCoreApplication::translate("TMtrlMgrDialog", "First stop converting"));
    return;
  }
  if (!AskWizardBox(
          this, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Info")),
          QCoreApplication::translate("TMtrlMgrDialog", "Do you really want to close this wizard?")))
    return;
  QWizard::reject();
}

void TWizardBaseV2::mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus status) {
  // mConverting is true only for the Converting status, so any later status lets reject ask again.
  mConverting = status == kConvStatus_Converting;
  switch (status) {
    case kConvStatus_Converting:
      button(QWizard::BackButton)->setEnabled(false);
      button(QWizard::CancelButton)->setEnabled(false);
      break;
    case kConvStatus_Finished:
      // A successful conversion moves on by itself to the page after the convert page.
      next();
      break;
    case kConvStatus_FinishedErr:
      button(QWizard::BackButton)->setEnabled(true);
      // After an error Next stays disabled, leaving only Back or Cancel.
      button(QWizard::NextButton)->setEnabled(false);
      button(QWizard::CancelButton)->setEnabled(true);
      break;
    default:
      // Any other status re-enables Back and Cancel.
      button(QWizard::BackButton)->setEnabled(true);
      button(QWizard::CancelButton)->setEnabled(true);
      break;
  }
}

TWizardBase::TWizardBase(QWidget* parent)
    : TWizardBaseV2(parent), mConclusionPage(new TConclusionPage(this)) {}

void TWizardBase::ReplaceConclusionPage(TConclusionPage* page) {
  delete mConclusionPage;
  mConclusionPage = page;
}

TWizardSingleBase::TWizardSingleBase(QWidget* parent)
    : TWizardBase(parent),
      mSelAudioStreamPage(new TSelAudioStreamPage(this)),
      mChangeMtrlNamePage(new TChangeMtrlNamePage(this)),
      mConvertPage(new TConvertPageSingle(this)) {
  // Single-shot, so each start gives at most one delayed move.
  mTimerDelayOper.setSingleShot(true);
  mTimerDelayOper.setInterval(50);
  connect(&mTimerDelayOper, &QTimer::timeout, this, &TWizardSingleBase::mTimerDelayOper_timeout);
  // Page changes drive the skip of the stream page when moving back.
  connect(this, &QWizard::currentIdChanged, this, &TWizardSingleBase::Wizard_currentIdChanged);
  connect(mSelAudioStreamPage, &TSelAudioStreamPage::sigOnlyOneAudioStream, this,
          &TWizardSingleBase::mSelAudioStreamPage_sigOnlyOneAudioStream);
  ConnectConvertPage(mConvertPage);
}

// kind sets both the name page's VobSub flag and the conversion kind; Grouping() must already
// return the derived wizard's grouping.
void TWizardSingleBase::SetupSharedPages(int kind) {
  mSelAudioStreamPage->SetGrouping(Grouping());
  mChangeMtrlNamePage->SetGrouping(Grouping());
  mChangeMtrlNamePage->SetVobSub(kind == CConvertDriver::kKind_VobSub);
  mConvertPage->SetGrouping(Grouping());
  mConvertPage->SetKind(kind);
}

// The id is kept so the page-change handler and the timer recognize the stream page.
void TWizardSingleBase::AddStreamPage() { mStreamPageId = addPage(mSelAudioStreamPage); }

void TWizardSingleBase::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) {
  TWizardBase::SetMtrlMgr(mgr);
  mConvertPage->SetMtrlMgr(mgr);
}

void TWizardSingleBase::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  TWizardBase::SetSetting(setting);
  mConvertPage->SetSetting(setting);
}

// Stops any pending move and closes the stream page's source before the dialog ends.
void TWizardSingleBase::done(int result) {
  mTimerDelayOper.stop();
  mSelAudioStreamPage->CloseSource();
  TWizardBase::done(result);
}

void TWizardSingleBase::Wizard_currentIdChanged(int id) {
  // Ids grow in addPage order, so a smaller id means the user went back: with input 1, stream 2
  // and name 3, going from 3 to 2 counts as coming back.
  const bool cameBack = mLastId > id;
  mLastId = id;
  if (id != mStreamPageId || !cameBack) return;
  // With one stream, coming back jumps back once more to the page before, so Back never stops on a
  // page with nothing to choose.
  if (mSelAudioStreamPage->HasOneStream()) {
    mPendingMove = kMove_Back;
    mTimerDelayOper.start();
  } else {
    // Leaving the page closed the file: open it again for a new choice.
    mSelAudioStreamPage->initializePage();
  }
}

void TWizardSingleBase::mSelAudioStreamPage_sigOnlyOneAudioStream() {
  NmDbg::DbgLog().LogFunc(
      NmDbg::kLvl_Info, NmDbg::kCat_MtrlMake, 0,
      "NmMtrlMake::NmCommon::TWizardSingleBase::mSelAudioStreamPage_sigOnlyOneAudioStream", "%s",
      "media file only contain one audio track, skipping this page.\n");
  // The forward skip is also delayed by the timer rather than done inside the signal.
  mPendingMove = kMove_Next;
  mTimerDelayOper.start();
}

// The pending move is cleared first; nothing happens if the user has left the stream page within
// the delay.
void TWizardSingleBase::mTimerDelayOper_timeout() {
  const EMove move = mPendingMove;
  mPendingMove = kMove_None;
  if (currentId() != mStreamPageId) return;
  if (move == kMove_Next)
    next();
  else if (move == kMove_Back)
    back();
}

TWizardGroupBase::TWizardGroupBase(QWidget* parent)
    : TWizardBase(parent), mConvertPage(new TConvertPageGroup(this)) {
  // The group wizard is 30 pixels taller than the 600 by 450 set in the base.
  resize(600, 480);
  ConnectConvertPage(mConvertPage);
}

void TWizardGroupBase::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) {
  TWizardBase::SetMtrlMgr(mgr);
  mConvertPage->SetMtrlMgr(mgr);
}

void TWizardGroupBase::SetSetting(NmSetting::ISettingMtrlMake* setting) {
  TWizardBase::SetSetting(setting);
  mConvertPage->SetSetting(setting);
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
