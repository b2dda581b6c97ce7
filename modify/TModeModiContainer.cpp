/*
 * Hosts the two modification pages under a tab bar and passes each learning-mode call to the
 * current page. m_Pages pairs each tab index with its page, seen both as a widget (shown or
 * hidden) and as a mode frame (called). Material, settings and player factory reach both pages, so
 * the hidden one is ready when it is switched to. A tab switch hands the current place to the next
 * page, then deactivates the old page before activating the new one.
 */
#include "modify/TModeModiContainer.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "modify/TLrnModeModiDilg.h"
#include "modify/TLrnModeModiPrgp.h"

namespace NmLrnMode {

TModeModiContainer::TModeModiContainer(QWidget* parent) : QWidget(parent) {
  mTabBar = new QTabBar(this);
  mTabBar->setShape(QTabBar::RoundedNorth);
  mTabBar->setFocusPolicy(Qt::NoFocus);
  mTabBar->addTab(QCoreApplication::translate("TModify", "Dialogue"));
  mTabBar->addTab(QCoreApplication::translate("TModify", "Paragraphing"));

  auto* frame = new QFrame(this);
  auto* pages = new QHBoxLayout(frame);
  pages->setSpacing(1);
  pages->setContentsMargins(0, 0, 0, 0);
  // Both pages live in one row and only the current one is shown; the Paragraphing page starts
  // hidden because Dialogue is the first current page.
  mDilgPage = new NmModify::TLrnModeModiDilg(frame);
  mPrgpPage = new NmModify::TLrnModeModiPrgp(frame);
  pages->addWidget(mDilgPage);
  pages->addWidget(mPrgpPage);
  mPrgpPage->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(mTabBar);
  layout->addWidget(frame, 1);

  // m_CurPage points into m_Pages, which is never resized after this, so the pointer stays valid.
  m_Pages = {{kPage_Dilg, mDilgPage, mDilgPage}, {kPage_Prgp, mPrgpPage, mPrgpPage}};
  m_CurPage = &m_Pages[0];
  mTabBar->setCurrentIndex(kPage_Dilg);
  // Connected last, so the currentChanged that addTab emits for the first tab never reaches the
  // slot.
  connect(mTabBar, &QTabBar::currentChanged, this, &TModeModiContainer::mTabBar_currentChanged);
}

TModeModiContainer::~TModeModiContainer() = default;

void TModeModiContainer::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  for (SModiPage& p : m_Pages) p.frame->SetMtrl(mtrl);
}

void TModeModiContainer::SetSetting(NmSetting::ISetting* setting) {
  for (SModiPage& p : m_Pages) p.frame->SetSetting(setting);
}

void TModeModiContainer::SetFilePlayerFactory(const TModeModiBase::FilePlayerFactory& factory) {
  for (SModiPage& p : m_Pages) p.page->SetFilePlayerFactory(factory);
}

void TModeModiContainer::Activate() {
  // Entering the mode drops the file stamp; a tab switch does not, so a file rewritten while the
  // mode is shown is still refused on Save.
  TModeModiBase::ForgetFileStamp();
  m_CurPage->frame->Activate();
}

void TModeModiContainer::DeActivate() { m_CurPage->frame->DeActivate(); }

void TModeModiContainer::OpenMtrl() {
  TModeModiBase::ForgetFileStamp();
  m_CurPage->frame->OpenMtrl();
}

void TModeModiContainer::CloseMtrl() { m_CurPage->frame->CloseMtrl(); }

void TModeModiContainer::CtrlStop() { m_CurPage->frame->CtrlStop(); }

bool TModeModiContainer::KeyPress(QKeyEvent* event) { return m_CurPage->frame->ProcKeyPress(event); }

void TModeModiContainer::SetStartPos(int ms) { m_CurPage->frame->SetStartPos(ms); }

void TModeModiContainer::mTabBar_currentChanged(int a_Indx) {
  if (a_Indx == m_CurPage->tab) return;
  SModiPage* next = nullptr;
  for (SModiPage& p : m_Pages)
    if (p.tab == a_Indx) next = &p;
  if (!next) return;
  // The position is read from the old page while it is still active, before DeActivate.
  next->frame->SetStartPos(m_CurPage->frame->GetCurPosMs());
  m_CurPage->frame->DeActivate();
  m_CurPage->page->hide();
  next->page->show();
  next->frame->Activate();
  m_CurPage = next;
}

}  // namespace NmLrnMode
