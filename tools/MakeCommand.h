#pragma once
// "vantrelo-tool make": materials from media and text subtitle files, from a
// media file and a VobSub pair, or from a DVD (ripped into the application's
// "tmp/" folder first), through the same steps as the creation wizards.

#include <QStringList>

namespace NmTool {

// args: the words after "make". Exit status: 0 success, 1 a material failed,
// 2 bad usage.
int RunMake(const QStringList& args);

}  // namespace NmTool
