#pragma once
// ID3v2 tag of an exported MP3 file: the material's name as the title, the
// dialogues' lines as synchronised lyrics (SYLT, absolute milliseconds) and
// the whole script of the file as unsynchronised lyrics (USLT).
// Threads: any; one file at a time per call.

#include <QString>
#include <vector>

namespace NmSoundExportMp3 {

struct SLyricLine {
  int ms = 0;    // where the dialogue starts in the file
  QString text;  // target line, then the native line on a line of its own
};

// Writes the tag into the MP3 file at path (replacing any tag there); no lyric
// frames when lines is empty. true on success.
bool WriteMp3Lyrics(const QString& path, const QString& title, const std::vector<SLyricLine>& lines);

}  // namespace NmSoundExportMp3
