/*
 * Implements the paragraph modification panel: the scene, in dialogue-choosing mode, beside the
 * paragraph column. The active delimiter mActvDlmt decides which dialogue the layout keeps in
 * sight. A click on a dialogue becomes a proposed position at its middle time, and a click in the
 * column is forwarded as it is; both leave through sigActvPosClicked. ShowActvPos then sets a
 * delimiter as the active one. ReloadView recounts after an edit and resets the active delimiter.
 */
#include "display/script/WDrawMtrlModiPrgp.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "display/script/WDrawLabelModi.h"
#include "display/script/WDrawScriptModi.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/LrnPlayPos.h"

namespace UIDrawMtrl {

WDrawMtrlModiPrgp::WDrawMtrlModiPrgp(QWidget* parent)
    : WDrawMtrlModiBase(parent, new UiDrawLabel::WDrawLabelModiPrgp, true),
      mPrgpColumn(static_cast<UiDrawLabel::WDrawLabelModiPrgp*>(mColumn)) {
  auto* box = new QVBoxLayout(this);
  box->setSpacing(0);
  box->setContentsMargins(0, 0, 0, 0);
  box->addLayout(mRow, 1);
  box->addSpacing(2);
  mScene->SetSceneMode(UiDrawScriptModi::WDrawScriptModi::kMode_SeleDilg);
  mActvDlmt.type = NmGlblDef::NmModiPrgp::PrgpDlmtNone;
  connect(mScene, &UiDrawScriptModi::WDrawScriptModi::sigDilgItemClicked, this,
          &WDrawMtrlModiPrgp::mDrawScene_sigDilgItemClicked);
  connect(mPrgpColumn, &UiDrawLabel::WDrawLabelModiPrgp::sigActvPosChanged, this,
          &WDrawMtrlModiPrgp::sigActvPosClicked);
}

int WDrawMtrlModiPrgp::ActiveDilg() const {
  // An ms of -1 means there is no active position, so Relayout keeps the current first row.
  if (mActvDlmt.ms == -1 || !MtrlOpen()) return -1;
  return NmMtrlInfo::DilgIndexAt(mActvDlmt.ms, *mMtrl->GetFixed());
}

void WDrawMtrlModiPrgp::ReloadView() {
  // The recount comes before Relayout, so the layout works with the new counts.
  Recount();
  Relayout();
  mActvDlmt.type = NmGlblDef::NmModiPrgp::PrgpDlmtNone;
  mPrgpColumn->SetPos(mActvDlmt);
}

void WDrawMtrlModiPrgp::ShowActvPos(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& dlmt) {
  // The dialogue holding the delimiter's time is brought into sight before the column marks it.
  if (MtrlOpen()) EnsureVisible(NmMtrlInfo::DilgIndexAt(dlmt.ms, *mMtrl->GetFixed()));
  mActvDlmt = dlmt;
  mPrgpColumn->SetPos(dlmt);
}

void WDrawMtrlModiPrgp::mDrawScene_sigDilgItemClicked(int aDilgIndx) {
  if (!MtrlOpen()) return;
  NmMtrlInfo::IMtrlInfoFixed* fixed = mMtrl->GetFixed();
  // The middle of the dialogue: for example, 4000 and 6000 ms give 5000, and the paragraph holding
  // that time goes with the position.
  const int t = (fixed->getDilgBeginMs(aDilgIndx) + fixed->getDilgEndMs(aDilgIndx)) / 2;
  NmGlblDef::NmModiPrgp::SActvPrgpDlmt dlmt;
  dlmt.type = NmGlblDef::NmModiPrgp::PrgpDlmtNone;
  dlmt.prgpIndx = NmGlblDef::NmModiPrgp::PrgpDlmtAt(t, *fixed).prgpIndx;
  dlmt.ms = t;
  emit sigActvPosClicked(dlmt);
}

}  // namespace UIDrawMtrl
