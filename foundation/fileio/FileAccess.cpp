/*
 * Classifies a file's owner read and write bits from stat, and adds both bits with chmod while
 * every other mode bit stays as it was.
 */
#include "foundation/fileio/FileAccess.h"

#include <sys/stat.h>

#include <cerrno>

namespace NmFileIo {

int OwnerAccess(const QByteArray& name, int* err) {
  if (err) *err = 0;
  if (name.isEmpty()) {
    if (err) *err = EINVAL;
    return kAccess_Error;
  }
  struct stat st;
  if (::stat(name.constData(), &st) != 0) {
    // A missing file, or a path through something that is not a folder, counts as not found and
    // leaves *err at 0.
    if (errno == ENOENT || errno == ENOTDIR) return kAccess_NotFound;
    if (err) *err = errno;
    return kAccess_Error;
  }
  const bool r = (st.st_mode & S_IRUSR) != 0, w = (st.st_mode & S_IWUSR) != 0;
  if (r && w) return kAccess_ReadWrite;
  if (r) return kAccess_ReadOnly;
  return w ? kAccess_WriteOnly : kAccess_None;
}

int GrantOwnerReadWrite(const QByteArray& name) {
  struct stat st;
  if (::stat(name.constData(), &st) != 0) return errno;
  if (::chmod(name.constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) return errno;
  return 0;
}

}  // namespace NmFileIo
