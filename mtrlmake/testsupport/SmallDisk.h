#pragma once
// A small tmpfs mounted on a folder for the tests of full disks and read-only
// library folders. Mounting needs the right to mount (root in the test
// machines); where it is missing Mounted() is false and the test skips.
// Threads: the test's thread.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace NmTestMtrlMake {

class CSmallDisk {
 public:
  // Mounts a tmpfs of sizeKb kilobytes on folder (created when missing).
  CSmallDisk(const QString& folder, int sizeKb) : mFolder(folder) {
    QDir().mkpath(folder);
    mMounted = Run({"-t", "tmpfs", "-o", QString("size=%1k").arg(sizeKb), "tmpfs", folder});
  }
  ~CSmallDisk() {
    if (mMounted) QProcess::execute("umount", {mFolder});
  }
  CSmallDisk(const CSmallDisk&) = delete;
  CSmallDisk& operator=(const CSmallDisk&) = delete;

  bool Mounted() const { return mMounted; }
  const QString& Folder() const { return mFolder; }
  // Nothing can be written any more, not even by root.
  bool MakeReadOnly() { return mMounted && Run({"-o", "remount,ro", mFolder}); }

 private:
  static bool Run(const QStringList& args) {
    QProcess p;
    p.start("mount", args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  QString mFolder;
  bool mMounted = false;
};

}  // namespace NmTestMtrlMake
