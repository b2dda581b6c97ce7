#pragma once
// The program's single top-level window: the top bar with the mode buttons, the
// material explorer, the host of the four learning modes and the status bar.
//
// It owns, for the whole run, the library manager, the material facade, the
// user records and the settings (deleted in that order). Construction restores
// the current user's learning environment (OpenUsr): settings file, history
// extension, last material, last mode. An accepted close saves it (CloseUsr)
// after asking the learner.
// A material handed over at construction (from the command line) is opened in
// place of the last one: in place when it lies inside the library root; from
// outside only after the learner agreed to copy it into the root.
// Created by start-up after the working folders, the hotkey table and the sound
// library are ready. Threads: event thread only.

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "shell/mainwnd/ModePages.h"

class QButtonGroup;
class QStatusBar;
class QTimer;
class QToolButton;

namespace NmMtrlMgr {
class IMtrlMgr;
namespace UiListTree {
class TListAllWidget;
}
}  // namespace NmMtrlMgr
namespace NmMtrlInfo {
class IMtrlInfo;
class CHistAutoSave;
}  // namespace NmMtrlInfo
namespace NmUsrMgr {
class IUsrInfo;
class IUsrInfoGnrl;
class IUsrInfoHist;
}  // namespace NmUsrMgr
namespace NmSetting {
class ISetting;
class ISettingGlbl;
}  // namespace NmSetting

namespace UIMain {

class TFormMain : public QWidget {
  Q_OBJECT

 public:
  // mtrlToOpen: a material (path without suffix) to open in place of the last
  // one; empty: none.
  explicit TFormMain(QWidget* parent = nullptr, const QString& mtrlToOpen = QString());
  ~TFormMain() override;

  // Restores the learning environment of the user at index (-1: the current one).
  void OpenUsr(int usrIndex);
  // Stores the learning environment, saves the records, settings and material
  // and closes the material. What cannot be written (a full disk, a read-only
  // folder) is logged; with ask the learner is asked once, for all of it,
  // whether to retry, to discard it, or to go on (cancel): then nothing is
  // closed, the changes stay in memory and false is returned.
  bool CloseUsr(bool ask = false);
  // Opens the material at path (without suffix) through the facade. 0 or -1.
  int Open_LoadMtrl(const QString& path);

  // The current mode id, -1 before OpenUsr.
  int CurMode() const;
  QToolButton* ModeButton(int mode) const;
  QWidget* ModeWidget(int mode) const;
  QToolButton* OpenButton() const { return mBttnMtrlOpen; }
  NmMtrlMgr::UiListTree::TListAllWidget* Explorer() const { return mMnplMtrlFrame; }
  QStatusBar* StatusBar() const { return mStatusBar; }
  NmMtrlInfo::IMtrlInfo* Mtrl() const { return m_Mtrl.get(); }
  NmMtrlInfo::CHistAutoSave* HistAutoSave() const { return m_HistAutoSave.get(); }
  NmSetting::ISetting* Setting() const { return m_Setting.get(); }
  // The message box of an empty library while it is shown.
  QMessageBox* EmptyLibBox() const { return m_EmptyLibBox; }

 public slots:
  void mBttnLrnMode_Click(int mode);
  void mBttnMtrlOpen_Click();
  void mBttnLibMgr_clicked();
  void mMnplMtrlFrame_sigOpenNewMtrl(const QString& path);
  // A click on a material in the explorer hands the keyboard back to the mode.
  void mMnplMtrlFrame_sigMtrlClicked(const QString& path);
  void mBttnHome_Click();
  void mBttnHelp_Click();
  void mBttnAbout_Click();
  void mTimerShowIntro_timeout();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct SModeEntry {
    int id;
    SModeFrame frame;
    QToolButton* button;
  };

  void BuildWidgets();
  void CreateModes();
  void SetExplorerShown(bool shown);
  // Gives the current mode the keyboard, so that its hotkeys work.
  void FocusCurMode();
  void ShowStatus(const QString& text);
  void CheckAudioDuration();
  // Saves the open material and closes it. When it cannot be written the
  // learner is asked whether to retry, to close it without its changes, or to
  // stay on it (false: it stays open with its changes).
  bool SaveAndCloseMtrl();
  // The file of the open material that SaveMtrl's failure code names.
  QString MtrlFileOfError(int code) const;
  // Asks once about the files that could not be written: Retry, Cancel
  // (keep them in memory) or Discard. whatStays: what Cancel keeps.
  int AskUnsaved(const QStringList& files, const QString& whatStays);
  SModeEntry* FindMode(int id);
  // The library path of the material handed over at construction, copied into
  // the library root first when it lies outside and the learner agrees; empty
  // when there is none, it cannot be read (the material error box), or it is
  // not to be opened.
  QString TakeGivenMtrl();
  // Copies the material at path (its audio file with audioExt, the current
  // user's history when present) into the library root under a free name, the
  // fixed file last. The copy's path without suffix, or empty after a failure
  // (nothing of it is left).
  QString CopyIntoLibRoot(const QString& path, const QString& audioExt);

  // Owned long-lived objects, deleted in this order.
  std::unique_ptr<NmMtrlMgr::IMtrlMgr> m_MtrlMgr;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Mtrl;
  std::unique_ptr<NmMtrlInfo::CHistAutoSave> m_HistAutoSave;  // writes the history as it changes
  std::unique_ptr<NmUsrMgr::IUsrInfo> m_UsrInfo;
  std::unique_ptr<NmSetting::ISetting> m_Setting;
  NmUsrMgr::IUsrInfoGnrl* m_UsrGnrl = nullptr;
  NmUsrMgr::IUsrInfoHist* m_UsrHist = nullptr;
  NmSetting::ISettingGlbl* m_SettingGlbl = nullptr;

  QToolButton* mBttnLibMgr = nullptr;
  QToolButton* mBttnMtrlOpen = nullptr;
  QToolButton* mBttnExtn = nullptr;
  QToolButton* mBttnListen = nullptr;
  QToolButton* mBttnImitate = nullptr;
  QToolButton* mBttnModify = nullptr;
  QToolButton* mBttnHome = nullptr;
  QToolButton* mBttnHelp = nullptr;
  QToolButton* mBttnAbout = nullptr;
  QButtonGroup* mBttnGroupMode = nullptr;
  NmMtrlMgr::UiListTree::TListAllWidget* mMnplMtrlFrame = nullptr;
  QWidget* mModeHost = nullptr;
  QStatusBar* mStatusBar = nullptr;
  QPointer<QMessageBox> m_EmptyLibBox;

  SModeEntry m_Modes[kModeCount] = {};
  int m_ModeCount = 0;
  SModeEntry* m_CurMode = nullptr;

  QTimer* mTimerShowIntro = nullptr;
  bool m_IntroStarted = false;
  bool m_UsrClosed = false;  // CloseUsr has run
  QString m_SettingPath;     // the settings file of the current user
  QString m_GivenMtrl;       // handed over at construction, until OpenUsr takes it
};

}  // namespace UIMain
