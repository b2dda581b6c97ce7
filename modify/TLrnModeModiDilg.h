#pragma once
// The dialogue page of the modification mode: the dialogue timing editor
// above, the button panel and the dialogue script panel (the modification
// scene) below. The active position (a dialogue, a marked range or a time)
// is kept in step between the editor and the panel.
// Threads: event thread only. Ownership: the page owns its widgets.

#include "material/facade/ActvModiDilgPos.h"
#include "modify/TModeModiBase.h"

namespace NmPlayMtrlModi::NmDilg {
class FPlayMtrlModiDilg;
}
namespace UIDrawMtrl {
class WDrawMtrlModify;
}

namespace NmLrnMode::NmModify {

class TLrnModeModiDilg : public TModeModiBase {
  Q_OBJECT
 public:
  using SActvModiDilgPos = NmGlblDef::NmModiDilg::SActvModiDilgPos;

  explicit TLrnModeModiDilg(QWidget* parent = nullptr);

  // The active dialogue's begin, else the middle of the active range; 0
  // while no material is open.
  int GetCurPosMs() override;

  // Null until the first activation.
  NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg* PlayFrame() const { return mPlayMtrlModiDilg; }
  UIDrawMtrl::WDrawMtrlModify* DrawView() const { return mDrawDilg; }
  const SActvModiDilgPos& ActvPos() const { return m_ActvPos; }

 public slots:
  void mDrawDilg_sigSynchSeek(int seekSentIndx);
  void mDrawDilg_sigDilgItemClicked(int aDilgIndx);
  void mDrawDilg_sigDilgCountChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
  void mDrawDilg_sigDilgTxtChanged(int aDilgIndx);
  void mPlayMtrlModiDilg_sigActvDilgPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);
  void mPlayMtrlModiDilg_sigMtrlChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
  void mPlayMtrlModiDilg_sigTimeChanged(int a_RangeFrom, int a_RangeTo);

 protected:
  void BuildPage() override;
  void OpenAt(int a_Ms) override;
  void RefreshAt(const int* a_Ms) override;

 private:
  NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg* mPlayMtrlModiDilg = nullptr;
  UIDrawMtrl::WDrawMtrlModify* mDrawDilg = nullptr;
  SActvModiDilgPos m_ActvPos;
};

}  // namespace NmLrnMode::NmModify
