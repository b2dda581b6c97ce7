/*
 * Builds the DVD-to-material wizard around one rip driver that the input, angle, ripping and
 * conclusion pages share. The constructor creates the ripper, makes those pages with the driver's
 * address, routes the driver's progress and finished signals to the ripping page, and adds the
 * shared name, output, convert and conclusion pages. The input, angle and ripping pages report
 * their stage, which starts or stops a 200 ms timer whose ticks drain the driver. The ripping page
 * reports whether it rips, which blocks closing and the Back button. Teardown stops the timer,
 * then any running rip, then tells the conclusion page the wizard is ending.
 */
#include "mtrlmake/wizard/TDVDWizard.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include "mtrlmake/wizard/internal/TConvertPage.h"
#include "mtrlmake/wizard/internal/TDVDPages.h"
#include "mtrlmake/wizard/internal/TSelAudioStreamPage.h"
#include "mtrlmake/wizard/internal/TSelOutPage.h"
#include "mtrlmake/wizard/internal/TSimplePages.h"
#include "mtrlmake/wizard/internal/TVobSubSelLangIndxPage.h"
#include "mtrlmake/wizard/internal/WizardBoxes.h"

namespace NmMtrlMake {
namespace NmDVD {

using namespace NmCommon;

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("TDVDWizard", text); }
}  // namespace

// Delegates with a default-constructed factory; the two-argument constructor does all the work.
TDVDWizard::TDVDWizard(QWidget* parent) : TDVDWizard(CDvdRipDriver::TRipperFactory(), parent) {}

TDVDWizard::TDVDWizard(CDvdRipDriver::TRipperFactory factory, QWidget* parent)
    : TWizardSingleBase(parent), mRipDriver(std::move(factory)) {
  // Without the library the pages show the ripper's failures.
  mRipDriver.Create();
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("TDVDWizard", "Create learning material from DVD")));
  setSubTitleFormat(Qt::PlainText);
  mTimerRippingCallbackInfo.setInterval(200);
  connect(&mTimerRippingCallbackInfo, &QTimer::timeout, this, &TDVDWizard::mTimerRippingCallbackInfo_Tick);

  auto* intro = new TIntroPage(
      Tr(QT_TRANSLATE_NOOP("TDVDWizard",
                           "This wizard is used to create one material from DVD-Video.\n\nRequirement: "
                           "\n    The DVD-Video disc containing subtitles.\n    May more than 2GB hard "
                           "disk space for temporary files.\n")),
      this);
  // These pages hold the driver's address and work on the ripper created above.
  mInputPage = new TDVDInputPage(&mRipDriver, this);
  mAnglePage = new TDVDSelAnglePage(&mRipDriver, this);
  mRippingPage = new TDVDRippingPage(&mRipDriver, this);
  mLangPage = new NmVobSub::TVobSubSelLangIndxPage(this);
  mLangPage->SetGrouping(&mRipDriver.Grouping());
  mDVDConclusionPage = new TDVDConclusionPage(&mRipDriver, this);
  ReplaceConclusionPage(mDVDConclusionPage);

  connect(mInputPage, &TDVDInputPage::sigChangeWizardStage, this,
          &TDVDWizard::mRippingPages_sigChangeWizardStage);
  connect(mAnglePage, &TDVDSelAnglePage::sigChangeWizardStage, this,
          &TDVDWizard::mRippingPages_sigChangeWizardStage);
  connect(mRippingPage, &TDVDRippingPage::sigChangeWizardStage, this,
          &TDVDWizard::mRippingPages_sigChangeWizardStage);
  connect(mRippingPage, &TDVDRippingPage::sigIsRippingChanged, this,
          &TDVDWizard::mDVDRippingPage_sigIsRippingChanged);
  connect(&mRipDriver, &CDvdRipDriver::sigRipProgress, mRippingPage, &TDVDRippingPage::SetProgress);
  connect(&mRipDriver, &CDvdRipDriver::sigRipFinished, mRippingPage, &TDVDRippingPage::RipFinished);

  addPage(intro);
  addPage(mInputPage);
  addPage(mAnglePage);
  addPage(mRippingPage);
  AddStreamPage();
  addPage(mLangPage);
  addPage(NamePage());
  addPage(OutPage());
  addPage(ConvertPage());
  addPage(ConclusionPage());
  const QString subTitle =
      Tr(QT_TRANSLATE_NOOP("TDVDWizard", "Create one learning material from DVD-Video disc"));
  // Every page but the introduction and the conclusion gets the same subtitle.
  for (int id : pageIds())
    if (page(id) != intro && page(id) != ConclusionPage()) page(id)->setSubTitle(subTitle);
  SetupSharedPages(CConvertDriver::kKind_VobSub);
}

TDVDWizard::~TDVDWizard() {
  // Stopped first so no drain tick runs while the driver and pages are being torn down.
  mTimerRippingCallbackInfo.stop();
  // A rip still running ends before its files are deleted (when asked for).
  if (mRipDriver.IsRipping()) mRipDriver.StopRip();
  mDVDConclusionPage->WizardEnding();
}

void TDVDWizard::reject() {
  // mRipping follows only the ripping page's sigIsRippingChanged, so Cancel and Escape are refused
  // with a warning until that page reports that ripping has stopped.
  if (mRipping) {
    ShowWizardBox(this, kBox_Warning, AppBaseText(QT_TRANSLATE_NOOP("QtAppBase", "Warning")),
                  Tr(QT_TRANSLATE_NOOP("TDVDWizard", "First stop ripping")));
    return;
  }
  TWizardSingleBase::reject();
}

void TDVDWizard::done(int result) {
  // Accept and reject both end here, so the drain timer cannot tick after the wizard has finished.
  mTimerRippingCallbackInfo.stop();
  TWizardSingleBase::done(result);
}

void TDVDWizard::mRippingPages_sigChangeWizardStage(int stage) {
  mStage = stage;
  // Any stage other than kStage_None starts or restarts the drain; the three ripping pages share
  // this slot, so the last reported stage wins.
  if (stage != kStage_None)
    mTimerRippingCallbackInfo.start();
  else
    mTimerRippingCallbackInfo.stop();
}

void TDVDWizard::mDVDRippingPage_sigIsRippingChanged(bool ripping) {
  mRipping = ripping;
  // The angle page cannot read the disc while it is being ripped.
  button(QWizard::BackButton)->setEnabled(!ripping);
}

// Progress and the finished code reach the ripping page through the driver's
// signals; messages already went to the debug log.
void TDVDWizard::mTimerRippingCallbackInfo_Tick() { mRipDriver.DrainTick(); }

}  // namespace NmDVD
}  // namespace NmMtrlMake
