/*
 * Examines and repairs the owner's access to a file. GetFileMode asks NmFileIo::OwnerAccess for
 * the mode and logs a missing file or a failed examination. CheckChangeToRW calls GetFileMode
 * first and asks GrantOwnerReadWrite only for read-only, write-only or no-access files, logging a
 * failure by its errno.
 */
#include "slib/libusrinfo/CFileMode.h"

#include <QFile>
#include <cerrno>

#include "foundation/dbglog/DbgLog.h"
#include "foundation/fileio/FileAccess.h"

namespace NmAppBase {
namespace NmBaseFileOperUsrInfo {

namespace {

constexpr const char* kGetFunc = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::GetFileMode";
constexpr const char* kChangeFunc = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::CheckChangeToRW";

// text may hold one %s, filled with the file's name.
void Log(const char* func, const char* text, const QByteArray& name = QByteArray()) {
  // When no name is passed, an empty string fills the format.
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 0, func, text, name.constData());
}

}  // namespace

// The access values are the same numbers as EMode.
int CFileMode::GetFileMode(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int err = 0;
  const int mode = NmFileIo::OwnerAccess(name, &err);
  if (mode == kMode_NotExist) {
    Log(kGetFunc, "File %s not found.\n", name);
  } else if (mode == kMode_Unknown) {
    // err decides the message only in the unknown case; it is not returned.
    Log(kGetFunc, err == EINVAL ? "Invalid parameter to _wstat.\n" : "Unexpected error in _stat.\n");
  }
  return mode;
}

int CFileMode::CheckChangeToRW(const QString& path) {
  const int mode = GetFileMode(path);
  // Missing, read-write and unknown modes pass through with no chmod attempted.
  if (mode != kMode_ReadOnly && mode != kMode_WriteOnly && mode != kMode_None) return mode;
  const QByteArray name = QFile::encodeName(path);
  const int rc = NmFileIo::GrantOwnerReadWrite(name);
  // On success, read-write is reported without examining the file again.
  if (rc == 0) return kMode_ReadWrite;
  if (rc == ENOENT || rc == ENOTDIR) {
    Log(kChangeFunc, "File %s not found\n", name);
  } else if (rc == EINVAL) {
    Log(kChangeFunc, "Invalid parameter to chmod.\n");
  } else {
    Log(kChangeFunc, "Unexpected error in chmod.\n");
  }
  return mode;
}

}  // namespace NmBaseFileOperUsrInfo
}  // namespace NmAppBase
