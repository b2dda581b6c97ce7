#include "foundation/base/AppFolders.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/dbglog/DbgLog.h"

namespace NmApp {

namespace {

QString sAppFolder;

// Native separators and exactly one trailing separator; empty stays empty.
QString WithTrailingSeparator(const QString& dir) {
  if (dir.isEmpty()) return QString();
  QString d = QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(dir)));
  if (!d.endsWith(QDir::separator())) d += QDir::separator();
  return d;
}

}  // namespace

void SetAppFolders(const QString& appFolder) { sAppFolder = WithTrailingSeparator(appFolder); }

QString AppFolder() { return sAppFolder; }
QString LibFolder() { return sAppFolder; }
QString DataFolder() { return sAppFolder; }
QString UsrFolder() { return sAppFolder; }

bool CheckCreateDir(const QString& dir) {
  const QString path = WithTrailingSeparator(dir);
  if (!path.isEmpty() && QFileInfo(path).isDir()) return true;
  if (!path.isEmpty() && QDir().mkpath(path)) return true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 4, "CheckCreateDir", "mkpath(aDir(%s) error.\n",
                          QFile::encodeName(path).constData());
  return false;
}

}  // namespace NmApp
