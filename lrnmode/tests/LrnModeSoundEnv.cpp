/*
 * Builds a material at dir/name and copies the test speech beside it as path plus .ogg; any failed
 * step answers an empty path.
 */
#include "lrnmode/tests/LrnModeSoundEnv.h"

#include <QFile>

namespace NmLrnModeTest {

QString MakeSpokenMtrl(const QString& dir, const QString& name, const SMtrlSpec& spec) {
  const QString path = MakeMtrl(dir, name, spec);
  if (path.isEmpty() || SpeechPath().isEmpty() || !QFile::copy(SpeechPath(), path + ".ogg")) return QString();
  return path;
}

}  // namespace NmLrnModeTest
