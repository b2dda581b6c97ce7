#pragma once
// What the subtitle converters do with a file that is named exactly like the
// material path without suffix: it would hide the material's own files from
// the learner's view of the folder, so it is kept aside as path + ".old"
// (replacing an older ".old").
// Threads: event thread only.

#include <QString>

namespace NmMtrlMake {

void BackupPlainFile(const QString& mtrlPath);

}  // namespace NmMtrlMake
