/*
 * Builds the dialogue-based modes' widgets and links the script view, the dialogue playing frame
 * and the difficulty buttons. The frame's current dialogue is the shared cursor: the view follows
 * it through sigPlayDilgIndx, a click in the view seeks the frame, and the mark buttons and keys
 * change that dialogue's history mark under m_MarkKey. The widgets exist only after BuildWidgets,
 * and the mark and export handlers return early while no material is open. OpenMtrl enables export
 * once the frame has audio, and OnMtrlClosed disables it again.
 */
#include "lrnmode/TLrnModeDilgBase.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "display/script/WDrawMtrlLrnDilg.h"
#include "export/TExportMp3SingleMtrl.h"
#include "lrnmode/FPlayMtrlDilgBase.h"
#include "material/facade/IMtrlInfo.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"

namespace NmLrnMode {

using NmPlayMtrl::kFrame_Stopped;

TLrnModeDilgBase::TLrnModeDilgBase(int markKey, QWidget* parent) : TLrnModeBase(parent), m_MarkKey(markKey) {}

TLrnModeDilgBase::~TLrnModeDilgBase() = default;

void TLrnModeDilgBase::BuildWidgets() {
  // All three buttons take no focus, so keyboard focus stays with the playing frame set as focus
  // proxy below.
  mDiffIncrease = new QPushButton(tr("Diff+"), this);
  mDiffIncrease->setToolTip(NmApp::CHotkeyTable::ToolTip(tr("Increase the difficult level  "), {21, 22}));
  mDiffIncrease->setFocusPolicy(Qt::NoFocus);
  mDiffDecrease = new QPushButton(tr("Diff-"), this);
  mDiffDecrease->setToolTip(NmApp::CHotkeyTable::ToolTip(tr("Decrease the difficult level  "), {23, 24}));
  mDiffDecrease->setFocusPolicy(Qt::NoFocus);
  mBttnExportMp3 = new QPushButton(tr("ExportMp3"), this);
  mBttnExportMp3->setToolTip(tr("Export to Mp3 file"));
  mBttnExportMp3->setFocusPolicy(Qt::NoFocus);
  // Stays off until OpenMtrl finds the frame's audio opened.
  mBttnExportMp3->setEnabled(false);
  mDrawDilg = new UIDrawMtrl::WDrawMtrlLrnDilg(m_MarkKey, this);
  mDrawDilg->setMinimumSize(500, 360);
  mPlayMtrl = CreatePlayMtrl();
  setFocusProxy(mPlayMtrl);  // the mode's keys are the playing frame's first

  // SetViews returns the top row after its stretch, so these buttons sit at its right end.
  QHBoxLayout* top = SetViews(mDrawDilg, mPlayMtrl, mPlayMtrl);
  top->addWidget(mDiffIncrease);
  top->addWidget(mDiffDecrease);
  top->addWidget(mBttnExportMp3);

  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlLrnDilg::sigSynchSeek, this,
          &TLrnModeDilgBase::mDrawDilg_sigSynchSeek);
  connect(mPlayMtrl, &NmPlayMtrl::FPlayMtrlDilgBase::sigPlayDilgIndx, this,
          &TLrnModeDilgBase::mPlayMtrl_sigPlayDilgIndx);
  connect(mDiffIncrease, &QPushButton::clicked, this, &TLrnModeDilgBase::mDiffIncrease_clicked);
  connect(mDiffDecrease, &QPushButton::clicked, this, &TLrnModeDilgBase::mDiffDecrease_clicked);
  connect(mBttnExportMp3, &QPushButton::clicked, this, &TLrnModeDilgBase::mBttnExportMp3_Click);
}

int TLrnModeDilgBase::GetCurPosMs() {
  if (!MtrlOpen() || !mPlayMtrl) return 0;
  const int d = mPlayMtrl->GetCurDilgIndx();
  const NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  // The midpoint of the current dialogue, e.g. a dialogue from 4000 to 4600 ms gives 4300.
  return (fixed->getDilgBeginMs(d) + fixed->getDilgEndMs(d)) / 2;
}

