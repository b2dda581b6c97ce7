#pragma once
// Test helper: a folder the user cannot write to, holding a file he can write.
// Root ignores file permissions, so when the tests run as root the check runs
// in a child process switched to the user "nobody"; otherwise it runs here.

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

namespace NmTestLock {

constexpr uid_t kNobody = 65534;

// Creates parent/name (mode 0555) holding file (content data, mode 0644, owned
// by the user the check runs as). Returns the file's path.
inline QString MakeLockedFolder(const QString& parent, const QString& name, const QString& file,
                                const QByteArray& data) {
  QDir(parent).mkdir(name);
  const QString folder = parent + "/" + name;
  const QString path = folder + "/" + file;
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(data);
  f.close();
  ::chmod(QFile::encodeName(path).constData(), 0644);
  if (::geteuid() == 0) {
    ::chmod(QFile::encodeName(parent).constData(), 0755);
    if (::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) return QString();
  }
  ::chmod(QFile::encodeName(folder).constData(), 0555);
  return path;
}

// Gives the folder its write permission back so that it can be removed.
inline void UnlockFolder(const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), 0755); }

// Runs check (answering 0 to 255) as an ordinary user; -1 when the child
// process could not be run.
inline int RunUnprivileged(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    ::_exit(check() & 0xff);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace NmTestLock
