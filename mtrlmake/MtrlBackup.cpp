/*
 * Disk helpers for material files: moving a plain file aside, checking a name, copying audio
 * without overwriting and comparing two paths by canonical file. CMtrlReplacement renames existing
 * files to ".old" and later either renames them back (Restore) or deletes the ".old" copies
 * (Discard); mMoved lists exactly the files currently set aside.
 */
#include "mtrlmake/MtrlBackup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace NmMtrlMake {

void BackupPlainFile(const QString& mtrlPath) {
  if (!QFileInfo(mtrlPath).isFile()) return;
  // The stale ".old" is removed first because QFile::rename does not replace an existing file.
  QFile::remove(mtrlPath + ".old");
  QFile::rename(mtrlPath, mtrlPath + ".old");
}

bool IsMtrlFileName(const QString& name) {
  if (name.isEmpty() || name.startsWith('.')) return false;
  for (const QChar c : name)
    if (c == '/' || c == '\\' || c == QChar(0)) return false;
  return true;
}

QString MtrlFileNameError() {
  return QCoreApplication::translate("TChangeMtrlNamePage",
                                     "The material name must be a file name, without a folder.");
}

bool CopyMtrlAudio(const QString& source, const QString& target) {
  // An existing target is refused, which also makes removing the target after a failed copy touch
  // only this call's output.
  if (QFileInfo::exists(target)) return false;
  if (QFile::copy(source, target)) return true;
  // The target did not exist before: whatever stands there now is a partial copy.
  QFile::remove(target);
  return false;
}

bool IsSameFile(const QString& a, const QString& b) {
  // A missing file has an empty canonical path, so two missing paths never count as the same file.
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool CMtrlReplacement::SetAside(const QString& base, const QStringList& suffixes) {
  // A replacement still pending is committed first: its ".old" files are deleted.
  Discard();
  for (const QString& suffix : suffixes) {
    const QString path = base + suffix;
    if (!QFileInfo::exists(path)) continue;
    QFile::remove(path + ".old");
    if (!QFile::rename(path, path + ".old")) {
      // Files already moved in this call go back, so a false result leaves nothing set aside.
      Restore();
      return false;
    }
    mMoved << path;
  }
  return true;
}

void CMtrlReplacement::Restore() {
  for (const QString& path : mMoved) {
    // The new file is removed first, since the rename back would not overwrite it.
    QFile::remove(path);
    QFile::rename(path + ".old", path);
  }
  mMoved.clear();
}

void CMtrlReplacement::Discard() {
  for (const QString& path : mMoved) QFile::remove(path + ".old");
  mMoved.clear();
}

}  // namespace NmMtrlMake
