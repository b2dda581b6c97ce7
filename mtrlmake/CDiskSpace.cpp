/*
 * Gives the free megabytes of the volume under an absolute path, walking up from a missing path to
 * its nearest existing ancestor; a non-empty function set through SetFreeMbOverride answers
 * instead of measuring.
 */
#include "mtrlmake/CDiskSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace NmMtrlMake {
namespace NmCommon {

namespace {
std::function<long long(const QString&)> gOverride;
}

long long CDiskSpace::FreeMb(const QString& path) {
  if (path.isEmpty() || QDir::isRelativePath(path)) return -1;
  if (gOverride) return gOverride(path);
  QFileInfo info(path);
  while (!info.exists()) {
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath()) return -1;
    info = QFileInfo(parent);
  }
  const QStorageInfo storage(info.absoluteFilePath());
  if (!storage.isValid()) return -1;
  // Whole megabytes, truncated: 1.5 MB free gives 1.
  return storage.bytesAvailable() / 1048576;
}

void CDiskSpace::SetFreeMbOverride(std::function<long long(const QString&)> figure) {
  gOverride = std::move(figure);
}

}  // namespace NmCommon
}  // namespace NmMtrlMake
