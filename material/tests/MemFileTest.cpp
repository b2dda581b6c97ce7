// Memory file and expandable data buffer.
#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

#include "material/ExpDataBuf.h"
#include "material/MemFile.h"

using NmDataBuf::CExpDataBufBase;
using NmDataBuf::CMemFileV2;

TEST(MemFile, WriteAcrossAPageBoundaryAndHighWaterSize) {
  CMemFileV2 f;
  const char ten[] = "0123456789";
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
  EXPECT_EQ(f.Read(back, 10), 5);
  f.Seek(0);
  f.Write(ten, 5);
  EXPECT_EQ(f.GetSize(), 65540);
}

TEST(MemFile, SetSizeShortensAndCutBytesReadAsZeroAgain) {
  CMemFileV2 f;
  std::vector<char> data(200, 'x');
  f.Write(data.data(), 200);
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
  EXPECT_EQ(f.SetSize(-1), -1);
  EXPECT_EQ(f.Seek(-1), -1);
}

TEST(ExpDataBuf, FifoAcrossBlocksPartialReadsAndPoolReuse) {
  CExpDataBufBase buf(16, 2);
  EXPECT_EQ(buf.GetBufType(), 0x10000000);
  std::vector<uint8_t> in(30);
  std::iota(in.begin(), in.end(), 0);
  EXPECT_EQ(buf.Write(in.data(), 30), 30);
  EXPECT_EQ(buf.GetSize(), 30);

  std::vector<uint8_t> out(100);
  EXPECT_EQ(buf.Read(out.data(), 7), 7);
  EXPECT_EQ(buf.Read(out.data() + 7, 100), 23);
  EXPECT_EQ(buf.GetSize(), 0);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 30), in);
  EXPECT_EQ(buf.GetSpareCount(), 2);

  // Clear drops data; the pool keeps at most two blocks and new writes reuse them.
  buf.Write(in.data(), 30);
  buf.Write(in.data(), 30);
  EXPECT_EQ(buf.GetSpareCount(), 0);
  buf.Clear();
  EXPECT_EQ(buf.GetSize(), 0);
  EXPECT_EQ(buf.GetSpareCount(), 2);
  EXPECT_EQ(buf.Read(out.data(), 10), 0);
  buf.Write(in.data(), 20);
  EXPECT_EQ(buf.GetSpareCount(), 0);
}

TEST(ExpDataBuf, OneThreadWritesAnotherReadsInOrder) {
  CExpDataBufBase buf(1000, 4);
  constexpr int kTotal = 2000000;
  std::thread writer([&buf] {
    std::vector<uint8_t> chunk(777);
    for (int sent = 0; sent < kTotal;) {
      const int n = std::min<int>(777, kTotal - sent);
      for (int k = 0; k < n; ++k) chunk[k] = static_cast<uint8_t>((sent + k) % 251);
      buf.Write(chunk.data(), n);
      sent += n;
    }
  });
  std::vector<uint8_t> chunk(1234);
  int got = 0;
  bool inOrder = true;
  while (got < kTotal) {
    const int64_t n = buf.Read(chunk.data(), 1234);
    for (int64_t k = 0; k < n; ++k) inOrder = inOrder && chunk[k] == static_cast<uint8_t>((got + k) % 251);
    got += static_cast<int>(n);
    if (n == 0) std::this_thread::yield();
  }
  writer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(buf.GetSize(), 0);
}
