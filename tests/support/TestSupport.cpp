#include "tests/support/TestSupport.h"

#include <QThread>

namespace NmTest {

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!cond()) {
    if (deadline.hasExpired()) return cond();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

QString SourceDir() { return qEnvironmentVariable("VP_TEST_DATA"); }

QString AppDir() { return qEnvironmentVariable("VP_APP_DIR"); }

}  // namespace NmTest
