/*
 * Keeps the paragraph editor frame and the paragraph script panel on one active delimiter,
 * m_ActvDlmt. BuildPage creates both views and hands them to TModeModiBase::SetViews. The base
 * opens the material through OpenAt and refreshes it through RefreshAt. Panel clicks seek the
 * editor, and editor changes redraw the panel and call MarkChanged for edits.
 */
#include "modify/TLrnModeModiPrgp.h"

#include "display/script/WDrawMtrlModiPrgp.h"
#include "material/facade/IMtrlInfo.h"
#include "modify/FPlayMtrlModiPrgp.h"

namespace NmLrnMode::NmModify {

using namespace NmGlblDef::NmModiPrgp;

TLrnModeModiPrgp::TLrnModeModiPrgp(QWidget* parent) : TModeModiBase(parent) {}

void TLrnModeModiPrgp::BuildPage() {
  mPlayMtrlModiPrgp = new NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp(this);
  if (m_Factory) mPlayMtrlModiPrgp->SetFilePlayerFactory(m_Factory);
  mDrawMtrl = new UIDrawMtrl::WDrawMtrlModiPrgp(this);
  SetViews(mPlayMtrlModiPrgp, mPlayMtrlModiPrgp, mDrawMtrl, mDrawMtrl);

  connect(mDrawMtrl, &UIDrawMtrl::WDrawMtrlModiPrgp::sigActvPosClicked, this,
          &TLrnModeModiPrgp::mDrawMtrl_sigActvPosClicked);
  using F = NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp;
  connect(mPlayMtrlModiPrgp, &F::sigActiveDlmtChanged, this,
          &TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigActiveDlmtChanged);
  connect(mPlayMtrlModiPrgp, &F::sigMtrlChangedModiPrgp, this,
          &TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigMtrlChanged);
  connect(mPlayMtrlModiPrgp, &F::sigDlmtTimeChanged, this,
          &TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigDlmtTimeChanged);
}

int TLrnModeModiPrgp::GetCurPosMs() { return MtrlOpen() ? m_ActvDlmt.ms : 0; }

// PrgpDlmtAt may report a new delimiter; that kind is turned into None, so opening or refreshing
// lands on an existing delimiter or none. Other kinds pass through unchanged.
TLrnModeModiPrgp::SActvPrgpDlmt TLrnModeModiPrgp::DlmtAt(int ms) const {
  SActvPrgpDlmt d = PrgpDlmtAt(ms, *mFixed);
  if (d.type == PrgpDlmtNew) d.type = PrgpDlmtNone;
  return d;
}

void TLrnModeModiPrgp::OpenAt(int a_Ms) {
  m_ActvDlmt = DlmtAt(a_Ms);
  mPlayMtrlModiPrgp->iOpenMtrl();
  mPlayMtrlModiPrgp->aSeekToActvPos(m_ActvDlmt);
  mDrawMtrl->OnMtrlOpened();
  mDrawMtrl->ShowActvPos(m_ActvDlmt);
}

void TLrnModeModiPrgp::RefreshAt(const int* a_Ms) {
  // A null pointer or -1 falls back to the active delimiter's own time, so a reload stays near the
  // same place.
  const int ms = (a_Ms && *a_Ms != -1) ? *a_Ms : m_ActvDlmt.ms;
  m_ActvDlmt = DlmtAt(ms);
  mPlayMtrlModiPrgp->ReloadAt(m_ActvDlmt);
  mDrawMtrl->ReloadView();
  mDrawMtrl->ShowActvPos(m_ActvDlmt);
}

void TLrnModeModiPrgp::mDrawMtrl_sigActvPosClicked(SActvPrgpDlmt a_PrgpDlmt) {
  m_ActvDlmt = a_PrgpDlmt;
  mPlayMtrlModiPrgp->aSeekToActvPos(m_ActvDlmt);
  mDrawMtrl->ShowActvPos(m_ActvDlmt);
}

void TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigActiveDlmtChanged(SActvPrgpDlmt a_PrgpSelPos) {
  m_ActvDlmt = a_PrgpSelPos;
  mDrawMtrl->ShowActvPos(m_ActvDlmt);
}

void TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigMtrlChanged(SActvPrgpDlmt a_PrgpDlmt) {
  // The panel is rebuilt before the new delimiter is shown on it.
  mDrawMtrl->ReloadView();
  m_ActvDlmt = a_PrgpDlmt;
  mDrawMtrl->ShowActvPos(m_ActvDlmt);
  MarkChanged();
}

void TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigDlmtTimeChanged(SActvPrgpDlmt a_DlmtPos) {
  m_ActvDlmt = a_DlmtPos;
  mDrawMtrl->ReloadView();
  mDrawMtrl->ShowActvPos(m_ActvDlmt);
  // Only moving an existing delimiter counts as an edit; other kinds redraw without marking the
  // material changed.
  if (a_DlmtPos.type == PrgpDlmtExist) MarkChanged();
}

}  // namespace NmLrnMode::NmModify
