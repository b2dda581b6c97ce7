#include "lrnmode/TLrnModeTimeBase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "display/script/WDrawMtrlLrnTime.h"
#include "lrnmode/FPlayMtrlTimeBase.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"
#include "settings/ISetting.h"

namespace NmLrnMode {

using NmPlayMtrl::kFrame_Stopped;

TLrnModeTimeBase::TLrnModeTimeBase(QWidget* parent) : QWidget(parent) {}

TLrnModeTimeBase::~TLrnModeTimeBase() = default;

bool TLrnModeTimeBase::MtrlOpen() const { return mMtrl && mMtrl->IsOpened(); }

void TLrnModeTimeBase::SetFilePlayerFactory(NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory factory) {
  m_Factory = std::move(factory);
  if (mPlayMtrl) mPlayMtrl->SetFilePlayerFactory(m_Factory);
}

void TLrnModeTimeBase::BuildWidgets() {
  mCheckShowOrig = new QCheckBox(tr("Target"), this);
  mCheckShowOrig->setToolTip(tr("Show the target language"));
  mCheckShowOrig->setFocusPolicy(Qt::NoFocus);
  mCheckShowTran = new QCheckBox(tr("Native"), this);
  mCheckShowTran->setToolTip(tr("Show the native language"));
  mCheckShowTran->setFocusPolicy(Qt::NoFocus);
  mDrawDilg = new UIDrawMtrl::WDrawMtrlLrnTime(this);
  mDrawDilg->setMinimumSize(500, 360);
  mPlayMtrl = CreatePlayMtrl();
  if (m_Factory) mPlayMtrl->SetFilePlayerFactory(m_Factory);

  auto* top = new QHBoxLayout;
  top->addWidget(mCheckShowOrig);
  top->addWidget(mCheckShowTran);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(mDrawDilg, 1);
  layout->addWidget(mPlayMtrl);

  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlLrnTime::sigSynchSeek, this,
          &TLrnModeTimeBase::mDrawDilg_sigSynchSeek);
  connect(mPlayMtrl, &NmPlayMtrl::FPlayMtrlTimeBase::sigPlayPosMs, this,
          &TLrnModeTimeBase::mPlayMtrl_sigPlayPosMs);
  connect(mCheckShowOrig, &QCheckBox::clicked, this, &TLrnModeTimeBase::mCheckShowOrig_clicked);
  connect(mCheckShowTran, &QCheckBox::clicked, this, &TLrnModeTimeBase::mCheckShowTran_clicked);
}

void TLrnModeTimeBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mMtrl = mtrl;
  if (!mPlayMtrl) return;
  mDrawDilg->SetMtrl(mtrl);
  mPlayMtrl->SetMtrl(mtrl);
}

void TLrnModeTimeBase::SetSetting(NmSetting::ISetting* setting) {
  mSetting = setting;
  mDrawSetting = setting ? setting->GetExtn()->GetDrawDilg() : nullptr;
  if (!mPlayMtrl) return;
  mDrawDilg->SetSetting(mDrawSetting);
  mPlayMtrl->SetSetting(setting);
}

int TLrnModeTimeBase::GetCurPosMs() { return MtrlOpen() && mPlayMtrl ? mPlayMtrl->GetCurPosMs() : 0; }

void TLrnModeTimeBase::Activate() {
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
  }
}

void TLrnModeTimeBase::DeActivate() {
  if (MtrlOpen()) CloseMtrl();
}

void TLrnModeTimeBase::OpenMtrl() {
  if (!MtrlOpen() || !mPlayMtrl) return;
  mDrawDilg->OnMtrlOpened();
  mPlayMtrl->dOpenMtrl();
  ShowPos(mPlayMtrl->GetCurPosMs());
}

void TLrnModeTimeBase::CloseMtrl() {
  if (!mMtrl || !mPlayMtrl) return;
  mPlayMtrl->fCtrlStop();
  mDrawDilg->OnMtrlClosed();
  mPlayMtrl->dCloseMtrl();
}

void TLrnModeTimeBase::CtrlStop() {
  if (mPlayMtrl) mPlayMtrl->fCtrlStop();
}

bool TLrnModeTimeBase::KeyPress(QKeyEvent* event) {
  if (!mPlayMtrl) return false;
  if (mPlayMtrl->KeyPress(event)) return true;
  return mDrawDilg->ProcKeyPress(event);
}

void TLrnModeTimeBase::ShowPos(int ms) {
  const NmMtrlInfo::SLrnPlayPos pos = NmMtrlInfo::LocatePlayPos(ms, *mMtrl->GetFixed());
  mDrawDilg->SetCurPos(pos.type, pos.index, pos.ms);
}

void TLrnModeTimeBase::mDrawDilg_sigSynchSeek(int seekSentIndx) {
  if (mPlayMtrl->GetFrameState() < kFrame_Stopped) return;
  const NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  mPlayMtrl->SeekToMs(fixed->getDilgBeginMs(seekSentIndx), true);
  const NmMtrlInfo::SLrnPlayPos pos = NmMtrlInfo::PlayPosOfDilg(seekSentIndx, *fixed);
  mDrawDilg->SetCurPos(pos.type, pos.index, pos.ms);
}

void TLrnModeTimeBase::mPlayMtrl_sigPlayPosMs(int a_PosMs) {
  if (MtrlOpen()) ShowPos(a_PosMs);
}

void TLrnModeTimeBase::mCheckShowOrig_clicked() {
  if (!mDrawSetting) return;
  mDrawSetting->SetShowTarget(mCheckShowOrig->isChecked());
  mDrawDilg->ApplySetting();
}

void TLrnModeTimeBase::mCheckShowTran_clicked() {
  if (!mDrawSetting) return;
  mDrawSetting->SetShowNative(mCheckShowTran->isChecked());
  mDrawDilg->ApplySetting();
}

}  // namespace NmLrnMode
