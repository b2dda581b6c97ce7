#pragma once
// Names of exported MP3 files. Threads: any.

#include <QString>

namespace NmSoundExportMp3 {

// The relation's code in file names: "BE", "B", "E", "SE", "S"; empty for
// another value.
QString RltnCode(int cmpRltn);

// folder + base + "_" + code + numberText + ".mp3", base being the audio file's
// name without folder and last extension; while that file exists, the same with
// "_0", "_1", ... before ".mp3". folder ends with a separator.
QString MakeExportFileName(const QString& folder, const QString& audioPath, int cmpRltn,
                           const QString& numberText);

// The default output folder: the "output" folder of the data folder's writable
// part, with a trailing separator.
QString ExportOutputFolder();

}  // namespace NmSoundExportMp3
