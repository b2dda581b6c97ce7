#pragma once
// "vantrelo-tool make": materials from media and text subtitle files through
// the same conversion steps as the creation wizards.

#include <QStringList>

namespace NmTool {

// args: the words after "make". Exit status: 0 success, 1 a material failed,
// 2 bad usage.
int RunMake(const QStringList& args);

}  // namespace NmTool
