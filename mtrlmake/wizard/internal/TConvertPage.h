#pragma once
// The conversion pages of the creation wizards: widgets over CConvertDriver,
// which runs the steps. TConvertPageSingle makes one material,
// TConvertPageGroup every material of a group. The page shows the driver's
// status, progress and log lines, asks its questions, and counts as complete
// once the run went through all its materials. Reads the wizard fields
// "bOut2Lib", "strSelLibDir" and "strOutDir" at start.
// Threads: event thread only. Ownership: the page owns the driver; the
// grouping, library manager and settings belong to the wizard's owner.
#include <QWizardPage>
#include <memory>

#include "mtrlmake/CConvertDriver.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace NmSetting {
class ISettingMtrlMake;
}
namespace UIBase {
class TDispLogsWidget;
}

namespace NmMtrlMake {
namespace NmCommon {

class TConvertPageBase : public QWizardPage, public IConvertDriverHost {
  Q_OBJECT

 public:
  void SetKind(int kind) { mKind = kind; }
  void SetGrouping(IRawStffsGrouping* grouping) { mGrouping = grouping; }
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { mMtrlMgr = mgr; }
  void SetSetting(NmSetting::ISettingMtrlMake* setting) { mSetting = setting; }

  void initializePage() override;
  bool isComplete() const override { return mDriver->IsComplete(); }
  bool IsConverting() const { return mDriver->IsRunning(); }

  CConvertDriver* Driver() const { return mDriver.get(); }
  QComboBox* QualityBox() const { return mBoxAudioQuality; }
  QPushButton* StartButton() const { return mBttnStart; }
  QPushButton* StopButton() const { return mBttnStop; }
  QLabel* StatusLabel() const { return mLabelStatus; }
  QLabel* InfoLabel() const { return mLabelInfo; }
  QProgressBar* ProgressBar() const { return mProgressBar; }
  UIBase::TDispLogsWidget* LogView() const { return mLogs; }

  // IConvertDriverHost
  void SetStatus(const QString& text) override;
  void AddLog(const QString& text) override;
  void ClearLog() override;
  void SetProgress(int percent) override;
  void SetGroupProgress(int done, int total, int percent) override;
  bool AskOverwrite(const QString& mtrlName) override;
  bool AskDeleteUnfinished() override;
  void ShowStartFailure(const QString& text) override;
  void ConvertingStateChanged(EuConvertStatus status) override;
  void MtrlMgrChanged() override;

 signals:
  void sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus);
  void mtrlMgrChanged();

 public slots:
  void mBttnStart_clicked();
  void mBttnStop_clicked();
  void mBoxAudioQuality_currentIndexChanged(int index);

 protected:
  TConvertPageBase(bool group, QWidget* parent);
  // The texts of the information label(s) for this run.
  virtual void ShowPending() = 0;
  IRawStffsGrouping* Grouping() const { return mGrouping; }
  QVBoxLayout* mLayout;
  QLabel* mLabelInfo;

 private:
  void SetIdleButtons(bool startEnabled);

  int mKind = CConvertDriver::kKind_TxtSub;
  IRawStffsGrouping* mGrouping = nullptr;
  NmMtrlMgr::IMtrlMgr* mMtrlMgr = nullptr;
  NmSetting::ISettingMtrlMake* mSetting = nullptr;
  std::unique_ptr<CConvertDriver> mDriver;
  QComboBox* mBoxAudioQuality;
  QLabel* mLabelStatus;
  UIBase::TDispLogsWidget* mLogs;
  QPushButton* mBttnStart;
  QPushButton* mBttnStop;
  QProgressBar* mProgressBar;
};

class TConvertPageSingle : public TConvertPageBase {
  Q_OBJECT
 public:
  explicit TConvertPageSingle(QWidget* parent = nullptr);

 protected:
  void ShowPending() override;
};

class TConvertPageGroup : public TConvertPageBase {
  Q_OBJECT
 public:
  explicit TConvertPageGroup(QWidget* parent = nullptr);
  void SetGroupProgress(int done, int total, int percent) override;
  QLabel* CountLabel() const { return mLabelCount; }
  QProgressBar* OverallBar() const { return mProgressAll; }

 protected:
  void ShowPending() override;

 private:
  QLabel* mLabelCount;
  QProgressBar* mProgressAll;
};

// Texts of the conversion pages (context TConvertPage).
QString ConvertPageText(const char* text);

}  // namespace NmCommon
}  // namespace NmMtrlMake
