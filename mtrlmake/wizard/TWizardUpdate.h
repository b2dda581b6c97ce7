#pragma once
// The wizard that turns materials of the previous file version into current
// ones: introduction, input (files and folders), output library, conversion,
// conclusion. Folders keep their sub-folder layout below the library.
// Threads: event thread only. The library manager is not owned.
#include <QWizardPage>
#include <vector>

#include "mtrlmake/CUpdateDriver.h"
#include "mtrlmake/wizard/TWizardBase.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace UIBase {
class TDispLogsWidget;
}

namespace NmMtrlMake {
namespace NmUpdate {

// The version-1 materials to update.
class CUpdateMtrlListing {
 public:
  struct SEntry {
    QString baseDir;  // with a trailing separator
    QString relDir;   // with a trailing separator, or empty
    QString name;
  };
  // An entry with the suffix "mtf" (any case) is one material; anything else
  // is a folder whose version-1 materials are added with their sub-folders.
  void Build(const QStringList& entries);
  const std::vector<SEntry>& Entries() const { return mEntries; }

 private:
  std::vector<SEntry> mEntries;
};

class TUpdateInputPage : public QWizardPage {
  Q_OBJECT

 public:
  TUpdateInputPage(CUpdateMtrlListing* listing, QWidget* parent = nullptr);
  bool validatePage() override;
  // Adds a version-1 material file, or a folder holding at least one, chosen,
  // pasted or dropped; false when refused, with the reason in the message
  // label.
  bool AddEntry(const QString& path);
  // Adds each entry as AddEntry does; the number added.
  int AddEntries(const QStringList& paths);
  QListWidget* List() const { return mList; }
  QLabel* MessageLabel() const { return mLabelMsg; }

 public slots:
  void mBttnAddMtrl_clicked();
  void mBttnAddDir_clicked();
  void mBttnRemove_clicked();
  void mBttnRemoveAll_clicked();

 private:
  CUpdateMtrlListing* mListing;
  QListWidget* mList;
  QLabel* mLabelMsg;
  QPushButton* mBttnRemove;
};

// The conversion page: widgets over CUpdateDriver, which runs the steps. The
// page shows the driver's progress and log lines, asks its question with a box,
// and counts as complete once the run went through all its materials. Reads
// the wizard field "strSelLibDir" at start.
class TUpdateConvertPage : public QWizardPage, public IUpdateDriverHost {
  Q_OBJECT

 public:
  TUpdateConvertPage(CUpdateMtrlListing* listing, QWidget* parent = nullptr);
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { mDriver.SetMtrlMgr(mgr); }
  void initializePage() override;
  bool isComplete() const override { return mDriver.IsComplete(); }
  bool IsConverting() const { return mDriver.IsRunning(); }

  CUpdateDriver* Driver() { return &mDriver; }
  QPushButton* StartButton() const { return mBttnStart; }
  QPushButton* StopButton() const { return mBttnStop; }
  QLabel* CountLabel() const { return mLabelCount; }
  UIBase::TDispLogsWidget* LogView() const { return mLogs; }

  // IUpdateDriverHost
  void AddLog(const QString& text) override;
  void SetProgress(int done, int total, int percent) override;
  bool AskOverwrite(const QString& target) override;
  void ConvertingStateChanged(EuConvertStatus status) override;
  void MtrlMgrChanged() override;

 signals:
  void sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus);
  void mtrlMgrChanged();

 public slots:
  void mBttnStart_clicked();
  void mBttnStop_clicked();

 private:
  CUpdateMtrlListing* mListing;
  CUpdateDriver mDriver;
  QLabel* mLabelInfo;
  QLabel* mLabelCount;
  QProgressBar* mProgressAll;
  UIBase::TDispLogsWidget* mLogs;
  QPushButton* mBttnStart;
  QPushButton* mBttnStop;
};

class TWizardUpdate : public NmCommon::TWizardBaseV2 {
  Q_OBJECT

 public:
  explicit TWizardUpdate(QWidget* parent = nullptr);
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) override;
  TUpdateInputPage* InputPage() const { return mInputPage; }
  TUpdateConvertPage* ConvertPage() const { return mConvertPage; }

 private:
  CUpdateMtrlListing mListing;
  TUpdateInputPage* mInputPage;
  TUpdateConvertPage* mConvertPage;
};

}  // namespace NmUpdate
}  // namespace NmMtrlMake
