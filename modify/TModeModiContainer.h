#pragma once
// The modification mode as the main window sees it: one learning-mode frame
// with a tab bar over two pages, "Dialogue" (timing and texts) and
// "Paragraphing" (paragraph delimiters). The learning-mode calls go to the
// current page; a page switch carries the place in the material over.
// Threads: event thread only. Ownership: the container owns its pages; the
// material and the settings are the main window's.

#include <QWidget>
#include <vector>

#include "lrnmode/ILrnModeFrame.h"
#include "modify/TModeModiBase.h"

class QTabBar;

namespace NmLrnMode {

namespace NmModify {
class TLrnModeModiDilg;
class TLrnModeModiPrgp;
}  // namespace NmModify

class TModeModiContainer : public QWidget, public ILrnModeModiFrame {
  Q_OBJECT
 public:
  enum EPage { kPage_Dilg = 0, kPage_Prgp = 1 };

  explicit TModeModiContainer(QWidget* parent = nullptr);
  ~TModeModiContainer() override;

  // ILrnModeFrame
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetSetting(NmSetting::ISetting* setting) override;
  int GetCurPosMs() override { return 0; }
  void Activate() override;
  void DeActivate() override;
  void OpenMtrl() override;
  void CloseMtrl() override;
  void CtrlStop() override;
  bool KeyPress(QKeyEvent* event) override;
  // Where the current page opens the material next (ms).
  void SetStartPos(int ms) override;

  // Tests: where the editors' players take their file players from; before
  // the first activation.
  void SetFilePlayerFactory(const TModeModiBase::FilePlayerFactory& factory);

  QTabBar* TabBar() const { return mTabBar; }
  NmModify::TLrnModeModiDilg* DilgPage() const { return mDilgPage; }
  NmModify::TLrnModeModiPrgp* PrgpPage() const { return mPrgpPage; }
  TModeModiBase* CurPage() const { return m_CurPage->page; }
  int CurTab() const { return m_CurPage->tab; }

 public slots:
  void mTabBar_currentChanged(int a_Indx);

 private:
  struct SModiPage {
    int tab;
    TModeModiBase* page;
    IModiModeFrame* frame;
  };

  QTabBar* mTabBar;
  NmModify::TLrnModeModiDilg* mDilgPage;
  NmModify::TLrnModeModiPrgp* mPrgpPage;
  std::vector<SModiPage> m_Pages;
  SModiPage* m_CurPage = nullptr;
};

}  // namespace NmLrnMode
