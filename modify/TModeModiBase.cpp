/*
 * Runs the shared life cycle of a modification page. The page is built on its first Activate,
 * opens the material at a start position, tracks unsaved edits, and saves, reloads, undoes and
 * redoes through the material facade. Subclasses supply BuildPage, OpenAt, RefreshAt and
 * GetCurPosMs. BuildPage must call SetViews, which fills mPlay and mDraw for every later call.
 * State shared by all pages records which material's edits failed to save and the size and time of
 * its fixed file when read, so Save refuses to write over a file another program changed.
 */
#include "modify/TModeModiBase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "display/script/IDrawMtrlModiBase.h"
#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "modify/IPlayMtrlModi.h"
#include "modify/ModiBoxes.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"
#include "widgets/ButtonIcon.h"

namespace NmLrnMode {

namespace {

// Hotkey table ids for Undo, Redo and Save, used both in the tooltips and in ProcKeyPress.
constexpr int kKey_Undo = 38;
constexpr int kKey_Redo = 39;
constexpr int kKey_Save = 40;

// The material whose edits could not be written when a page closed: they
// stay in the facade, and the page opened next on it shows them as unsaved.
QString g_UnsavedMtrlPath;

// What tells that another program rewrote the material's fixed file.
struct SFileStamp {
  // -1 marks a missing file, so a file that appears or vanishes compares as changed.
  qint64 size = -1;
  QDateTime modified;
  bool operator==(const SFileStamp& o) const { return size == o.size && modified == o.modified; }
};
// Names the material that g_Stamp belongs to; while it differs from the saved path, Save skips the
// disk check.
QString g_StampPath;
SFileStamp g_Stamp;

SFileStamp StampOf(const QString& mtrlPath) {
  // Only the fixed file, the material path plus ".mf2", is checked.
  const QFileInfo info(mtrlPath + QStringLiteral(".mf2"));
  return {info.exists() ? info.size() : -1, info.lastModified()};
}

void TakeStamp(const QString& mtrlPath) {
  g_StampPath = mtrlPath;
  g_Stamp = StampOf(mtrlPath);
}

// Seconds since the epoch, narrowed to int for the history's begin and end times.
int Now() { return static_cast<int>(std::time(nullptr)); }

void Trace(int level, const char* func, const char* fmt, int value = 0) {
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_ModiFrame, 0, func, fmt, value);
}

}  // namespace

TModeModiBase::TModeModiBase(QWidget* parent) : QWidget(parent) {}

void TModeModiBase::ForgetFileStamp() {
  // Edits kept after a failed save still belong to the file as it was read.
  if (!g_UnsavedMtrlPath.isEmpty() && g_UnsavedMtrlPath == g_StampPath) return;
  // With the path cleared, the next OpenMtrl takes a fresh stamp.
  g_StampPath.clear();
}

TModeModiBase::~TModeModiBase() = default;

bool TModeModiBase::MtrlOpen() const { return mMtrl && mMtrl->IsOpened(); }

void TModeModiBase::SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl) {
  mMtrl = a_Mtrl;
  // The parts are cached even before building. The views get the material only once built, which
  // is why Activate repeats SetMtrl after building.
  mFixed = a_Mtrl ? a_Mtrl->GetFixed() : nullptr;
  mHist = a_Mtrl ? a_Mtrl->GetHist() : nullptr;
  mModify = a_Mtrl ? a_Mtrl->GetModify() : nullptr;
  if (!m_Built) return;
  mDraw->SetMtrl(a_Mtrl);
  mPlay->SetMtrl(a_Mtrl);
}

void TModeModiBase::SetSetting(NmSetting::ISetting* a_Setting) {
  mSetting = a_Setting;
  mModiSetting = a_Setting ? a_Setting->GetModify() : nullptr;
  // Each level is null when the level above is null, so a null setting reaches the panel as null.
  mDrawSetting = mModiSetting ? mModiSetting->GetDrawDilg() : nullptr;
  if (!m_Built) return;
  mDraw->SetSetting(mDrawSetting);
  mPlay->SetSetting(a_Setting);
}

QToolButton* TModeModiBase::MakeButton(const char* text, const char* image, const QString& tip) {
  auto* b = new QToolButton(mBttnPanel);
  b->setText(QCoreApplication::translate("TLrnModeModify", text));
  b->setIcon(UIBase::ButtonIcon(NmApp::DataFolder() + "images/" + QString::fromLatin1(image)));
  b->setIconSize(QSize(24, 24));
  b->setMinimumSize(32, 32);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(tip);
  // Buttons start disabled; SetBttns and MarkChanged turn them on once material is open.
  b->setEnabled(false);
  return b;
}