void TLrnModeDilgBase::OpenMtrl() {
  if (!MtrlOpen() || !mPlayMtrl) return;
  // The view is told of the material before the frame opens it, and it takes the frame's dialogue
  // only after, so the dialogue it marks is the one the frame restored.
  mDrawDilg->OnMtrlOpened();
  mPlayMtrl->dOpenMtrl();
  // States below kFrame_Stopped, such as kFrame_NoAudio, leave export disabled.
  mBttnExportMp3->setEnabled(mPlayMtrl->GetFrameState() >= kFrame_Stopped);
  mDrawDilg->SetCurDilg(mPlayMtrl->GetCurDilgIndx());
}

void TLrnModeDilgBase::OnMtrlClosed() { mBttnExportMp3->setEnabled(false); }

bool TLrnModeDilgBase::ModeKeyPress(QKeyEvent* event) {
  // Each direction answers to two hotkey table entries; the same entries build the buttons' tool
  // tips.
  if (NmApp::CHotkeyTable::IsHotkey(21, event) || NmApp::CHotkeyTable::IsHotkey(22, event)) {
    mDiffIncrease_clicked();
    return true;
  }
  if (NmApp::CHotkeyTable::IsHotkey(23, event) || NmApp::CHotkeyTable::IsHotkey(24, event)) {
    mDiffDecrease_clicked();
    return true;
  }
  return false;
}

void TLrnModeDilgBase::mDrawDilg_sigSynchSeek(int seekSentIndx) {
  // Ignored while the frame has no playable audio; the tests show the seek then plays from that
  // dialogue.
  if (mPlayMtrl->GetFrameState() < kFrame_Stopped) return;
  mPlayMtrl->SeekTo(seekSentIndx, true);
  mDrawDilg->SetCurDilg(seekSentIndx);
}

void TLrnModeDilgBase::mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx) { mDrawDilg->SetCurDilg(a_DilgIndx); }

void TLrnModeDilgBase::mDiffIncrease_clicked() {
  if (!MtrlOpen()) return;
  const int d = mPlayMtrl->GetCurDilgIndx();
  NmMtrlInfo::IMtrlInfoHist* hist = mMtrl->GetHist();
  const int m = hist->GetDilgHist(m_MarkKey, d);
  // Raises by one up to kLevelCount - 1; the top mark stays, and a mark at or above kLevelCount,
  // e.g. 9, is pulled back to kLevelCount - 1. The view is refreshed in every case.
  if (m < NmApp::kLevelCount - 1)
    hist->SetDilgHist(m_MarkKey, d, m + 1);
  else if (m >= NmApp::kLevelCount)
    hist->SetDilgHist(m_MarkKey, d, NmApp::kLevelCount - 1);
  mDrawDilg->RefreshDiff(d);
}

void TLrnModeDilgBase::mDiffDecrease_clicked() {
  if (!MtrlOpen()) return;
  const int d = mPlayMtrl->GetCurDilgIndx();
  NmMtrlInfo::IMtrlInfoHist* hist = mMtrl->GetHist();
  const int m = hist->GetDilgHist(m_MarkKey, d);
  // Zero is the floor; only a change refreshes the view, and a mark above range drops by one only.
  if (m > 0) {
    hist->SetDilgHist(m_MarkKey, d, m - 1);
    mDrawDilg->RefreshDiff(d);
  }
}

void TLrnModeDilgBase::mBttnExportMp3_Click() {
  if (!MtrlOpen() || !mPlayMtrl || !mPlayMtrl->DilgCtrl()) return;
  const NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl = mPlayMtrl->DilgCtrl();
  // Playing is stopped before the modal dialog opens; the options come from the frame's dialogue
  // play settings.
  mPlayMtrl->fCtrlStop();
  NmSoundExportMp3::SExportMp3Open open;
  open.markKey = m_MarkKey;
  open.cmpRltn = ctrl->GetCmpRltn();
  open.cmpNum = ctrl->GetCmpNum();
  open.repeatTimes = ctrl->GetRepeatTimes();
  open.intervalBtwnDilgs = ctrl->GetIntervalBtwnDilgs();
  NmSoundExportMp3::TExportMp3SingleMtrl* dialog =
      NmSoundExportMp3::TExportMp3SingleMtrl::Create(mMtrl, open, this);
  // Create may refuse and return null, and then nothing is shown.
  if (!dialog) return;
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  dialog->exec();
  // The dialog has this mode as parent, so deleting it here frees it now instead of with the mode.
  delete dialog;
}

}  // namespace NmLrnMode
