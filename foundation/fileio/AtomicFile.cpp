#include "foundation/fileio/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

namespace NmFileIo {

bool WriteFileAtomic(const QString& path, const char* data, qint64 size) {
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(data, size) != size) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool KeepUnreadableFile(const QString& path) {
  const QString bad = path + ".bad";
  if (!QFile::exists(path)) return false;
  QFile::remove(bad);
  return QFile::copy(path, bad);
}

}  // namespace NmFileIo
