// Fuzz target: outside bytes as the settings file, loaded, saved and loaded
// again. The second save must write the very bytes of the first one: what a
// save writes reads back to the same values.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/fileio/testsupport/FileBytes.h"
#include "settings/internal/CSetting.h"

using NmTestFile::ReadAll;
using NmTestFile::WriteAll;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir tmp;
  if (!tmp.isValid()) abort();
  const QString path = tmp.filePath("setting.xml");
  QFile::remove(path + ".bad");
  WriteAll(path, data, size);

  NmSetting::CSetting first;
  if (first.LoadFromSettingFile(path) != 0) abort();  // the file exists: it is read, or read as defaults
  if (first.UpdateToSettingFile() != 0) abort();
  const QByteArray saved = ReadAll(path);

  NmSetting::CSetting second;
  if (second.LoadFromSettingFile(path) != 0) abort();
  if (second.UpdateToSettingFile() != 0) abort();
  if (ReadAll(path) != saved) abort();  // a value changed on its way through the file
  return 0;
}
