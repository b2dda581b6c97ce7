/*
 * Wires the dialogue timing editor frame and the dialogue script panel so that both show the same
 * active position, m_ActvPos. BuildPage creates both views on first activation and hands them to
 * TModeModiBase::SetViews. The base then calls OpenAt when material opens and RefreshAt after
 * undo, redo or reload. Panel clicks seek the editor, and editor position or content changes
 * update the panel. Every edit from either side calls MarkChanged, which enables the base's Undo,
 * Reload and Save buttons.
 */
#include "modify/TLrnModeModiDilg.h"

#include "display/script/WDrawMtrlModify.h"
#include "material/facade/IMtrlInfo.h"
#include "modify/FPlayMtrlModiDilg.h"

namespace NmLrnMode::NmModify {

using namespace NmGlblDef::NmModiDilg;

TLrnModeModiDilg::TLrnModeModiDilg(QWidget* parent) : TModeModiBase(parent) {}

void TLrnModeModiDilg::BuildPage() {
  mPlayMtrlModiDilg = new NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg(this);
  if (m_Factory) mPlayMtrlModiDilg->SetFilePlayerFactory(m_Factory);
  mDrawDilg = new UIDrawMtrl::WDrawMtrlModify(this);
  SetViews(mPlayMtrlModiDilg, mPlayMtrlModiDilg, mDrawDilg, mDrawDilg);

  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlModify::sigSynchSeek, this,
          &TLrnModeModiDilg::mDrawDilg_sigSynchSeek);
  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlModify::sigDilgItemClicked, this,
          &TLrnModeModiDilg::mDrawDilg_sigDilgItemClicked);
  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlModify::sigDilgCountChanged, this,
          &TLrnModeModiDilg::mDrawDilg_sigDilgCountChanged);
  connect(mDrawDilg, &UIDrawMtrl::WDrawMtrlModify::sigDilgTxtChanged, this,
          &TLrnModeModiDilg::mDrawDilg_sigDilgTxtChanged);
  using F = NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg;
  connect(mPlayMtrlModiDilg, &F::sigActvDilgPosChanged, this,
          &TLrnModeModiDilg::mPlayMtrlModiDilg_sigActvDilgPosChanged);
  connect(mPlayMtrlModiDilg, &F::sigMtrlChangedModiDilg, this,
          &TLrnModeModiDilg::mPlayMtrlModiDilg_sigMtrlChanged);
  connect(mPlayMtrlModiDilg, &F::sigTimeChanged, this, &TLrnModeModiDilg::mPlayMtrlModiDilg_sigTimeChanged);
}

int TLrnModeModiDilg::GetCurPosMs() {
  if (!MtrlOpen()) return 0;
  // An existing dialogue with an in-range index gives its begin time. Any other position falls
  // back to the middle of the range: beginMs 1000 and endMs 3000 give 2000.
  if (m_ActvPos.type == ModiDilgExist && m_ActvPos.dilgIndx >= 0 &&
      m_ActvPos.dilgIndx < mFixed->GetDilgCount())
    return mFixed->getDilgBeginMs(m_ActvPos.dilgIndx);
  return (m_ActvPos.beginMs + m_ActvPos.endMs) / 2;
}

void TLrnModeModiDilg::OpenAt(int a_Ms) {
  // The position is found before the frame opens, so the seek and the panel both start at the
  // dialogue around a_Ms.
  m_ActvPos = ActvModiDilgPosAt(a_Ms, *mFixed);
  mPlayMtrlModiDilg->iOpenMtrl();
  mPlayMtrlModiDilg->aSeekToActvDilgPos(m_ActvPos, false);
  mPlayMtrlModiDilg->SetCurDilgIndx(m_ActvPos.dilgIndx);
  mDrawDilg->OnMtrlOpened();
  mDrawDilg->ShowActvPos(m_ActvPos);
}

void TLrnModeModiDilg::RefreshAt(const int* a_Ms) {
  // A null pointer (reload) or -1 (no place reported by undo or redo) falls back to the middle of
  // the old active range, which is then looked up again in the changed material.
  const int ms = (a_Ms && *a_Ms != -1) ? *a_Ms : (m_ActvPos.beginMs + m_ActvPos.endMs) / 2;
  m_ActvPos = ActvModiDilgPosAt(ms, *mFixed);
  mPlayMtrlModiDilg->ReloadAt(m_ActvPos);
  mDrawDilg->ReloadView();
  mDrawDilg->ShowActvPos(m_ActvPos);
}

void TLrnModeModiDilg::mDrawDilg_sigSynchSeek(int seekSentIndx) {
  // Clicks that arrive before the page opens or after the material closes are dropped.
  if (!IsOpened() || !MtrlOpen()) return;
  m_ActvPos = ActvModiDilgPosOfDilg(seekSentIndx, *mFixed);
  mPlayMtrlModiDilg->aSeekToActvDilgPos(m_ActvPos, true);
  mDrawDilg->ShowActvPos(m_ActvPos);
}

void TLrnModeModiDilg::mDrawDilg_sigDilgItemClicked(int aDilgIndx) {
  if (!IsOpened() || !MtrlOpen()) return;
  const SActvModiDilgPos pos = ActvModiDilgPosOfDilg(aDilgIndx, *mFixed);
  // A click that yields the already active position does nothing, so the player is not sought
  // again.
  if (pos.type == m_ActvPos.type && pos.dilgIndx == m_ActvPos.dilgIndx && pos.beginMs == m_ActvPos.beginMs &&
      pos.endMs == m_ActvPos.endMs)
    return;
  m_ActvPos = pos;
  mPlayMtrlModiDilg->aSeekToActvDilgPos(m_ActvPos, false);
  mDrawDilg->ShowActvPos(m_ActvPos);
}

void TLrnModeModiDilg::mDrawDilg_sigDilgCountChanged(SActvModiDilgPos a_ActvPos) {
  m_ActvPos = a_ActvPos;
  // The editor reloads at the position the panel reports after it added or removed dialogues.
  mPlayMtrlModiDilg->ReloadAt(m_ActvPos);
  MarkChanged();
}

void TLrnModeModiDilg::mDrawDilg_sigDilgTxtChanged(int aDilgIndx) {
  (void)aDilgIndx;
  MarkChanged();
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigActvDilgPosChanged(SActvModiDilgPos a_ActvDilgPos) {
  m_ActvPos = a_ActvDilgPos;
  mDrawDilg->ShowActvPos(m_ActvPos);
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigMtrlChanged(SActvModiDilgPos a_ActvPos) {
  // The panel is rebuilt before the new position is shown on it.
  mDrawDilg->ReloadView();
  m_ActvPos = a_ActvPos;
  mDrawDilg->ShowActvPos(m_ActvPos);
  MarkChanged();
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigTimeChanged(int a_RangeFrom, int a_RangeTo) {
  MarkChanged();
  // Only the given range of dialogue times is redrawn.
  mDrawDilg->RefreshDilgTimes(a_RangeFrom, a_RangeTo);
}

}  // namespace NmLrnMode::NmModify
