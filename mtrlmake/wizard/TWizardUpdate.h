#pragma once
// The wizard that turns materials of the previous file version into current
// ones: introduction, input (files and folders), output library, conversion,
// conclusion. Folders keep their sub-folder layout below the library.
// Threads: event thread only. The library manager is not owned.
#include <QTimer>
#include <QWizardPage>
#include <vector>

#include "mtrlmake/MtrlBackup.h"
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
  // Adds a version-1 material file, or a folder holding at least one; false
  // when refused.
  bool AddEntry(const QString& path);
  QListWidget* List() const { return mList; }

 public slots:
  void mBttnAddMtrl_clicked();
  void mBttnAddDir_clicked();
  void mBttnRemove_clicked();
  void mBttnRemoveAll_clicked();

 private:
  CUpdateMtrlListing* mListing;
  QListWidget* mList;
  QPushButton* mBttnRemove;
};

class TUpdateConvertPage : public QWizardPage {
  Q_OBJECT

 public:
  TUpdateConvertPage(CUpdateMtrlListing* listing, QWidget* parent = nullptr);
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { mMtrlMgr = mgr; }
  void initializePage() override;
  bool isComplete() const override { return mStep == kStep_Done && mEnded; }
  bool IsConverting() const { return mStep != kStep_Idle && !mEnded; }

  QPushButton* StartButton() const { return mBttnStart; }
  QPushButton* StopButton() const { return mBttnStop; }
  QLabel* CountLabel() const { return mLabelCount; }
  UIBase::TDispLogsWidget* LogView() const { return mLogs; }

 signals:
  void sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus);
  void mtrlMgrChanged();

 public slots:
  void mBttnStart_clicked();
  void mBttnStop_clicked();
  void mTimerCtrl_Tick();

 private:
  enum EStep {
    kStep_Idle = 0,
    kStep_Start,
    kStep_Audio,
    kStep_Update,
    kStep_Done1,
    kStep_Failed1,
    kStep_Done
  };
  void FinishOne(bool failed);
  QString Target() const;

  CUpdateMtrlListing* mListing;
  NmMtrlMgr::IMtrlMgr* mMtrlMgr = nullptr;
  int mStep = kStep_Idle;
  bool mEnded = false;
  bool mStopRequested = false;
  int mIndex = 0;
  int mTotal = 0;
  QString mOutDir;
  // The material being replaced by the one under way, set aside until then.
  CMtrlReplacement mReplaced;
  // The old material's sound file is the target's (updated in its own folder).
  bool mAudioInPlace = false;
  QLabel* mLabelInfo;
  QLabel* mLabelCount;
  QProgressBar* mProgressAll;
  UIBase::TDispLogsWidget* mLogs;
  QPushButton* mBttnStart;
  QPushButton* mBttnStop;
  QTimer mTimerCtrl;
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
