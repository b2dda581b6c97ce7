#include "foundation/base/AppFolders.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/dbglog/DbgLog.h"

namespace NmApp {

namespace {

QString sAppFolder;
QString sWritableFolder;

// Native separators and exactly one trailing separator; empty stays empty.
QString WithTrailingSeparator(const QString& dir) {
  if (dir.isEmpty()) return QString();
  QString d = QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(dir)));
  if (!d.endsWith(QDir::separator())) d += QDir::separator();
  return d;
}

}  // namespace

void SetAppFolders(const QString& appFolder) { SetAppFolders(appFolder, appFolder); }

void SetAppFolders(const QString& appFolder, const QString& writableFolder) {
  sAppFolder = WithTrailingSeparator(appFolder);
  sWritableFolder = WithTrailingSeparator(writableFolder);
}

// An installed copy is told by a marker file that only the install rules write,
// not by whether the program's folder is writable: root may write below /usr,
// and a build or unpacked copy may sit on a read-only medium, and neither should
// change where the program keeps the learner's files.
bool IsInstalledCopy(const QString& programFolder) {
  return QFileInfo(QDir(programFolder).filePath(kInstalledMarker)).isFile();
}

QString UserDataFolder() {
  // The base directory specification ignores a relative XDG_DATA_HOME.
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/share";
  return WithTrailingSeparator(base + "/VantreloPro");
}

void SetAppFoldersForProgram(const QString& programFolder) {
  if (IsInstalledCopy(programFolder)) {
    SetAppFolders(programFolder, UserDataFolder());
  } else {
    SetAppFolders(programFolder);
  }
}

QString AppFolder() { return sAppFolder; }
QString LibFolder() { return sAppFolder; }
QString DataFolder() { return sAppFolder; }
QString WritableFolder() { return sWritableFolder; }
QString UsrFolder() { return sWritableFolder; }

bool CheckCreateDir(const QString& dir) {
  const QString path = WithTrailingSeparator(dir);
  if (!path.isEmpty() && QFileInfo(path).isDir()) return true;
  if (!path.isEmpty() && QDir().mkpath(path)) return true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 4, "CheckCreateDir", "mkpath(aDir(%s) error.\n",
                          QFile::encodeName(path).constData());
  return false;
}

}  // namespace NmApp
