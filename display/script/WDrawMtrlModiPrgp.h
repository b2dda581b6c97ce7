#pragma once
// The script panel of the paragraphing page: the modification scene, always
// selecting dialogues, with the paragraph column. A click on a dialogue or in
// the column chooses an existing paragraph delimiter or a place for a new one
// and is reported to the page; the active delimiter is marked.

#include "display/script/WDrawMtrlModiBase.h"
#include "material/facade/ActvPrgpDlmt.h"

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelModiPrgp;
}

class WDrawMtrlModiPrgp : public WDrawMtrlModiBase {
  Q_OBJECT
 public:
  explicit WDrawMtrlModiPrgp(QWidget* parent = nullptr);

  void ReloadView() override;
  void ShowActvPos(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& dlmt);

  const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& ActvDlmt() const { return mActvDlmt; }
  UiDrawLabel::WDrawLabelModiPrgp* PrgpColumn() const { return mPrgpColumn; }

 signals:
  void sigActvPosClicked(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

 public slots:
  void mDrawScene_sigDilgItemClicked(int aDilgIndx);

 protected:
  int ActiveDilg() const override;

 private:
  UiDrawLabel::WDrawLabelModiPrgp* mPrgpColumn;
  NmGlblDef::NmModiPrgp::SActvPrgpDlmt mActvDlmt;
};

}  // namespace UIDrawMtrl
