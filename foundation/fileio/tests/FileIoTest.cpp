#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/fileio/AtomicFile.h"
#include "foundation/fileio/FileAccess.h"
#include "foundation/fileio/testsupport/LockedFolder.h"
#include "foundation/fileio/testsupport/SmallDisk.h"

using namespace NmFileIo;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaryFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.xml");
  ASSERT_TRUE(WriteFileAtomic(path, QByteArray("first version, longer")));
  ASSERT_TRUE(WriteFileAtomic(path, QByteArray("second")));
  EXPECT_EQ(ReadAll(path), "second");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.xml"});
}

TEST(AtomicFile, FailsInAMissingFolder) {
  QTemporaryDir dir;
  EXPECT_FALSE(WriteFileAtomic(dir.filePath("gone/a.xml"), QByteArray("x")));
}

// A full disk and a read-only file system: the write fails, the old content
// stays whole, the file is not left behind empty, and the same write succeeds
// once space or the right to write is back. In a folder the user may not write
// to (but with a file he may write) the file is rewritten in place, which must
// not start before the space is there: run as an ordinary user.
TEST(AtomicFile, AFullOrReadOnlyDiskKeepsTheOldContent) {
  QTemporaryDir dir;
  // The ordinary user reaches the disks.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
  const QByteArray old(3001, 'o');
  enum EHow { kFull, kReadOnly, kFullLockedFolder };
  // A new content smaller than a write buffer reaches the disk only when the
  // file is closed.
  const struct {
    const char* name;
    EHow how;
    int newSize;
  } cases[] = {{"full disk", kFull, 70001},
               {"full disk, small file", kFull, 1201},
               {"read-only disk", kReadOnly, 70001},
               {"full disk, locked folder", kFullLockedFolder, 70001}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bigger(c.newSize, 'n');
    NmTestDisk::CSmallDisk disk(dir.filePath(QString("disk%1").arg(n++)), 256);
    if (!disk.Mounted()) GTEST_SKIP() << "no small disk: " << disk.Why().toStdString();
    QString path = disk.Folder() + "/Setting.sta";
    if (c.how == kFullLockedFolder) {
      path = NmTestLock::MakeLockedFolder(disk.Folder(), "locked", "Setting.sta", old);
      ASSERT_FALSE(path.isEmpty());
    } else {
      ASSERT_TRUE(WriteFileAtomic(path, old));
    }
    ASSERT_TRUE(c.how == kReadOnly ? disk.MakeReadOnly() : disk.Fill());
    EXPECT_EQ(FindWriteProblem(path), c.how == kReadOnly ? kWrite_ReadOnly : kWrite_DiskFull);
    const auto write = [&] {
      const auto check = [&] { return WriteFileAtomic(path, bigger) ? 1 : 0; };
      return c.how == kFullLockedFolder ? NmTestLock::RunUnprivileged(check) : check();
    };
    EXPECT_EQ(write(), 0);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"Setting.sta"});
    if (c.how == kReadOnly) {
      ASSERT_TRUE(disk.MakeWritable());
    } else {
      disk.Free();
    }
    EXPECT_EQ(FindWriteProblem(path), kWrite_Unknown);
    EXPECT_EQ(write(), 1);
    EXPECT_EQ(ReadAll(path), bigger);
    if (c.how == kFullLockedFolder) NmTestLock::UnlockFolder(QFileInfo(path).path());
  }
}

TEST(AtomicFile, KeepsAnUnreadableFileAside) {
  QTemporaryDir dir;
  const QString path = dir.filePath("UsrInfo.mgr");
  EXPECT_FALSE(KeepUnreadableFile(path));  // nothing to keep
  ASSERT_TRUE(WriteFileAtomic(path, QByteArray("old bad")));
  ASSERT_TRUE(WriteFileAtomic(path + ".bad", QByteArray("older bad")));
  EXPECT_TRUE(KeepUnreadableFile(path));
  EXPECT_EQ(ReadAll(path + ".bad"), "old bad");
  EXPECT_EQ(ReadAll(path), "old bad");
}

TEST(FileAccess, OwnerPermissionsAndTheirRepair) {
  QTemporaryDir dir;
  const QString path = dir.filePath("f");
  const QByteArray name = QFile::encodeName(path);
  int err = -1;
  EXPECT_EQ(OwnerAccess(name, &err), kAccess_NotFound);
  EXPECT_EQ(OwnerAccess(QByteArray(), &err), kAccess_Error);
  EXPECT_NE(err, 0);
  ASSERT_TRUE(WriteFileAtomic(path, QByteArray("x")));
  const struct {
    QFile::Permissions perms;
    int access;
  } cases[] = {
      {QFile::ReadOwner | QFile::WriteOwner, kAccess_ReadWrite},
      {QFile::ReadOwner, kAccess_ReadOnly},
      {QFile::WriteOwner, kAccess_WriteOnly},
      {QFile::ReadGroup, kAccess_None},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(QFile::setPermissions(path, c.perms));
    EXPECT_EQ(OwnerAccess(name), c.access) << int(c.perms);
    EXPECT_EQ(GrantOwnerReadWrite(name), 0);
    EXPECT_EQ(OwnerAccess(name), kAccess_ReadWrite);
    EXPECT_EQ(bool(QFile::permissions(path) & QFile::ReadGroup), bool(c.perms & QFile::ReadGroup))
        << "other bits kept";
  }
  EXPECT_NE(GrantOwnerReadWrite(QFile::encodeName(dir.filePath("none"))), 0);
}
