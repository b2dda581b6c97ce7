/*
 * Implements the shared test helpers: a polling wait that keeps the event loop running, two
 * folders read from environment variables, and a recursive copy of the application folder that
 * leaves out every "materials" folder.
 */
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace NmTest {

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!cond()) {
    // cond() is checked once more after the deadline, so a condition that came true during the
    // last pause still counts.
    if (deadline.hasExpired()) return cond();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

QString SourceDir() { return qEnvironmentVariable("VP_TEST_DATA"); }

QString AppDir() { return qEnvironmentVariable("VP_APP_DIR"); }

bool CopyAppFolder(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString dest = to + "/" + fi.fileName();
    if (fi.isDir()) {
      // A subfolder that fails to copy is skipped, while a failed file copy fails the whole call.
      if (fi.fileName() == "materials" || !CopyAppFolder(fi.filePath(), dest)) continue;
    } else if (!QFile::copy(fi.filePath(), dest)) {
      return false;
    }
  }
  return true;
}

}  // namespace NmTest
