#pragma once
// Materials made through the creation facade, for the facade's tests.

#include <QString>

namespace NmTestMtrl {

// A text material at dir/name with count dialogues: dialogue i runs from
// 1000 + 1000 i to 1600 + 1000 i ms, its texts are "O<i>" and "T<i>". With
// prgpCount > 0 the paragraphs split the dialogues evenly; the audio is
// 1000 + 1000 count ms long. histExt empty: no history file. Returns the
// material path, or an empty text on failure.
QString MakeTextMtrl(const QString& dir, const QString& name, int count, int prgpCount = 0,
                     const QByteArray& histExt = QByteArray());

// A bitmap material with the times and paragraphs of MakeTextMtrl, no
// pictures (every bitmap number -1) and no history file.
QString MakeBitmapMtrl(const QString& dir, const QString& name, int count, int prgpCount = 0);

}  // namespace NmTestMtrl
