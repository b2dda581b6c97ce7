/*
 * Builds text dialogue items. The base sets the font, the wrap width and the line with a leading
 * blank. The time variant swaps between black and the highlight colour. The dialogue variant
 * recolours from the dialogue's difficulty mark, at construction and on each refresh.
 */
#include "display/script/WDilgTextItem.h"

#include <QCursor>
#include <QFont>

#include "display/script/DilgColor.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn {

WDilgTextItemBase::WDilgTextItemBase(const SDilgItemSrc& src) : WDilgItemBase(src) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSize(14);
  setFont(font);
  // Wrapping follows the column width given in the source.
  setTextWidth(src.width);
  NmMtrlInfo::IMtrlInfoFixed* fixed = src.mtrl->GetFixed();
  // As with pictures, language 1 reads the target line and any other value the native line.
  const QString line = src.lang == 1 ? fixed->getDilgOrigTxt(src.index) : fixed->getDilgTranTxt(src.index);
  setPlainText(QLatin1Char(' ') + line);
  setDefaultTextColor(Qt::black);
  setCursor(Qt::PointingHandCursor);
}

void WDilgTextItemTime::SetHighlighted(bool on) {
  // No change check is needed here: setting the colour is cheap and needs no new rendering.
  setDefaultTextColor(on ? HighlightColor() : QColor(Qt::black));
}

// The difficulty colour is applied at once, replacing the black the base set.
WDilgTextItemDilg::WDilgTextItemDilg(const SDilgItemSrc& src) : WDilgTextItemBase(src) { RefreshDiffColor(); }

void WDilgTextItemDilg::RefreshDiffColor() {
  setDefaultTextColor(DiffColor(mSrc.mtrl, mSrc.diffKind, mSrc.index));
}

}  // namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn
