#include "lrnmode/TLrnModeDilgBase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/script/WDrawMtrlLrnDilg.h"
#include "export/TExportMp3SingleMtrl.h"
#include "lrnmode/FPlayMtrlDilgBase.h"
#include "material/facade/IMtrlInfo.h"
#include "settings/ISetting.h"
#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"

namespace NmLrnMode {

using NmPlayMtrl::kFrame_Stopped;

TLrnModeDilgBase::TLrnModeDilgBase(int modeIndx, int markKey, QWidget* parent)
    : QWidget(parent), m_ModeIndx(modeIndx), m_MarkKey(markKey) {}

TLrnModeDilgBase::~TLrnModeDilgBase() = default;

bool TLrnModeDilgBase::MtrlOpen() const { return mMtrl && mMtrl->IsOpened(); }

void TLrnModeDilgBase::SetFilePlayerFactory(NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory factory) {
  m_Factory = std::move(factory);
  if (mPlayMtrl) mPlayMtrl->SetFilePlayerFactory(m_Factory);
}

void TLrnModeDilgBase::BuildWidgets() {
  mCheckShowOrig = new QCheckBox(tr("Target"), this);
  mCheckShowOrig->setToolTip(tr("Show the target language"));
  mCheckShowOrig->setFocusPolicy(Qt::NoFocus);
  mCheckShowTran = new QCheckBox(tr("Native"), this);
  mCheckShowTran->setToolTip(tr("Show the native language"));
  mCheckShowTran->setFocusPolicy(Qt::NoFocus);
  mDiffIncrease = new QPushButton(tr("Diff+"), this);
  mDiffIncrease->setToolTip(NmApp::CHotkeyTable::ToolTip(tr("Increase the difficult level  "), {21, 22}));
  mDiffIncrease->setFocusPolicy(Qt::NoFocus);
  mDiffDecrease = new QPushButton(tr("Diff-"), this);
  mDiffDecrease->setToolTip(NmApp::CHotkeyTable::ToolTip(tr("Decrease the difficult level  "), {23, 24}));
  mDiffDecrease->setFocusPolicy(Qt::NoFocus);
  mBttnExportMp3 = new QPushButton(tr("ExportMp3"), this);
  mBttnExportMp3->setToolTip(tr("Export to Mp3 file"));
  mBttnExportMp3->setFocusPolicy(Qt::NoFocus);
  mBttnExportMp3->setEnabled(false);
  mDrawDilg = new UIDrawMtrl::WDrawMtrlLrnDilg(m_MarkKey, this);
  mDrawDilg->setMinimumSize(500, 360);
  mPlayMtrl = CreatePlayMtrl();
  if (m_Factory) mPlayMtrl->SetFilePlayerFactory(m_Factory);

  auto* top = new QHBoxLayout;
  top->addWidget(mCheckShowOrig);
  top->addWidget(mCheckShowTran);
  top->addStretch(1);
  top->addWidget(mDiffIncrease);
  top->addWidget(mDiffDecrease);
  top->addWidget(mBttnExportMp3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(mDrawDilg, 1);
  layout->addWidget(mPlayMtrl);

  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlLrnDilg::sigSynchSeek, this,
          &TLrnModeDilgBase::mDrawDilg_sigSynchSeek);
  connect(mPlayMtrl, &NmPlayMtrl::FPlayMtrlDilgBase::sigPlayDilgIndx, this,
          &TLrnModeDilgBase::mPlayMtrl_sigPlayDilgIndx);
  connect(mDiffIncrease, &QPushButton::clicked, this, &TLrnModeDilgBase::mDiffIncrease_clicked);
  connect(mDiffDecrease, &QPushButton::clicked, this, &TLrnModeDilgBase::mDiffDecrease_clicked);
  connect(mCheckShowOrig, &QCheckBox::clicked, this, &TLrnModeDilgBase::mCheckShowOrig_clicked);
  connect(mCheckShowTran, &QCheckBox::clicked, this, &TLrnModeDilgBase::mCheckShowTran_clicked);
  connect(mBttnExportMp3, &QPushButton::clicked, this, &TLrnModeDilgBase::mBttnExportMp3_Click);
}

void TLrnModeDilgBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mMtrl = mtrl;
  if (!mPlayMtrl) return;
  mDrawDilg->SetMtrl(mtrl);
  mPlayMtrl->SetMtrl(mtrl);
}

void TLrnModeDilgBase::SetSetting(NmSetting::ISetting* setting) {
  mSetting = setting;
  mDrawSetting = nullptr;
  if (setting)
    mDrawSetting =
        m_ModeIndx == 1 ? setting->GetListen()->GetDrawDilg() : setting->GetImitate()->GetDrawDilg();
  if (!mPlayMtrl) return;
  mDrawDilg->SetSetting(mDrawSetting);
  mPlayMtrl->SetSetting(setting);
}

