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

// The same pictures as packets whose contrast is 0x0FF0 (entries 0 and 3
// transparent, as DVD authoring tools write them), the body of every word
// with holes of entry 3, or of the background entry 0 when holesAsBackground
// is set: both materials should show the same pictures.
QString MakeHoledBitmapMtrl(const QString& dir, const QString& name, int count, bool holesAsBackground);

}  // namespace NmTestScript
