#pragma once
// The library dialog: the library list and the material list, and the buttons
// that start the creation wizards. Its result is kResult_LibChanged when a
// wizard changed the library while it was open (the main window then reloads
// its explorer), otherwise the result it was closed with.
// Threads: event thread only. The library manager and settings are not owned.
#include <QDialog>

class QPushButton;

namespace NmMtrlMake::NmCommon {
class TWizardBaseV2;
}
namespace NmSetting {
class ISettingMtrlMake;
}

namespace NmMtrlMgr {

class IMtrlMgr;
namespace UiListTree {
class TListLibWidget;
}
namespace UiListMtrl {
class TListMtrlWidget;
}

class TMtrlMgrDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResult_LibChanged = 2;

  explicit TMtrlMgrDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  void SetMtrlMgr(IMtrlMgr* mgr);
  void SetSetting(NmSetting::ISettingMtrlMake* setting) { mSetting = setting; }
  bool LibChanged() const { return mLibChanged; }

  void done(int result) override;

  UiListTree::TListLibWidget* LibList() const { return mListLib; }
  UiListMtrl::TListMtrlWidget* MtrlList() const { return mListMtrl; }
  QPushButton* Button(int index) const { return mButtons[index]; }
  enum EButton { kBttn_DVD = 0, kBttn_VobSub, kBttn_TextSingle, kBttn_TextGroup, kBttn_Update, kBttn_Count };

  // Called with each wizard before it runs (tests drive it from here).
  static void SetWizardHook(void (*hook)(NmMtrlMake::NmCommon::TWizardBaseV2* wizard));

 public slots:
  void mListLib_sigSelValid();
  void mBttnImportGroupTxt_clicked();
  void mBttnImportSingleTxt_clicked();
  void mBttnImportVobSub_clicked();
  void mBttnImportDVD_clicked();
  void mBttnUpdate_clicked();
  void mChild_sigMtrlLibChanged();

 private:
  void RunWizard(NmMtrlMake::NmCommon::TWizardBaseV2* wizard);

  IMtrlMgr* mMtrlMgr = nullptr;
  NmSetting::ISettingMtrlMake* mSetting = nullptr;
  bool mLibChanged = false;
  UiListTree::TListLibWidget* mListLib;
  UiListMtrl::TListMtrlWidget* mListMtrl;
  QPushButton* mButtons[kBttn_Count];
};

}  // namespace NmMtrlMgr
