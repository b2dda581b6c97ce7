#pragma once
// Test helper: a small file system of its own (tmpfs) mounted on a fresh folder,
// to fill up or to make read-only, for the tests of full disks and read-only
// folders. Mounting needs the right to mount (root on the test machines); where
// it is missing Mounted() is false, Folder() is empty and Why() says what
// happened, and the test skips. Unmounted and removed again by the destructor.
// Threads: the test's thread.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace NmTestDisk {

class CSmallDisk {
 public:
  // Mounts a tmpfs of `kilobytes` on folder (created when missing).
  CSmallDisk(const QString& folder, int kilobytes, bool readOnly = false) : mFolder(folder) {
    if (!QDir().mkpath(folder)) {
      mWhy = "cannot make " + folder;
      return;
    }
    QString options = QStringLiteral("size=%1k").arg(kilobytes);
    if (readOnly) options += QStringLiteral(",ro");
    mMounted = Run({"-t", "tmpfs", "-o", options, "tmpfs", folder});
  }
  ~CSmallDisk() {
    if (mMounted) QProcess::execute("umount", {"-l", mFolder});
    QDir().rmdir(mFolder);
  }
  CSmallDisk(const CSmallDisk&) = delete;
  CSmallDisk& operator=(const CSmallDisk&) = delete;

  bool Mounted() const { return mMounted; }
  QString Folder() const { return mMounted ? mFolder : QString(); }
  QString Why() const { return mWhy; }
  // Nothing can be written any more, not even by root.
  bool MakeReadOnly() { return mMounted && Run({"-o", "remount,ro", mFolder}); }
  // Writable again after MakeReadOnly.
  bool MakeWritable() { return mMounted && Run({"-o", "remount,rw", mFolder}); }
  // Takes every free byte with a filler file in the disk's root; true when the
  // disk is full afterwards. Free() gives the space back.
  bool Fill() {
    if (!mMounted) return false;
    QFile filler(FillerPath());
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block: single bytes until none fits.
    while (filler.write("f", 1) == 1) {
    }
    return true;
  }
  void Free() { QFile::remove(FillerPath()); }

 private:
  bool Run(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("mount", args);
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
    mWhy = "cannot mount on " + mFolder + ": " + (out.isEmpty() ? p.errorString() : out);
    return false;
  }

  QString FillerPath() const { return mFolder + "/.filler"; }

  QString mFolder;
  bool mMounted = false;
  QString mWhy;
};

}  // namespace NmTestDisk
