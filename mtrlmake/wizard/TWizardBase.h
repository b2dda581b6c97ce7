#pragma once
// The frame of the creation wizards.
//
// TWizardBaseV2: the output page, the closing rule (no closing while
// converting; otherwise a question), the reaction to the conversion page's
// state, and sigMtrlLibChanged when materials went into the library.
// TWizardBase adds the conclusion page and the grouping; TWizardSingleBase the
// stream page (passed over, in both directions, for a file with one audio
// stream), the name page and the single conversion page; TWizardGroupBase the
// group conversion page. The concrete wizards create their own pages and add
// all pages in order.
// Threads: event thread only. The library manager and the settings are not
// owned.
#include <QTimer>
#include <QWizard>

#include "mtrlmake/CConvertDriver.h"

namespace NmMtrlMgr {
class IMtrlMgr;
}
namespace NmSetting {
class ISettingMtrlMake;
}

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping;
class TChangeMtrlNamePage;
class TConclusionPage;
class TConvertPageBase;
class TConvertPageGroup;
class TConvertPageSingle;
class TSelAudioStreamPage;
class TSelOutPage;

class TWizardBaseV2 : public QWizard {
  Q_OBJECT

 public:
  explicit TWizardBaseV2(QWidget* parent = nullptr);
  virtual void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr);
  virtual void SetSetting(NmSetting::ISettingMtrlMake* setting) { mSetting = setting; }
  // The library the output page selects on entry.
  void SetPreselectLib(const QString& path);
  bool IsConverting() const { return mConverting; }
  TSelOutPage* OutPage() const { return mSelOutPage; }

  void reject() override;

 signals:
  void sigMtrlLibChanged();

 public slots:
  void mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus status);

 protected:
  // Connects a conversion page's state and library signals to the wizard.
  template <class TPage>
  void ConnectConvertPage(TPage* page) {
    connect(page, &TPage::sigConvertingStateChanged, this,
            &TWizardBaseV2::mConvertPage_sigConvertingStateChanged);
    connect(page, &TPage::mtrlMgrChanged, this, &TWizardBaseV2::sigMtrlLibChanged);
  }

  NmSetting::ISettingMtrlMake* mSetting = nullptr;
  NmMtrlMgr::IMtrlMgr* mMtrlMgr = nullptr;
  TSelOutPage* mSelOutPage;
  bool mConverting = false;
};

class TWizardBase : public TWizardBaseV2 {
  Q_OBJECT

 public:
  explicit TWizardBase(QWidget* parent = nullptr);
  virtual IRawStffsGrouping* Grouping() = 0;
  TConclusionPage* ConclusionPage() const { return mConclusionPage; }

 protected:
  // A wizard with a conclusion page of its own puts it in place of the shared
  // one before adding its pages.
  void ReplaceConclusionPage(TConclusionPage* page);

  TConclusionPage* mConclusionPage;
};

class TWizardSingleBase : public TWizardBase {
  Q_OBJECT

 public:
  explicit TWizardSingleBase(QWidget* parent = nullptr);
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) override;
  void SetSetting(NmSetting::ISettingMtrlMake* setting) override;
  TSelAudioStreamPage* StreamPage() const { return mSelAudioStreamPage; }
  TChangeMtrlNamePage* NamePage() const { return mChangeMtrlNamePage; }
  TConvertPageSingle* ConvertPage() const { return mConvertPage; }

  void done(int result) override;

 public slots:
  void Wizard_currentIdChanged(int id);
  void mSelAudioStreamPage_sigOnlyOneAudioStream();
  void mTimerDelayOper_timeout();

 protected:
  // Hands the grouping and the conversion kind to the shared pages.
  void SetupSharedPages(int kind);
  // Adds the stream page and remembers its id.
  void AddStreamPage();

 private:
  enum EMove { kMove_None, kMove_Next, kMove_Back };

  TSelAudioStreamPage* mSelAudioStreamPage;
  TChangeMtrlNamePage* mChangeMtrlNamePage;
  TConvertPageSingle* mConvertPage;
  int mStreamPageId = -1;
  int mLastId = -1;
  EMove mPendingMove = kMove_None;
  QTimer mTimerDelayOper;
};

class TWizardGroupBase : public TWizardBase {
  Q_OBJECT

 public:
  explicit TWizardGroupBase(QWidget* parent = nullptr);
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) override;
  void SetSetting(NmSetting::ISettingMtrlMake* setting) override;
  TConvertPageGroup* ConvertPage() const { return mConvertPage; }

 protected:
  TConvertPageGroup* mConvertPage;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
