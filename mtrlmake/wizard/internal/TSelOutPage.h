#pragma once
// The output page of the creation wizards: the library the new materials go
// into, with a check that its disk has room. Registers the wizard fields
// "bOut2Lib", "strOutDir" and "strSelLibDir". Materials always go into a
// library: the directory choice exists but stays hidden.
// Threads: event thread only. The library manager is not owned.
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace NmMtrlMgr {
class IMtrlMgr;
namespace UiListTree {
class TListLibWidget;
}
}  // namespace NmMtrlMgr

namespace NmMtrlMake {
namespace NmCommon {

class TSelOutPage : public QWizardPage {
  Q_OBJECT

 public:
  explicit TSelOutPage(QWidget* parent = nullptr);
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr);
  // The library selected on entry.
  void SetPreselectLib(const QString& path) { mPreselect = path; }
  // The selected library, or the library root when none is selected.
  QString OutputPath() const;

  void initializePage() override;
  bool isComplete() const override;

  NmMtrlMgr::UiListTree::TListLibWidget* LibList() const { return mListLib; }
  QLabel* MessageLabel() const { return mLabelMsg; }
  QPushButton* CheckButton() const { return mBttnCheckDiskSpace; }

 public slots:
  void mBttnCheckDiskSpace_clicked();
  void mRadioOutput_toggled(bool checked);
  void mBttnOutputDirBrower_clicked();
  void mLineEditOutputDir_changed(const QString& text);
  void mListLib_sigSelValid();

 private:
  void CheckDiskSpace();

  NmMtrlMgr::IMtrlMgr* mMtrlMgr = nullptr;
  QString mPreselect;
  bool mDiskOk = false;
  QRadioButton* mRadioDir;
  QRadioButton* mRadioLib;
  QLabel* mLabelDir;
  QLineEdit* mLineEditOutputDir;
  QPushButton* mBttnOutputDirBrower;
  NmMtrlMgr::UiListTree::TListLibWidget* mListLib;
  QLabel* mLabelMsg;
  QPushButton* mBttnCheckDiskSpace;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