int TLrnModeDilgBase::GetCurPosMs() {
  if (!MtrlOpen() || !mPlayMtrl) return 0;
  const int d = mPlayMtrl->GetCurDilgIndx();
  const NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  return (fixed->getDilgBeginMs(d) + fixed->getDilgEndMs(d)) / 2;
}

void TLrnModeDilgBase::Activate() {
  if (!mPlayMtrl) {
    BuildWidgets();
    SetMtrl(mMtrl);
    SetSetting(mSetting);
  }
  mPlayMtrl->dActivate();
  if (mDrawSetting) {
    mCheckShowOrig->setChecked(mDrawSetting->GetShowTarget());
    mCheckShowTran->setChecked(mDrawSetting->GetShowNative());
  }
  mDrawDilg->ReadSetting();
  if (MtrlOpen()) {
    OpenMtrl();
  } else {
    mDrawDilg->OnMtrlClosed();
    mPlayMtrl->dCloseMtrl();
    mBttnExportMp3->setEnabled(false);
  }
}

void TLrnModeDilgBase::DeActivate() {
  if (MtrlOpen()) CloseMtrl();
}

void TLrnModeDilgBase::OpenMtrl() {
  if (!MtrlOpen() || !mPlayMtrl) return;
  mDrawDilg->OnMtrlOpened();
  mPlayMtrl->dOpenMtrl();
  mBttnExportMp3->setEnabled(mPlayMtrl->GetFrameState() >= kFrame_Stopped);
  mDrawDilg->SetCurDilg(mPlayMtrl->GetCurDilgIndx());
}

void TLrnModeDilgBase::CloseMtrl() {
  if (!mMtrl || !mPlayMtrl) return;
  mPlayMtrl->fCtrlStop();
  mDrawDilg->OnMtrlClosed();
  mPlayMtrl->dCloseMtrl();
  mBttnExportMp3->setEnabled(false);
}

void TLrnModeDilgBase::CtrlStop() {
  if (mPlayMtrl) mPlayMtrl->fCtrlStop();
}

bool TLrnModeDilgBase::KeyPress(QKeyEvent* event) {
  if (!mPlayMtrl) return false;
  if (mPlayMtrl->KeyPress(event)) return true;
  if (NmApp::CHotkeyTable::IsHotkey(21, event) || NmApp::CHotkeyTable::IsHotkey(22, event)) {
    mDiffIncrease_clicked();
    return true;
  }
  if (NmApp::CHotkeyTable::IsHotkey(23, event) || NmApp::CHotkeyTable::IsHotkey(24, event)) {
    mDiffDecrease_clicked();
    return true;
  }
  return mDrawDilg->ProcKeyPress(event);
}

void TLrnModeDilgBase::mDrawDilg_sigSynchSeek(int seekSentIndx) {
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
  if (m > 0) {
    hist->SetDilgHist(m_MarkKey, d, m - 1);
    mDrawDilg->RefreshDiff(d);
  }
}

void TLrnModeDilgBase::mCheckShowOrig_clicked() {
  if (!mDrawSetting) return;
  mDrawSetting->SetShowTarget(mCheckShowOrig->isChecked());
  mDrawDilg->ApplySetting();
}

void TLrnModeDilgBase::mCheckShowTran_clicked() {
  if (!mDrawSetting) return;
  mDrawSetting->SetShowNative(mCheckShowTran->isChecked());
  mDrawDilg->ApplySetting();
}

void TLrnModeDilgBase::mBttnExportMp3_Click() {
  if (!MtrlOpen() || !mSetting) return;
  mPlayMtrl->fCtrlStop();
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl =
      m_ModeIndx == 1 ? mSetting->GetListen()->GetPlayCtrl() : mSetting->GetImitate()->GetPlayCtrl();
  NmSoundExportMp3::SExportMp3Open open;
  open.markKey = m_MarkKey;
  open.cmpRltn = ctrl->GetCmpRltn();
  open.cmpNum = ctrl->GetCmpNum();
  open.repeatTimes = ctrl->GetRepeatTimes();
  open.intervalBtwnDilgs = ctrl->GetIntervalBtwnDilgs();
  NmSoundExportMp3::TExportMp3SingleMtrl* dialog =
      NmSoundExportMp3::TExportMp3SingleMtrl::Create(mMtrl, open, this);
  if (!dialog) return;
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  dialog->exec();
  delete dialog;
}

}  // namespace NmLrnMode
