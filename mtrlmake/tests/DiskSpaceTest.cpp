// The free-space measurement: real for absolute paths (also ones not made
// yet), none for relative ones, and replaceable by tests.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "mtrlmake/CDiskSpace.h"

using NmMtrlMake::NmCommon::CDiskSpace;

TEST(DiskSpaceTest, MeasuresAbsolutePathsAndTakesAnOverride) {
  QTemporaryDir dir;
  EXPECT_GE(CDiskSpace::FreeMb(dir.path() + "/not/yet"), 0);
  EXPECT_EQ(CDiskSpace::FreeMb("relative/path"), -1);
  EXPECT_EQ(CDiskSpace::FreeMb(QString()), -1);
  CDiskSpace::SetFreeMbOverride([](const QString&) { return 150LL; });
  EXPECT_EQ(CDiskSpace::FreeMb(dir.path()), 150);
  EXPECT_EQ(CDiskSpace::FreeMb("relative/path"), -1) << "the override answers for absolute paths only";
  CDiskSpace::SetFreeMbOverride({});
  EXPECT_GE(CDiskSpace::FreeMb(dir.path()), 0);
}
