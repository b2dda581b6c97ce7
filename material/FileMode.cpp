#include "material/FileMode.h"

#include <sys/stat.h>
#include <QFile>
#include <cerrno>

#include "shell/dbglog/DbgLog.h"

namespace NmMtrlInfoCommon {
namespace NmBaseFileOper {

namespace {
const char* const kFunc = "NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckFileMode";

int StateOf(mode_t mode) {
  const bool r = (mode & S_IRUSR) != 0, w = (mode & S_IWUSR) != 0;
  if (r && w) return CFileMode::kFile_ReadWrite;
  if (r) return CFileMode::kFile_ReadOnly;
  if (w) return CFileMode::kFile_WriteOnly;
  return CFileMode::kFile_NoAccess;
}
}  // namespace

int CFileMode::CheckFileMode(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (name.isEmpty()) {
    NmDbg::DbgLog().LogFunc(4, 2, 0, kFunc, "Invalid parameter to _wstat.\n");
    return kFile_Error;
  }
  if (::stat(name.constData(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      NmDbg::DbgLog().LogFunc(4, 2, 0, kFunc, "File %s not found.\n", name.constData());
      return kFile_NotFound;
    }
    NmDbg::DbgLog().LogFunc(4, 2, 0, kFunc, "Unexpected error in _stat.\n");
    return kFile_Error;
  }
  const int state = StateOf(st.st_mode);
  if (state == kFile_ReadWrite) return state;
  if (::chmod(name.constData(), st.st_mode | S_IRUSR | S_IWUSR) != 0) {
    if (errno == EINVAL) {
      NmDbg::DbgLog().LogFunc(4, 2, 0, kFunc, "Invalid parameter to chmod.\n");
    } else {
      NmDbg::DbgLog().LogFunc(4, 2, 0, kFunc, "Unexpected error in chmod.\n");
    }
    return state;
  }
  return kFile_ReadWrite;
}

}  // namespace NmBaseFileOper
}  // namespace NmMtrlInfoCommon
