#pragma once
// Runs vantrelo-tool (the path in $VP_TOOL) and keeps what it printed.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace NmToolTest {

struct SToolRun {
  int status = -1;  // -1 when it did not end normally within two minutes
  QByteArray out;
  QByteArray err;
};

inline SToolRun RunTool(const QStringList& args) {
  QProcess p;
  p.start(qEnvironmentVariable("VP_TOOL"), args);
  SToolRun r;
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.status = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace NmToolTest