void TModeModiBase::BuildBttnPanel() {
  mBttnPanel = new QFrame(this);
  mBttnPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto Tr = [](const char* text) { return QCoreApplication::translate("TLrnModeModify", text); };
  mBttnUndo = MakeButton(
      QT_TRANSLATE_NOOP("TLrnModeModify", "Undo"), "modi_main_undo.png",
      NmApp::CHotkeyTable::ToolTip(Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Undo the latest modification.\t")),
                                   {kKey_Undo}));
  mBttnRedo = MakeButton(
      QT_TRANSLATE_NOOP("TLrnModeModify", "Redo"), "modi_main_redo.png",
      NmApp::CHotkeyTable::ToolTip(Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Redo the latest modification.\t")),
                                   {kKey_Redo}));
  mBttnReload = MakeButton(QT_TRANSLATE_NOOP("TLrnModeModify", "Reload"), "modi_main_reload.png",
                           Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Reload from hard disk")));
  mBttnSave = MakeButton(QT_TRANSLATE_NOOP("TLrnModeModify", "Save"), "modi_main_save.png",
                         NmApp::CHotkeyTable::ToolTip(
                             Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Save to hard disk.  ")), {kKey_Save}));
  auto* layout = new QVBoxLayout(mBttnPanel);
  layout->setSpacing(4);
  layout->setContentsMargins(0, 0, 16, 0);
  layout->addWidget(mBttnUndo);
  layout->addWidget(mBttnRedo);
  layout->addWidget(mBttnReload);
  layout->addWidget(mBttnSave);
  layout->addSpacing(10);
  auto* line = new QFrame(mBttnPanel);
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  layout->addWidget(line);
  layout->addStretch(1);

  connect(mBttnUndo, &QToolButton::clicked, this, &TModeModiBase::mBttnUndo_clicked);
  connect(mBttnRedo, &QToolButton::clicked, this, &TModeModiBase::mBttnRedo_clicked);
  connect(mBttnReload, &QToolButton::clicked, this, &TModeModiBase::mBttnReload_Clicked);
  connect(mBttnSave, &QToolButton::clicked, this, &TModeModiBase::mBttnSave_Clicked);
}

void TModeModiBase::SetViews(QWidget* a_PlayWidget, NmPlayMtrl::IPlayMtrlModi* a_Play, QWidget* a_DrawWidget,
                             UIDrawMtrl::IDrawMtrlModiBase* a_Draw) {
  mPlay = a_Play;
  mDraw = a_Draw;
  mDrawWidget = a_DrawWidget;
  a_DrawWidget->setMinimumSize(500, 240);
  a_DrawWidget->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(mBttnPanel);
  row->addWidget(a_DrawWidget, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(8);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(a_PlayWidget, 1);
  layout->addLayout(row, 2);
  // Shown now, not with the next event loop turn: the script panel lays the
  // material out only while it is shown, and the page opens it right away.
  a_PlayWidget->show();
  mBttnPanel->show();
  a_DrawWidget->show();
  a_DrawWidget->setFocus(Qt::OtherFocusReason);
}

void TModeModiBase::ShowView() {
  if (mDraw) mDraw->OnShow();
}

void TModeModiBase::SetBttns(bool undo, bool redo, bool reload, bool save) {
  mBttnUndo->setEnabled(undo);
  mBttnRedo->setEnabled(redo);
  mBttnReload->setEnabled(reload);
  mBttnSave->setEnabled(save);
}

void TModeModiBase::MarkChanged() {
  m_Changed = true;
  if (!m_Built) return;
  // After an edit, Undo, Reload and Save become available and Redo goes off.
  SetBttns(true, false, true, true);
}

void TModeModiBase::Activate() {
  Trace(NmDbg::kLvl_Info, "NmLrnMode::TModeModiBase::Activate", "\n");
  // Building waits for the first activation. SetMtrl and SetSetting then replay the stored
  // pointers into the new views, which skipped the earlier calls because m_Built was false.
  if (!m_Built) {
    BuildBttnPanel();
    BuildPage();
    m_Built = true;
    SetMtrl(mMtrl);
    SetSetting(mSetting);
    mBttnPanel->setEnabled(false);
  }
  ShowView();
  mPlay->iActivate();
  if (MtrlOpen()) {
    OpenMtrl();
  } else {
    // With no material, the panel is told it is closed and the buttons stay off.
    mDraw->OnMtrlClosed();
    mBttnPanel->setEnabled(false);
  }
}

void TModeModiBase::DeActivate() {
  // CloseMtrl runs before the m_Built check and returns -1 on its own when the page never opened.
  if (MtrlOpen()) CloseMtrl();
  if (!m_Built) return;
  mDraw->OnHide();
  mPlay->iDeActivate();
}

int TModeModiBase::OpenMtrl() {
  if (!MtrlOpen() || !m_Built) return -1;
  // A start from SetStartPos is used once and reset to -1. Otherwise the history's last place for
  // this learning mode is used, raised to 0 when negative or absent: history 65000 opens at 65000,
  // and no entry leaves 0.
  int start = m_StartPos;
  if (start >= 0) {
    m_StartPos = -1;
  } else {
    start = 0;
    mHist->GetLrnLastPos(m_LrnModeIndx, &start);
    start = std::max(start, 0);
  }
  OpenAt(start);
  mBttnPanel->setEnabled(true);
  m_Opened = true;
  mHist->BeginLrnMode(m_LrnModeIndx, Now());
  // A fresh open starts unchanged, with all buttons off and an empty undo list.
  SetBttns(false, false, false, false);
  m_Changed = false;
  mModify->ClearUndoRedoList();
  // The stamp is retaken only for a different material, so switching pages on the same material
  // keeps the stamp from the first read, and a rewrite in between is still caught.
  if (g_StampPath != mMtrl->GetMtrlPath()) TakeStamp(mMtrl->GetMtrlPath());
  // Edits that an earlier page could not write are still in memory.
  if (!g_UnsavedMtrlPath.isEmpty() && g_UnsavedMtrlPath == mMtrl->GetMtrlPath() &&
      mMtrl->SaveHist() == NmMtrlInfo::kHistSave_FixedPending) {
    m_Changed = true;
    SetBttns(false, false, true, true);
  }
  return 0;
}

int TModeModiBase::CloseMtrl() {
  if (!MtrlOpen() || !m_Opened) return -1;
  // The place is read before playback stops and before any save or reload; a negative place is
  // stored as 0.
  const int pos = std::max(GetCurPosMs(), 0);
  mHist->SetLrnLastPos(m_LrnModeIndx, pos);
  mHist->EndLrnMode(m_LrnModeIndx, Now());
  // Playback stops before the question is asked.
  mPlay->CtrlStop();
  if (m_Changed) {
    // Save may fail; the edits then stay in the facade, and g_UnsavedMtrlPath lets the next page
    // on this material show them as unsaved, while this page still closes.
    if (ModiBoxes().AskSaveChanged(this)) {
      Save();
    } else {
      Reload();
      // The place reached is kept although the edits are dropped.
      mHist->SetLrnLastPos(m_LrnModeIndx, pos);
    }
  }
  m_Changed = false;
  SetBttns(false, false, false, false);
  mPlay->iCloseMtrl();
  mDraw->OnMtrlClosed();
  mBttnPanel->setEnabled(false);
  m_Opened = false;
  return 0;
}

void TModeModiBase::CtrlStop() {
  if (m_Opened) mPlay->CtrlStop();
}

bool TModeModiBase::ProcKeyPress(QKeyEvent* a_Event) {
  if (!m_Built) return false;
  // The frame gets the key first, then the panel, then the base's hotkeys. An Undo, Redo or Save
  // hotkey is taken even while its button is disabled.
  if (mPlay->ProcKeyPress(a_Event)) return true;
  if (mDraw->ProcKeyPress(a_Event)) return true;
  if (NmApp::CHotkeyTable::IsHotkey(kKey_Undo, a_Event)) {
    if (mBttnUndo->isEnabled()) mBttnUndo_clicked();
    return true;
  }
  if (NmApp::CHotkeyTable::IsHotkey(kKey_Redo, a_Event)) {
    if (mBttnRedo->isEnabled()) mBttnRedo_clicked();
    return true;
  }
  if (NmApp::CHotkeyTable::IsHotkey(kKey_Save, a_Event)) {
    if (mBttnSave->isEnabled()) mBttnSave_Clicked();
    return true;
  }
  return false;
}

bool TModeModiBase::Save() {
  const QString path = mMtrl->GetMtrlPath();
  // The check applies only when the stamp belongs to this path, and compares the file's size and
  // modification time.
  if (g_StampPath == path && !(StampOf(path) == g_Stamp)) {
    // Another program rewrote the file since it was read: the update, laid
    // over that file's bytes, would damage it. The edits stay in memory.
    Trace(NmDbg::kLvl_Err, "NmLrnMode::TModeModiBase::Save", "Material file changed on disk!\n");
    g_UnsavedMtrlPath = path;
    NmApp::ShowErrorBox(QCoreApplication::translate(
        "TLrnModeModify",
        "The material was changed on the hard disk by another program and cannot be saved over it.\n"
        "Reload it from hard disk to work on that version."));
    return false;
  }
  const int rc = mMtrl->SaveMtrl();
  if (rc != 0) {
    Trace(NmDbg::kLvl_Err, "NmLrnMode::TModeModiBase::Save", "Save material error 0x%X!\n", rc);
    // The facade keeps the edits: they stay marked unsaved for a later Save.
    g_UnsavedMtrlPath = path;
    NmMtrlInfo::ShowMtrlErrorBox(rc, path);
    return false;
  }
  // Success clears the unsaved mark and restamps, so the file just written becomes the new
  // reference.
  g_UnsavedMtrlPath.clear();
  TakeStamp(path);
  return true;
}

void TModeModiBase::Reload() {
  const QString path = mMtrl->GetMtrlPath();
  const int rc = mMtrl->ReloadMtrl();
  // The mark is cleared and the stamp retaken even when reloading fails, because the in-memory
  // edits are given up either way.
  g_UnsavedMtrlPath.clear();
  TakeStamp(path);
  if (rc != 0) {
    Trace(NmDbg::kLvl_Err, "NmLrnMode::TModeModiBase::Reload", "Reload material error 0x%X!\n", rc);
    NmMtrlInfo::ShowMtrlErrorBox(rc, path);
  }
}

void TModeModiBase::mBttnUndo_clicked() {
  if (mDrawWidget) mDrawWidget->setFocus(Qt::OtherFocusReason);
  if (!m_Opened || !MtrlOpen()) return;
  bool more = true;
  int ms = -1;
  // ms stays -1 unless Undo reports a place, and RefreshAt then keeps the active position. more
  // false means the undo list is empty, so Save and Reload go off.
  mModify->Undo(&more, &ms);
  RefreshAt(&ms);
  mBttnUndo->setEnabled(more);
  mBttnRedo->setEnabled(true);
  if (!more) {
    m_Changed = false;
    mBttnSave->setEnabled(false);
    mBttnReload->setEnabled(false);
  }
}

void TModeModiBase::mBttnRedo_clicked() {
  if (mDrawWidget) mDrawWidget->setFocus(Qt::OtherFocusReason);
  if (!m_Opened || !MtrlOpen()) return;
  bool more = true;
  int ms = -1;
  mModify->Redo(&more, &ms);
  RefreshAt(&ms);
  mBttnRedo->setEnabled(more);
  mBttnUndo->setEnabled(true);
  // Any redo leaves an edit over the saved state.
  m_Changed = true;
  mBttnSave->setEnabled(true);
  mBttnReload->setEnabled(true);
}

void TModeModiBase::mBttnSave_Clicked() {
  if (mDrawWidget) mDrawWidget->setFocus(Qt::OtherFocusReason);
  if (!m_Opened || !MtrlOpen()) return;
  mPlay->CtrlStop();
  // On a failed save, m_Changed and the buttons stay as they were.
  if (!Save()) return;
  m_Changed = false;
  SetBttns(false, false, false, false);
}

void TModeModiBase::mBttnReload_Clicked() {
  if (mDrawWidget) mDrawWidget->setFocus(Qt::OtherFocusReason);
  if (!m_Opened || !MtrlOpen()) return;
  // With nothing changed, Reload only clears the buttons, without asking or reading the disk.
  if (!m_Changed) {
    SetBttns(false, false, false, false);
    return;
  }
  if (!ModiBoxes().AskReload(this)) return;
  mPlay->CtrlStop();
  Reload();
  if (!MtrlOpen()) {
    // The files could not be read again: nothing is left to edit.
    m_Changed = false;
    SetBttns(false, false, false, false);
    mPlay->iCloseMtrl();
    mDraw->OnMtrlClosed();
    mBttnPanel->setEnabled(false);
    m_Opened = false;
    return;
  }
  // A null pointer makes the page land near its old active time in the reloaded material.
  RefreshAt(nullptr);
  SetBttns(false, false, false, false);
  m_Changed = false;
  mModify->ClearUndoRedoList();
}

}  // namespace NmLrnMode
