/*
 * Builds export file names from the folder, the audio file's base name, the scope relation's code
 * and a number text, adding a counter until the name is free.
 */
#include "export/engine/ExportFileName.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/base/AppFolders.h"

namespace NmSoundExportMp3 {

QString RltnCode(int cmpRltn) {
  static const char* const kCodes[] = {"BE", "B", "E", "SE", "S"};
  if (cmpRltn < 0 || cmpRltn > 4) return QString();
  return QString::fromLatin1(kCodes[cmpRltn]);
}

QString MakeExportFileName(const QString& folder, const QString& audioPath, int cmpRltn,
                           const QString& numberText) {
  const QString stem =
      folder + QFileInfo(audioPath).completeBaseName() + QLatin1Char('_') + RltnCode(cmpRltn) + numberText;
  QString path = stem + QStringLiteral(".mp3");
  // Existence is checked only while naming: if x_B3.mp3 is taken, x_B3_0.mp3 is tried, then
  // x_B3_1.mp3, and so on.
  for (int i = 0; QFileInfo::exists(path); ++i) path = stem + QStringLiteral("_%1.mp3").arg(i);
  return path;
}

QString ExportOutputFolder() {
  return NmApp::WritableFolder() + QStringLiteral("output") + QDir::separator();
}

}  // namespace NmSoundExportMp3
