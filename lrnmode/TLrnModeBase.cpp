/*
 * Implements the common part of the learning modes. A mode builds its script view and playing
 * frame on first Activate and lays them out below a row of target and native check boxes. SetMtrl
 * and SetSetting only store their values until the views exist; Activate then forwards them once,
 * so the required order holds even when nothing is built yet. Keys go first to the frame, then to
 * the mode, then to the script view.
 */
#include "lrnmode/TLrnModeBase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "display/script/WDrawMtrlLrnBase.h"
#include "material/facade/IMtrlInfo.h"
#include "settings/ISetting.h"

namespace NmLrnMode {

TLrnModeBase::TLrnModeBase(QWidget* parent) : QWidget(parent) {}

TLrnModeBase::~TLrnModeBase() = default;

bool TLrnModeBase::MtrlOpen() const { return mMtrl && mMtrl->IsOpened(); }

// The factory is kept so that a frame set later by SetViews gets it too; a frame that already
// exists gets it now.
void TLrnModeBase::SetFilePlayerFactory(NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory factory) {
  m_Factory = std::move(factory);
  if (mFrame) mFrame->SetFilePlayerFactory(m_Factory);
}

QHBoxLayout* TLrnModeBase::SetViews(UIDrawMtrl::WDrawMtrlLrnBase* draw, NmPlayMtrl::FPlayMtrlBase* frame,
                                    NmPlayMtrl::IPlayMtrlBase* play) {
  mDraw = draw;
  mFrame = frame;
  mPlay = play;
  if (m_Factory) frame->SetFilePlayerFactory(m_Factory);
  mCheckShowOrig = new QCheckBox(tr("Target"), this);
  mCheckShowOrig->setToolTip(tr("Show the target language"));
  // With NoFocus the check boxes never take keyboard focus, so key presses do not toggle them.
  mCheckShowOrig->setFocusPolicy(Qt::NoFocus);
  mCheckShowTran = new QCheckBox(tr("Native"), this);
  mCheckShowTran->setToolTip(tr("Show the native language"));
  mCheckShowTran->setFocusPolicy(Qt::NoFocus);

  auto* top = new QHBoxLayout;
  top->addWidget(mCheckShowOrig);
  top->addWidget(mCheckShowTran);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(draw, 1);
  layout->addWidget(frame);

  connect(mCheckShowOrig, &QCheckBox::clicked, this, &TLrnModeBase::mCheckShowOrig_clicked);
  connect(mCheckShowTran, &QCheckBox::clicked, this, &TLrnModeBase::mCheckShowTran_clicked);
  // The top row is returned so the mode can add its own widgets after the stretch.
  return top;
}

void TLrnModeBase::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mMtrl = mtrl;
  // Before the views exist only the pointer is kept; Activate forwards it.
  if (!mPlay) return;
  mDraw->SetMtrl(mtrl);
  mPlay->SetMtrl(mtrl);
}

void TLrnModeBase::SetSetting(NmSetting::ISetting* setting) {
  mSetting = setting;
  // The mode picks its own draw section through DrawSettingOf. A null setting leaves both null,
  // and the check boxes then do nothing.
  mDrawSetting = setting ? DrawSettingOf(setting) : nullptr;
  if (!mPlay) return;
  mDraw->SetSetting(mDrawSetting);
  mPlay->SetSetting(setting);
}

void TLrnModeBase::Activate() {
  if (!mPlay) {
    // First activation: build the views, then forward the stored material and settings in the
    // order the frame contract asks for.
    BuildWidgets();
    SetMtrl(mMtrl);
    SetSetting(mSetting);
  }
  mPlay->dActivate();
  if (mDrawSetting) {
    mCheckShowOrig->setChecked(mDrawSetting->GetShowTarget());
    mCheckShowTran->setChecked(mDrawSetting->GetShowNative());
  }
  mDraw->ReadSetting();
  // Without an open material, the view and the frame are both put into the closed state before the
  // mode's own closing step.
  if (MtrlOpen()) {
    OpenMtrl();
  } else {
    mDraw->OnMtrlClosed();
    mPlay->dCloseMtrl();
    OnMtrlClosed();
  }
}

void TLrnModeBase::DeActivate() {
  // The material in this mode is closed, which also stops playing, before the frame gives up its
  // player.
  if (MtrlOpen()) CloseMtrl();
  // The frame gives back its player's devices and decoder; Activate takes them again.
  if (mPlay) mPlay->dDeActivate();
}

void TLrnModeBase::CloseMtrl() {
  // Does nothing before a material is set or the views are built. Playing stops before the view
  // and the frame close.
  if (!mMtrl || !mPlay) return;
  mPlay->fCtrlStop();
  mDraw->OnMtrlClosed();
  mPlay->dCloseMtrl();
  OnMtrlClosed();
}

void TLrnModeBase::CtrlStop() {
  if (mPlay) mPlay->fCtrlStop();
}

bool TLrnModeBase::KeyPress(QKeyEvent* event) {
  if (!mPlay) return false;
  // The frame's hotkeys come before the mode's keys, and the script view gets only the keys
  // neither of them handled.
  if (mPlay->KeyPress(event) || ModeKeyPress(event)) return true;
  return mDraw->ProcKeyPress(event);
}

void TLrnModeBase::mCheckShowOrig_clicked() {
  // Without settings a click changes only the box; nothing is stored or redrawn.
  if (!mDrawSetting) return;
  mDrawSetting->SetShowTarget(mCheckShowOrig->isChecked());
  mDraw->ApplySetting();
}

void TLrnModeBase::mCheckShowTran_clicked() {
  if (!mDrawSetting) return;
  mDrawSetting->SetShowNative(mCheckShowTran->isChecked());
  mDraw->ApplySetting();
}

}  // namespace NmLrnMode
