#pragma once
// The paragraphing page of the modification mode: the paragraph editor
// above, the button panel and the paragraph script panel below. The active
// paragraph delimiter is kept in step between the editor and the panel.
// Threads: event thread only. Ownership: the page owns its widgets.

#include "material/facade/ActvPrgpDlmt.h"
#include "modify/TModeModiBase.h"

namespace NmPlayMtrlModi::NmChpt {
class FPlayMtrlModiPrgp;
}
namespace UIDrawMtrl {
class WDrawMtrlModiPrgp;
}

namespace NmLrnMode::NmModify {

class TLrnModeModiPrgp : public TModeModiBase {
  Q_OBJECT
 public:
  using SActvPrgpDlmt = NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

  explicit TLrnModeModiPrgp(QWidget* parent = nullptr);

  // The active delimiter's ms; 0 while no material is open.
  int GetCurPosMs() override;

  // Null until the first activation.
  NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp* PlayFrame() const { return mPlayMtrlModiPrgp; }
  UIDrawMtrl::WDrawMtrlModiPrgp* DrawView() const { return mDrawMtrl; }
  const SActvPrgpDlmt& ActvDlmt() const { return m_ActvDlmt; }

 public slots:
  void mDrawMtrl_sigActvPosClicked(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
  void mPlayMtrlModiPrgp_sigActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
  void mPlayMtrlModiPrgp_sigMtrlChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
  void mPlayMtrlModiPrgp_sigDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);

 protected:
  void BuildPage() override;
  void OpenAt(int a_Ms) override;
  void RefreshAt(const int* a_Ms) override;

 private:
  SActvPrgpDlmt DlmtAt(int ms) const;

  NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp* mPlayMtrlModiPrgp = nullptr;
  UIDrawMtrl::WDrawMtrlModiPrgp* mDrawMtrl = nullptr;
  SActvPrgpDlmt m_ActvDlmt;
};

}  // namespace NmLrnMode::NmModify
