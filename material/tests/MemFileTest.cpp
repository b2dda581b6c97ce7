// Memory file.
#include <gtest/gtest.h>

#include <vector>

#include "material/MemFile.h"

using NmDataBuf::CMemFileV2;

TEST(MemFile, WriteAcrossAPageBoundaryAndHighWaterSize) {
  CMemFileV2 f;
  const char ten[] = "0123456789";
  // Writing 10 bytes from 65530 crosses offset 65536 and sets the size to the write's end, 65540.
  ASSERT_EQ(f.Seek(65530), 0);
  EXPECT_EQ(f.Write(ten, 10), 10);
  EXPECT_EQ(f.GetSize(), 65540);
  EXPECT_EQ(f.Tell(), 65540);

  char back[10] = {};
  f.Seek(65530);
  EXPECT_EQ(f.Read(back, 10), 10);
  EXPECT_EQ(std::string(back, 10), "0123456789");
  // Unwritten bytes read as zero.
  char head[4] = {1, 1, 1, 1};
  f.Seek(0);
  EXPECT_EQ(f.Read(head, 4), 4);
  EXPECT_EQ(std::vector<char>(head, head + 4), std::vector<char>(4, 0));

  // Reading beyond the size reads nothing; overwriting keeps the size.
  f.Seek(70000);
  EXPECT_EQ(f.Read(back, 10), 0);
  f.Seek(65535);
  // From 65535 only the 5 bytes below the size 65540 are read.
  EXPECT_EQ(f.Read(back, 10), 5);
  f.Seek(0);
  f.Write(ten, 5);
  EXPECT_EQ(f.GetSize(), 65540);
}

TEST(MemFile, SetSizeShortensAndCutBytesReadAsZeroAgain) {
  CMemFileV2 f;
  std::vector<char> data(200, 'x');
  f.Write(data.data(), 200);
  // Shortening to 50 drops the 'x' bytes from 50 on. The write at 150 makes the size 151, and the
  // gap reads as zeros.
  ASSERT_EQ(f.SetSize(50), 0);
  EXPECT_EQ(f.GetSize(), 50);
  f.Seek(150);
  f.Write("y", 1);
  EXPECT_EQ(f.GetSize(), 151);
  std::vector<char> back(151);
  f.Seek(0);
  ASSERT_EQ(f.Read(back.data(), 151), 151);
  EXPECT_EQ(back[49], 'x');
  EXPECT_EQ(back[50], 0);
  EXPECT_EQ(back[149], 0);
  EXPECT_EQ(back[150], 'y');
  // Negative sizes and positions are refused with -1.
  EXPECT_EQ(f.SetSize(-1), -1);
  EXPECT_EQ(f.Seek(-1), -1);
}
