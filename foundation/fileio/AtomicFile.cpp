#include "foundation/fileio/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace NmFileIo {

namespace {

// Rewrites an existing file in place (its folder takes no new files). The new
// size is reserved before the first byte changes, so that a full disk fails
// with the old content intact; a file system without reservation is written
// only when the content does not grow.
bool RewriteInPlace(const QString& path, const char* data, qint64 size) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  const off_t oldSize = ::lseek(fd, 0, SEEK_END);
  if (size > 0) {
    const int rc = ::posix_fallocate(fd, 0, off_t(size));
    if (rc != 0 && (rc != EOPNOTSUPP && rc != EINVAL)) ok = false;
    if (rc != 0 && ok && (oldSize < 0 || off_t(size) > oldSize)) ok = false;
  }
  for (qint64 done = 0; ok && done < size;) {
    const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += n;
  }
  if (ok && ::ftruncate(fd, off_t(size)) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

bool WriteFileAtomic(const QString& path, const char* data, qint64 size) {
  QSaveFile file(path);
  // Unbuffered: a failed write must be seen by the save file itself, or it
  // renames the short temporary file over the target (a buffer flushed by
  // commit() fails unnoticed on a full disk).
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // No temporary file beside it: a folder the user may not write to still
    // lets him rewrite a file he may write.
    const QFileInfo info(path);
    if (info.isFile() && info.isWritable() && !QFileInfo(info.path()).isWritable())
      return RewriteInPlace(path, data, size);
    return false;
  }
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

EWriteProblem FindWriteProblem(const QString& path) {
  const QFileInfo info(path);
  const QStorageInfo storage(info.path());
  if (!storage.isValid()) return kWrite_Unknown;
  if (storage.isReadOnly()) return kWrite_ReadOnly;
  const bool folderWritable = ::access(QFile::encodeName(info.path()).constData(), W_OK) == 0;
  const bool fileWritable = info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
  if (!folderWritable && !fileWritable) return kWrite_ReadOnly;
  constexpr qint64 kMinNeeded = 64 * 1024;
  const qint64 needed = qMax(kMinNeeded, info.exists() ? info.size() : 0);
  if (storage.bytesAvailable() < needed) return kWrite_DiskFull;
  return kWrite_Unknown;
}

}  // namespace NmFileIo
