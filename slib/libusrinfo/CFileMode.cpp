#include "slib/libusrinfo/CFileMode.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>

#include "shell/dbglog/DbgLog.h"

namespace NmAppBase {
namespace NmBaseFileOperUsrInfo {

namespace {

constexpr const char* kGetFunc = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::GetFileMode";
constexpr const char* kChangeFunc = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::CheckChangeToRW";

// text may hold one %s, filled with the file's name.
void Log(const char* func, const char* text, const QByteArray& name = QByteArray()) {
  const QByteArray line = QByteArray(text).replace("%s", name);
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 0, func, "%s", line.constData());
}

}  // namespace

int CFileMode::GetFileMode(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (stat(name.constData(), &st) != 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR:
        Log(kGetFunc, "File %s not found.\n", name);
        return kMode_NotExist;
      case EINVAL:
        Log(kGetFunc, "Invalid parameter to _wstat.\n");
        return kMode_Unknown;
      default:
        Log(kGetFunc, "Unexpected error in _stat.\n");
        return kMode_Unknown;
    }
  }
  const bool canRead = st.st_mode & S_IRUSR;
  const bool canWrite = st.st_mode & S_IWUSR;
  if (canRead && canWrite) return kMode_ReadWrite;
  if (canRead) return kMode_ReadOnly;
  return canWrite ? kMode_WriteOnly : kMode_None;
}

int CFileMode::CheckChangeToRW(const QString& path) {
  const int mode = GetFileMode(path);
  mode_t add = 0;
  switch (mode) {
    case kMode_NotExist:
    case kMode_ReadWrite:
    case kMode_Unknown:
      return mode;
    case kMode_ReadOnly:
      add = S_IWUSR;
      break;
    case kMode_WriteOnly:
      add = S_IRUSR;
      break;
    case kMode_None:
      add = S_IRUSR | S_IWUSR;
      break;
    default:
      Log(kChangeFunc, "prog bug!\n");
      return kMode_Unknown;
  }
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (stat(name.constData(), &st) == 0 && chmod(name.constData(), (st.st_mode & 07777) | add) == 0)
    return kMode_ReadWrite;
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
      Log(kChangeFunc, "File %s not found\n", name);
      break;
    case EINVAL:
      Log(kChangeFunc, "Invalid parameter to chmod.\n");
      break;
    default:
      Log(kChangeFunc, "Unexpected error in chmod.\n");
      break;
  }
  return mode;
}

}  // namespace NmBaseFileOperUsrInfo
}  // namespace NmAppBase
