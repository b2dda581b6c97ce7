#pragma once
// What both modification pages share: the button panel with Undo, Redo,
// Reload and Save, the changed state of the material, the questions asked
// before changes are lost, undo and redo through the material's modification
// part, and the page layout (the editor frame above, the panel and the script
// panel below). A page is built on its first activation (BuildPage, which
// hands its frame and script panel over through SetViews).
//
// Saving: when the material cannot be written (a read-only or full folder)
// the material error box is shown and the edits stay in memory marked
// unsaved, so that a later Save can still write them; this holds also for
// the save asked for when the page closes. Save also refuses to write over a
// material file that another program rewrote while the mode was shown (the
// update is laid over the file's bytes): the edits stay unsaved, and Reload
// reads the other version.
// Threads: event thread only. Ownership: the page owns its widgets; the
// material and the settings are the main window's.

#include <QWidget>
#include <functional>

#include "medialibs/include/AudioObjectsIntf.h"

#include "modify/IModiModeFrame.h"

class QFrame;
class QToolButton;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo
namespace NmSetting {
class ISettingModify;
class ISettingDrawDilg;
}  // namespace NmSetting
namespace NmPlayMtrl {
class IPlayMtrlModi;
}
namespace UIDrawMtrl {
class IDrawMtrlModiBase;
}

namespace NmLrnMode {

class TModeModiBase : public QWidget, public IModiModeFrame {
  Q_OBJECT
 public:
  ~TModeModiBase() override;

  // IModiModeFrame
  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) override;
  void SetSetting(NmSetting::ISetting* a_Setting) override;
  void SetStartPos(int a_Ms) override { m_StartPos = a_Ms; }
  void Activate() override;
  void DeActivate() override;
  int OpenMtrl() override;
  int CloseMtrl() override;
  void CtrlStop() override;
  bool ProcKeyPress(QKeyEvent* a_Event) override;

  // Where the editor's player takes its file player from (tests); before the
  // first activation.
  using FilePlayerFactory = std::function<NmDll::NmAudioDll::IAudioFilePlayer*()>;
  void SetFilePlayerFactory(FilePlayerFactory factory) { m_Factory = std::move(factory); }

  // The mode is entered or a material opened: the next page to open takes the
  // material file's state on disk again. Page switches keep it, so that a
  // file another program rewrote while the mode is shown is never saved over.
  static void ForgetFileStamp();

  bool IsChanged() const { return m_Changed; }
  bool IsOpened() const { return m_Opened; }
  bool IsBuilt() const { return m_Built; }
  int StartPos() const { return m_StartPos; }
  // Null until the first activation.
  QFrame* ButtonPanel() const { return mBttnPanel; }
  QToolButton* BttnUndo() const { return mBttnUndo; }
  QToolButton* BttnRedo() const { return mBttnRedo; }
  QToolButton* BttnReload() const { return mBttnReload; }
  QToolButton* BttnSave() const { return mBttnSave; }

 public slots:
  void mBttnUndo_clicked();
  void mBttnRedo_clicked();
  void mBttnReload_Clicked();
  void mBttnSave_Clicked();

 protected:
  explicit TModeModiBase(QWidget* parent);

  // The script panel is told the page becomes visible.
  virtual void ShowView();
  // Creates the page's editor frame and script panel and calls SetViews.
  virtual void BuildPage() = 0;
  // Opens the frame and the panel at ms.
  virtual void OpenAt(int a_Ms) = 0;
  // After a change of the whole material (undo, redo, reload): the frame and
  // the panel load again at *a_Ms, or around the active place when null or -1.
  virtual void RefreshAt(const int* a_Ms) = 0;

  // Lays the page out (frame, then the panel row) and keeps the views.
  void SetViews(QWidget* a_PlayWidget, NmPlayMtrl::IPlayMtrlModi* a_Play, QWidget* a_DrawWidget,
                UIDrawMtrl::IDrawMtrlModiBase* a_Draw);
  // A modification was made: changed set, Save, Reload and Undo enabled,
  // Redo disabled.
  void MarkChanged();
  bool MtrlOpen() const;

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* mFixed = nullptr;
  NmMtrlInfo::IMtrlInfoHist* mHist = nullptr;
  NmMtrlInfo::IMtrlInfoModify* mModify = nullptr;
  NmSetting::ISetting* mSetting = nullptr;
  NmSetting::ISettingModify* mModiSetting = nullptr;
  NmSetting::ISettingDrawDilg* mDrawSetting = nullptr;
  const int m_LrnModeIndx = 3;
  FilePlayerFactory m_Factory;

 private:
  void BuildBttnPanel();
  QToolButton* MakeButton(const char* text, const char* image, const QString& tip);
  void SetBttns(bool undo, bool redo, bool reload, bool save);
  // Saves; on failure shows the error box and keeps the edits marked unsaved.
  bool Save();
  void Reload();

  UIDrawMtrl::IDrawMtrlModiBase* mDraw = nullptr;
  QWidget* mDrawWidget = nullptr;
  NmPlayMtrl::IPlayMtrlModi* mPlay = nullptr;
  QFrame* mBttnPanel = nullptr;
  QToolButton* mBttnUndo = nullptr;
  QToolButton* mBttnRedo = nullptr;
  QToolButton* mBttnReload = nullptr;
  QToolButton* mBttnSave = nullptr;
  bool m_Changed = false;
  bool m_Opened = false;
  bool m_Built = false;
  int m_StartPos = -1;
};

}  // namespace NmLrnMode
