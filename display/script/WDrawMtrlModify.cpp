/*
 * Builds the dialogue page's script panel: the base class's row (modification scene and index
 * column), with a tool frame below holding an exclusive group of three scene-mode buttons and a
 * connection frame that is visible only in connect mode. Button clicks and hotkeys both change the
 * mode through SetSceneMode, which keeps the scene's mode, the checked button and the frame's
 * visibility in step. Scene clicks and text changes are forwarded unchanged. A connection change
 * recounts and relayouts the view, or enables the manual Refresh button, and then finds the active
 * dialogue again in mActvPos before telling the page. The tool frame is enabled only between
 * OnMtrlOpened and OnMtrlClosed.
 */
#include "display/script/WDrawMtrlModify.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "display/script/WDrawLabelModi.h"
#include "display/script/WDrawScriptModi.h"
#include "foundation/base/AppFolders.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"
#include "uibase/HotkeyTable.h"
#include "widgets/ButtonIcon.h"

namespace UIDrawMtrl {

using UiDrawScriptModi::WDrawScriptModi;

namespace {

// Hotkey ids looked up in CHotkeyTable for the three mode buttons; the same ids are shown in the
// tooltips by MakeButton and tested in ProcKeyPress.
enum EHotkey { kKey_SeleDilg = 41, kKey_ModifyTxt = 42, kKey_Connect = 43 };

// Translates in the TDrawDilgModify context, the one the QT_TRANSLATE_NOOP markers in the
// constructor use, so the marked texts and tips are found at run time.
QString Text(const char* text) { return QCoreApplication::translate("TDrawDilgModify", text); }

}  // namespace

// The base class takes the index column as mColumn; casting it back to WDrawLabelDilgIndx holds
// because that exact type is created in the base initialiser just above.
WDrawMtrlModify::WDrawMtrlModify(QWidget* parent)
    : WDrawMtrlModiBase(parent, new UiDrawLabel::WDrawLabelDilgIndx, false),
      mIndexColumn(static_cast<UiDrawLabel::WDrawLabelDilgIndx*>(mColumn)),
      mToolFrame(new QFrame(this)),
      mConnectFrame(new QFrame(mToolFrame)),
      mBttnGroupSceneMode(new QButtonGroup(this)) {
  auto* box = new QVBoxLayout(this);
  box->setSpacing(0);
  box->setContentsMargins(0, 0, 0, 0);
  // The base class's row takes all spare height (stretch 1), while the tool frame below keeps its
  // own size.
  box->addLayout(mRow, 1);
  box->addSpacing(8);
  box->addWidget(mToolFrame);

  auto* tools = new QVBoxLayout(mToolFrame);
  tools->setSpacing(5);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->addSpacing(10);
  mBttnSeleDilg =
      MakeButton(mToolFrame, QT_TRANSLATE_NOOP("TDrawDilgModify", "SeleDilg"), "modi_point.png",
                 QT_TRANSLATE_NOOP("TDrawDilgModify", "change to selecting dialogue mode.  "), kKey_SeleDilg);
  mBttnModifyTxt =
      MakeButton(mToolFrame, QT_TRANSLATE_NOOP("TDrawDilgModify", "ModifyTxt"), "modi_edit.png",
                 QT_TRANSLATE_NOOP("TDrawDilgModify", "change to modifying text mode.  "), kKey_ModifyTxt);
  mBttnConnect =
      MakeButton(mToolFrame, QT_TRANSLATE_NOOP("TDrawDilgModify", "Connect"), "modi_connect.png",
                 QT_TRANSLATE_NOOP("TDrawDilgModify", "change to connecting mode.  "), kKey_Connect);
  for (QToolButton* b : {mBttnSeleDilg, mBttnModifyTxt, mBttnConnect}) {
    b->setCheckable(true);
    tools->addWidget(b);
  }
  // The button ids are the scene's mode values, so idClicked hands a mode straight to the slot,
  // and checking one button unchecks the other two.
  mBttnGroupSceneMode->setExclusive(true);
  mBttnGroupSceneMode->addButton(mBttnSeleDilg, WDrawScriptModi::kMode_SeleDilg);
  mBttnGroupSceneMode->addButton(mBttnModifyTxt, WDrawScriptModi::kMode_ModifyTxt);
  mBttnGroupSceneMode->addButton(mBttnConnect, WDrawScriptModi::kMode_Connect);
  tools->addSpacing(10);
  auto* line = new QFrame(mToolFrame);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  tools->addWidget(line);
  tools->addSpacing(10);

  auto* connectBox = new QVBoxLayout(mConnectFrame);
  connectBox->setSpacing(5);
  connectBox->setContentsMargins(0, 0, 0, 0);
  // The connection tools pass -1 as their hotkey, so MakeButton gives them the plain tip with no
  // key added.
  mBttnAutoRefresh =
      MakeButton(mConnectFrame, QT_TRANSLATE_NOOP("TDrawDilgModify", "AutoRefresh"), "modi_auto_refresh.png",
                 QT_TRANSLATE_NOOP("TDrawDilgModify", "auto refresh"), -1);
  // Auto refresh starts on: each connection change then recounts and relayouts at once, and the
  // Refresh button stays idle.
  mBttnAutoRefresh->setCheckable(true);
  mBttnAutoRefresh->setChecked(true);
  mBttnRefresh = MakeButton(mConnectFrame, QT_TRANSLATE_NOOP("TDrawDilgModify", "Refresh"),
                            "modi_refresh.png", QT_TRANSLATE_NOOP("TDrawDilgModify", "refresh"), -1);
  mBttnDelConnect =
      MakeButton(mConnectFrame, QT_TRANSLATE_NOOP("TDrawDilgModify", "Delete"), "modi_del_conn.png",
                 QT_TRANSLATE_NOOP("TDrawDilgModify", "delete the selected connection (arrow)"), -1);
  // The Delete key works through this button's shortcut, which has no effect while the button is
  // disabled, that is while the scene reports no selected arrow.
  mBttnDelConnect->setShortcut(QKeySequence(Qt::Key_Delete));
  for (QToolButton* b : {mBttnAutoRefresh, mBttnRefresh, mBttnDelConnect}) connectBox->addWidget(b);
  tools->addWidget(mConnectFrame);

  connect(mBttnGroupSceneMode, &QButtonGroup::idClicked, this,
          &WDrawMtrlModify::mBttnGroupSceneMode_buttonClicked);
  connect(mBttnRefresh, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnRefresh_Clicked);
  connect(mBttnDelConnect, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnDelConnect_Clicked);
  connect(mScene, &WDrawScriptModi::ConnectionChanged, this, &WDrawMtrlModify::mDrawScene_ConnectionChanged);
  connect(mScene, &WDrawScriptModi::SelectedConnectChange, this,
          &WDrawMtrlModify::mDrawScene_SelectedConnectChange);
  connect(mScene, &WDrawScriptModi::sigDilgItemClicked, this, &WDrawMtrlModify::sigDilgItemClicked);
  connect(mScene, &WDrawScriptModi::sigDilgTxtChanged, this, &WDrawMtrlModify::sigDilgTxtChanged);
  // A click on a number in the index column is passed on as the base class's seek request.
  connect(mIndexColumn, &UiDrawLabel::WDrawLabelDilgIndx::sigLabelDilgClicked, this,
          &WDrawMtrlBase::sigSynchSeek);

  // Start state: a time position, selecting mode, connection frame hidden, refresh and delete
  // disabled, and the whole tool frame disabled until a material opens.
  mActvPos.type = NmGlblDef::NmModiDilg::ModiDilgTimePos;
  mBttnSeleDilg->setChecked(true);
  mConnectFrame->hide();
  mBttnRefresh->setEnabled(false);
  mBttnDelConnect->setEnabled(false);
  mToolFrame->setEnabled(false);
  setFocus();
}

// Creates a tool button that never takes focus, so keys stay with the panel. Its icon is loaded
// from images/ under the data folder, its text and tip are translated, and when hotkey is 0 or
// more CHotkeyTable adds that key to the tip.
QToolButton* WDrawMtrlModify::MakeButton(QWidget* parent, const char* text, const char* image,
                                         const char* tip, int hotkey) {
  auto* b = new QToolButton(parent);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setMinimumSize(24, 24);
  b->setMaximumSize(32, 32);
  b->setIconSize(QSize(24, 24));
  b->setIcon(UIBase::ButtonIcon(NmApp::DataFolder() + "images/" + QString::fromLatin1(image)));
  b->setText(Text(text));
  b->setToolTip(hotkey >= 0 ? NmApp::CHotkeyTable::ToolTip(Text(tip), {hotkey}) : Text(tip));
  return b;
}

void WDrawMtrlModify::OnMtrlOpened() {
  WDrawMtrlModiBase::OnMtrlOpened();
  mToolFrame->setEnabled(true);
  // kind is -1 when no material is open; neither branch matches then, and the ModifyTxt button
  // keeps its state.
  const int kind = MtrlOpen() ? mMtrl->GetFixed()->GetDilgKind() : -1;
  if (kind == NmMtrlInfo::kDilgType_Txt) {
    mBttnModifyTxt->setEnabled(true);
  } else if (kind == NmMtrlInfo::kDilgType_Bmp) {
    mBttnModifyTxt->setEnabled(false);
    // Pictures have no text to edit: a scene left editing texts selects.
    if (mScene->SceneMode() == WDrawScriptModi::kMode_ModifyTxt)
      SetSceneMode(WDrawScriptModi::kMode_SeleDilg);
  }
}

void WDrawMtrlModify::OnMtrlClosed() {
  WDrawMtrlModiBase::OnMtrlClosed();
  mToolFrame->setEnabled(false);
}

// The base class gets the first claim on each key, and only the keys it leaves are tested against
// the three mode hotkeys. Returns true when the key was used.
bool WDrawMtrlModify::ProcKeyPress(QKeyEvent* event) {
  if (WDrawMtrlModiBase::ProcKeyPress(event)) return true;
  using NmApp::CHotkeyTable;
  if (CHotkeyTable::IsHotkey(kKey_SeleDilg, event)) {
    // Goes through the click slot, as a button click would, so the focus returns to the panel and
    // the checked button follows the mode.
    mBttnGroupSceneMode_buttonClicked(WDrawScriptModi::kMode_SeleDilg);
  } else if (CHotkeyTable::IsHotkey(kKey_ModifyTxt, event)) {
    mBttnGroupSceneMode_buttonClicked(WDrawScriptModi::kMode_ModifyTxt);
  } else if (CHotkeyTable::IsHotkey(kKey_Connect, event)) {
    mBttnGroupSceneMode_buttonClicked(WDrawScriptModi::kMode_Connect);
  } else {
    return false;
  }
  return true;
}

// After a reload the old position no longer applies: the active position falls back to a time
// position, the index column's mark is cleared, and both connection tools wait for the scene to
// enable them again.
void WDrawMtrlModify::ReloadView() {
  Recount();
  Relayout();
  mActvPos.type = NmGlblDef::NmModiDilg::ModiDilgTimePos;
  mIndexColumn->SetPos(NmMtrlInfo::kLrnPlayPos_None, -1, -1);
  mBttnRefresh->setEnabled(false);
  mBttnDelConnect->setEnabled(false);
}

// mid is the middle of the position's span: for example, 1000 and 3000 ms give 2000. An existing
// dialogue is marked as inside dilgIndx at that time. A new one is located by time among the
// material's dialogues, so the result may point between dialogues. Any other type is marked with
// type None.
void WDrawMtrlModify::ShowActvPos(const NmGlblDef::NmModiDilg::SActvModiDilgPos& pos) {
  EnsureVisible(pos.dilgIndx);
  mBttnRefresh->setEnabled(false);
  mBttnDelConnect->setEnabled(false);
  mActvPos = pos;
  const int mid = (pos.beginMs + pos.endMs) / 2;
  switch (pos.type) {
    case NmGlblDef::NmModiDilg::ModiDilgExist:
      mIndexColumn->SetPos(NmMtrlInfo::kLrnPlayPos_InDilg, pos.dilgIndx, mid);
      break;
    case NmGlblDef::NmModiDilg::ModiDilgNew:
      // With no material open there is nothing to locate in, and the column keeps its previous
      // mark.
      if (MtrlOpen()) {
        const NmMtrlInfo::SLrnPlayPos at = NmMtrlInfo::LocatePlayPos(mid, *mMtrl->GetFixed());
        mIndexColumn->SetPos(at.type, at.index, at.ms);
      }
      break;
    default:
      mIndexColumn->SetPos(NmMtrlInfo::kLrnPlayPos_None, pos.dilgIndx, mid);
      break;
  }
}

// Passes the range on; the scene updates the times of its drawn halves whose index lies in
// from..to, both ends included.
void WDrawMtrlModify::RefreshDilgTimes(int from, int to) { mScene->RefreshDilgTimes(from, to); }

// Every mode change goes through here. The scene comes first and ignores a repeated mode or a
// missing material, while the frame and the checks still follow mode. setChecked does not emit
// clicked, so this does not come back through idClicked. Refresh and delete start disabled until
// later scene signals enable them.
void WDrawMtrlModify::SetSceneMode(int mode) {
  mScene->SetSceneMode(mode);
  mConnectFrame->setVisible(mode == WDrawScriptModi::kMode_Connect);
  mBttnSeleDilg->setChecked(mode == WDrawScriptModi::kMode_SeleDilg);
  mBttnModifyTxt->setChecked(mode == WDrawScriptModi::kMode_ModifyTxt);
  mBttnConnect->setChecked(mode == WDrawScriptModi::kMode_Connect);
  mBttnDelConnect->setEnabled(false);
  mBttnRefresh->setEnabled(false);
}

// Reached from button clicks and from hotkeys; it takes the keyboard focus back to the panel
// before the mode changes.
void WDrawMtrlModify::mBttnGroupSceneMode_buttonClicked(int id) {
  setFocus(Qt::OtherFocusReason);
  SetSceneMode(id);
}

// The scene sends this only in connect mode: true while an arrow is among its selected items.
void WDrawMtrlModify::mDrawScene_SelectedConnectChange(bool aSelValid) {
  mBttnDelConnect->setEnabled(aSelValid);
}

// Does nothing without the base class's modification interface. Deleting the arrows, and the
// dialogue inserts they cause, happens between BeginCommand and EndCommand, as the scene's drag
// does for a new connection.
void WDrawMtrlModify::mBttnDelConnect_Clicked() {
  setFocus(Qt::OtherFocusReason);
  if (!mModify) return;
  mModify->BeginCommand();
  mScene->DeleteSelectedConnections();
  mBttnDelConnect->setEnabled(false);
  mModify->EndCommand();
}

// Recount then Relayout, the same order as ReloadView; the button stays disabled until the next
// connection change that auto refresh does not handle.
void WDrawMtrlModify::mBttnRefresh_Clicked() {
  setFocus(Qt::OtherFocusReason);
  Recount();
  Relayout();
  mBttnRefresh->setEnabled(false);
}

// aNewDrawDilgCount is the scene's row count after the change. With auto refresh the view is
// rebuilt at once. Otherwise only the visible count is set and Refresh is enabled for a later
// click.
void WDrawMtrlModify::mDrawScene_ConnectionChanged(int aNewDrawDilgCount) {
  if (mBttnAutoRefresh->isChecked()) {
    mBttnRefresh_Clicked();
  } else {
    mBttnRefresh->setEnabled(true);
    mLayout.SetVisibleCount(aNewDrawDilgCount);
  }
  // Dialogue indexes may have shifted. The active dialogue is therefore found again from the
  // middle of the active span, and the position becomes a time position before the page is told.
  if (!MtrlOpen()) return;
  const int mid = (mActvPos.beginMs + mActvPos.endMs) / 2;
  // For example, a span of 4000..6000 ms gives 5000, and the dialogue found at 5000 ms becomes the
  // active index even if the pairing moved it to another number.
  mActvPos.dilgIndx = NmGlblDef::NmModiDilg::ActvModiDilgPosAt(mid, *mMtrl->GetFixed()).dilgIndx;
  mActvPos.type = NmGlblDef::NmModiDilg::ModiDilgTimePos;
  emit sigDilgCountChanged(mActvPos);
}

}  // namespace UIDrawMtrl
