/*
 * Maps the owner's access to a file onto EFileMode. Read-only, write-only and no-access files
 * first get owner read and write added, and count as read-write when that succeeds.
 */
#include "material/FileMode.h"

#include <QFile>
#include <cerrno>

#include "foundation/dbglog/DbgLog.h"
#include "foundation/fileio/FileAccess.h"

namespace NmMtrlInfoCommon {
namespace NmBaseFileOper {

namespace {
const char* const kFunc = "NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckFileMode";

// name defaults to empty; only the not-found message has a %s to fill.
void Log(const char* text, const QByteArray& name = QByteArray()) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 0, kFunc, text, name.constData());
}
}  // namespace

int CFileMode::CheckFileMode(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int err = 0;
  const int state = NmFileIo::OwnerAccess(name, &err);
  switch (state) {
    case NmFileIo::kAccess_ReadWrite:
      return kFile_ReadWrite;
    case NmFileIo::kAccess_NotFound:
      Log("File %s not found.\n", name);
      return kFile_NotFound;
    case NmFileIo::kAccess_Error:
      // EINVAL is reported apart from any other stat failure.
      Log(err == EINVAL ? "Invalid parameter to _wstat.\n" : "Unexpected error in _stat.\n");
      return kFile_Error;
    default:
      break;
  }
  // Only the other access states reach this point; if granting fails, the original state is
  // returned unchanged.
  const int rc = NmFileIo::GrantOwnerReadWrite(name);
  if (rc == 0) return kFile_ReadWrite;
  Log(rc == EINVAL ? "Invalid parameter to chmod.\n" : "Unexpected error in chmod.\n");
  return state;  // the access values are the same numbers as EFileMode
}

}  // namespace NmBaseFileOper
}  // namespace NmMtrlInfoCommon
