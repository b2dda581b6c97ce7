#pragma once
// The wizard that makes one picture-subtitle material from a DVD-Video disc:
// introduction, disc, angle, ripping, audio stream, languages, name, output
// library, conversion, conclusion. The ripper rips the chosen angle into a
// temporary .vob and a VobSub pair, which the rest of the wizard turns into a
// material as the VobSub wizard does.
//
// The ripping step is a CDvdRipDriver (ripper, callback and grouping), made at
// construction. A 200 ms timer drains the ripper's callback while the ripping
// pages' stage is not 0. While ripping the wizard does not close.
// Threads: event thread only; the ripper calls its callback on its own thread,
// and only the callback's queue is shared. Ownership: the wizard owns the rip
// driver.
#include <QTimer>

#include "mtrlmake/CDvdRipDriver.h"
#include "mtrlmake/wizard/TWizardBase.h"

namespace NmMtrlMake {
namespace NmVobSub {
class TVobSubSelLangIndxPage;
}

namespace NmDVD {

class TDVDConclusionPage;
class TDVDInputPage;
class TDVDRippingPage;
class TDVDSelAnglePage;

class TDVDWizard : public NmCommon::TWizardSingleBase {
  Q_OBJECT

 public:
  explicit TDVDWizard(QWidget* parent = nullptr);
  // With the ripper made by factory instead of the library (tests).
  TDVDWizard(CDvdRipDriver::TRipperFactory factory, QWidget* parent = nullptr);
  ~TDVDWizard() override;
  NmCommon::IRawStffsGrouping* Grouping() override { return &mRipDriver.Grouping(); }
  CDvdRipDriver* RipDriver() { return &mRipDriver; }

  void reject() override;
  void done(int result) override;

  int Stage() const { return mStage; }
  bool IsRipping() const { return mRipping; }
  bool IsDrainTimerActive() const { return mTimerRippingCallbackInfo.isActive(); }
  TDVDInputPage* InputPage() const { return mInputPage; }
  TDVDSelAnglePage* AnglePage() const { return mAnglePage; }
  TDVDRippingPage* RippingPage() const { return mRippingPage; }
  NmVobSub::TVobSubSelLangIndxPage* LangPage() const { return mLangPage; }
  TDVDConclusionPage* DVDConclusionPage() const { return mDVDConclusionPage; }

 public slots:
  void mRippingPages_sigChangeWizardStage(int stage);
  void mDVDRippingPage_sigIsRippingChanged(bool ripping);
  void mTimerRippingCallbackInfo_Tick();

 private:
  CDvdRipDriver mRipDriver;
  QTimer mTimerRippingCallbackInfo;
  int mStage = 0;
  bool mRipping = false;
  TDVDInputPage* mInputPage;
  TDVDSelAnglePage* mAnglePage;
  TDVDRippingPage* mRippingPage;
  NmVobSub::TVobSubSelLangIndxPage* mLangPage;
  TDVDConclusionPage* mDVDConclusionPage;
};

}  // namespace NmDVD
}  // namespace NmMtrlMake
