#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/fileio/AtomicFile.h"
#include "foundation/fileio/FileAccess.h"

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
