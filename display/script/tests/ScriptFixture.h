#pragma once
// Bitmap materials for the script view's tests and benchmark.

#include <QString>
#include <vector>

namespace NmTestScript {

// A bitmap material at dir/name with count dialogues (times as in
// NmTestMtrl::MakeTextMtrl), each with a 480 x 60 subtitle picture of a few
// word-like blocks in both languages, in prgpCount paragraphs (0: one).
// The target pictures of the dialogues in badOrig are packets that do not
// decode. Returns the material path, or an empty text on failure.
QString MakeBitmapMtrl(const QString& dir, const QString& name, int count, int prgpCount = 0,
                       const std::vector<int>& badOrig = {});

}  // namespace NmTestScript
