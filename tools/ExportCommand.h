#pragma once
// "vantrelo-tool export": the dialogues of a material in a learning scope as
// one MP3 file, through the same exporter as the export dialog.

#include <QStringList>

namespace NmTool {

// args: the words after "export". Exit status: 0 success, 1 failure (the
// exporter's texts on standard error), 2 bad usage.
int RunExport(const QStringList& args);

}  // namespace NmTool
