/*
 * Runs fn while the process-wide log writes to a temporary file, then answers the file's text or a
 * short error. Closing first lets the queued lines reach the file.
 */
#include "foundation/dbglog/testsupport/LogCapture.h"

#include "foundation/dbglog/DbgLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace NmTest {

std::string CaptureLog(const std::function<void()>& fn) {
  QTemporaryDir dir;
  const QString path = dir.filePath("appdbg.log");
  if (NmDbg::DbgLog().OpenLogFile(QFile::encodeName(path).constData()) != 0) return "log not opened";
  fn();
  NmDbg::DbgLog().CloseLogFile();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "log not written";
  return file.readAll().toStdString();
}

}  // namespace NmTest
