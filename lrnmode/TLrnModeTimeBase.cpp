/*
 * Builds the time view and the time frame and keeps the view on the frame's millisecond position.
 * Each position, reported, restored on opening or reached by a click in the view, is turned into a
 * view position by the material's fixed part.
 */
#include "lrnmode/TLrnModeTimeBase.h"

#include "display/script/WDrawMtrlLrnTime.h"
#include "lrnmode/FPlayMtrlTimeBase.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"
#include "settings/ISetting.h"

namespace NmLrnMode {

using NmPlayMtrl::kFrame_Stopped;

TLrnModeTimeBase::TLrnModeTimeBase(QWidget* parent) : TLrnModeBase(parent) {}

TLrnModeTimeBase::~TLrnModeTimeBase() = default;

void TLrnModeTimeBase::BuildWidgets() {
  mDrawDilg = new UIDrawMtrl::WDrawMtrlLrnTime(this);
  mDrawDilg->setMinimumSize(500, 360);
  mPlayMtrl = CreatePlayMtrl();
  // The top row returned by SetViews is unused, because this mode adds no buttons of its own.
  SetViews(mDrawDilg, mPlayMtrl, mPlayMtrl);

  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlLrnTime::sigSynchSeek, this,
          &TLrnModeTimeBase::mDrawDilg_sigSynchSeek);
  connect(mPlayMtrl, &NmPlayMtrl::FPlayMtrlTimeBase::sigPlayPosMs, this,
          &TLrnModeTimeBase::mPlayMtrl_sigPlayPosMs);
}

NmSetting::ISettingDrawDilg* TLrnModeTimeBase::DrawSettingOf(NmSetting::ISetting* setting) const {
  // Every time-based mode draws with the extensive-listening display settings.
  return setting->GetExtn()->GetDrawDilg();
}

// Gives 0 while no material is open or before the first activation.
int TLrnModeTimeBase::GetCurPosMs() { return MtrlOpen() && mPlayMtrl ? mPlayMtrl->GetCurPosMs() : 0; }

void TLrnModeTimeBase::OpenMtrl() {
  if (!MtrlOpen() || !mPlayMtrl) return;
  mDrawDilg->OnMtrlOpened();
  mPlayMtrl->dOpenMtrl();
  // Shows the position the frame restored on opening, not always the beginning.
  ShowPos(mPlayMtrl->GetCurPosMs());
}

void TLrnModeTimeBase::ShowPos(int ms) {
  // LocatePlayPos turns a millisecond time into the view's position type, index and offset; it
  // needs an open material.
  const NmMtrlInfo::SLrnPlayPos pos = NmMtrlInfo::LocatePlayPos(ms, *mMtrl->GetFixed());
  mDrawDilg->SetCurPos(pos.type, pos.index, pos.ms);
}

void TLrnModeTimeBase::mDrawDilg_sigSynchSeek(int seekSentIndx) {
  if (mPlayMtrl->GetFrameState() < kFrame_Stopped) return;
  const NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  // Seeks to the dialogue's start, e.g. dialogue 3 starting at 6000 ms gives SeekToMs(6000, true),
  // and marks the view from the dialogue itself instead of waiting for a position report.
  mPlayMtrl->SeekToMs(fixed->getDilgBeginMs(seekSentIndx), true);
  const NmMtrlInfo::SLrnPlayPos pos = NmMtrlInfo::PlayPosOfDilg(seekSentIndx, *fixed);
  mDrawDilg->SetCurPos(pos.type, pos.index, pos.ms);
}

void TLrnModeTimeBase::mPlayMtrl_sigPlayPosMs(int a_PosMs) {
  // Reports that come while no material is open are dropped, since ShowPos reads the material.
  if (MtrlOpen()) ShowPos(a_PosMs);
}

}  // namespace NmLrnMode
