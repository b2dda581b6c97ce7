#include "mtrlmake/MtrlBackup.h"

#include <QFile>
#include <QFileInfo>

namespace NmMtrlMake {

void BackupPlainFile(const QString& mtrlPath) {
  if (!QFileInfo(mtrlPath).isFile()) return;
  QFile::remove(mtrlPath + ".old");
  QFile::rename(mtrlPath, mtrlPath + ".old");
}

}  // namespace NmMtrlMake
