/*
 * Checks CFileMode against a real file in a temporary folder: the mode reported for a missing file
 * and for each set of owner permissions, and that CheckChangeToRW makes each of them read-write.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "slib/libusrinfo/CFileMode.h"

using NmAppBase::NmBaseFileOperUsrInfo::CFileMode;

TEST(FileMode, ModesAndRepair) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/f";
  EXPECT_EQ(CFileMode::GetFileMode(path), CFileMode::kMode_NotExist);
  EXPECT_EQ(CFileMode::CheckChangeToRW(path), CFileMode::kMode_NotExist);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  struct Case {
    QFile::Permissions perms;
    int mode;
  };
  const Case cases[] = {{QFile::ReadOwner | QFile::WriteOwner, CFileMode::kMode_ReadWrite},
                        {QFile::ReadOwner, CFileMode::kMode_ReadOnly},
                        {QFile::WriteOwner, CFileMode::kMode_WriteOnly},
                        {QFile::Permissions(), CFileMode::kMode_None}};
  for (const Case& c : cases) {
    // ReadGroup is added to every case so the last check can show that the repair keeps bits
    // outside the owner's.
    ASSERT_TRUE(QFile::setPermissions(path, c.perms | QFile::ReadGroup));
    EXPECT_EQ(CFileMode::GetFileMode(path), c.mode);
    // The repair answers read-write even when it starts from no permissions at all.
    EXPECT_EQ(CFileMode::CheckChangeToRW(path), CFileMode::kMode_ReadWrite);
    EXPECT_EQ(CFileMode::GetFileMode(path), CFileMode::kMode_ReadWrite);
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadGroup);  // other bits kept
  }
}
