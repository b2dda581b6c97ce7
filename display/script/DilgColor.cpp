/*
 * Maps a dialogue's difficulty mark to its level colour; without a mark type or a material the
 * line stays black.
 */
#include "display/script/DilgColor.h"

#include "material/facade/IMtrlInfo.h"
#include "uibase/LevelColors.h"

namespace UIDrawMtrl {

QColor DiffColor(NmMtrlInfo::IMtrlInfo* mtrl, int diffKind, int i) {
  if (diffKind == 0 || !mtrl) return QColor(Qt::black);
  return NmApp::GetLevelColor(mtrl->GetHist()->GetDilgHist(diffKind, i));
}

}  // namespace UIDrawMtrl
