/*
 * Classifies a path through QFileInfo. For a regular file that lacks read or write rights, it
 * tries to add the owner read and write bits and classifies the file again. Missing files and a
 * failed permission change are logged, while read-write files and non-files return at once,
 * unchanged.
 */
#include "material/history/FileModeCheck.h"

#include <QFile>
#include <QFileInfo>

#include "shell/dbglog/DbgLog.h"

namespace NmMtrlInfoV2 {

namespace {

int StateOf(const QFileInfo& info) {
  if (!info.exists()) return kFileMode_NotFound;
  if (!info.isFile()) return kFileMode_Error;
  const bool r = info.isReadable();
  const bool w = info.isWritable();
  if (r && w) return kFileMode_ReadWrite;
  if (r) return kFileMode_ReadOnly;
  return w ? kFileMode_WriteOnly : kFileMode_Neither;
}

}  // namespace

int CheckFileMode(const QString& name) {
  static const char kFn[] = "NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckFileMode";
  QFileInfo info(name);
  const int state = StateOf(info);
  if (state == kFileMode_NotFound) {
    NmDbg::DbgLog().LogFunc(4, 2, 0, kFn, "File %s not found.\n", QFile::encodeName(name).constData());
    return state;
  }
  if (state == kFileMode_ReadWrite || state == kFileMode_Error) return state;
  if (!QFile::setPermissions(name, info.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    NmDbg::DbgLog().LogFunc(4, 2, 0, kFn, "Unexpected error in chmod.\n");
    return state;
  }
  // QFileInfo caches what it read, so without a refresh the old rights would be reported.
  info.refresh();
  return StateOf(info);
}

}  // namespace NmMtrlInfoV2
