#pragma once
// Small helpers shared by the test executables.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <functional>

namespace NmTest {

// Processes events until cond() holds or the timeout runs out; returns cond().
// Tests wait on conditions, never on a sleep being long enough.
bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 20000);

// Folder of the test's own sources (for checked-in fixtures).
QString SourceDir();

// The application folder the build lays out (program, run-time libraries).
QString AppDir();

// Copies the application folder `from` into `to` without its library
// ("materials" folders), for whole-program runs on a library of their own.
bool CopyAppFolder(const QString& from, const QString& to);

}  // namespace NmTest
