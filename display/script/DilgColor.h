#pragma once
// Colours of dialogue lines: black, blue when highlighted, or the colour of
// the dialogue's difficulty mark.

#include <QColor>

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace UIDrawMtrl {

// The colour of dialogue i's mark of type diffKind; black for diffKind 0.
QColor DiffColor(NmMtrlInfo::IMtrlInfo* mtrl, int diffKind, int i);

// The highlighted line colour of the time variant.
inline QColor HighlightColor() { return QColor(Qt::blue); }

}  // namespace UIDrawMtrl
