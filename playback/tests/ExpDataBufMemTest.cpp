// The re-readable PCM store: reading keeps the data, rewinding reads it again,
// appending while a reader works, clearing.

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

#include "playback/ExpDataBufMem.h"

namespace {

using NmDataBuf::CExpDataBufMem;

// Returns n bytes counting up from from; the uint8_t counter wraps at 256, so Bytes(3, 254) gives
// 254, 255, 0.
std::vector<uint8_t> Bytes(int n, int from = 0) {
  std::vector<uint8_t> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), static_cast<uint8_t>(from));
  return v;
}

// Fifty bytes fill three 16-byte blocks and two bytes of a fourth; reads of 7, 25 and 28 bytes end
// at offsets 7, 32 and 50, crossing the block edges at 16 and 48. GetSize counts what is still
// unread while GetStored keeps all 50, and Rewind makes the second pass read the same bytes again.
TEST(ExpDataBufMem, ReadsAcrossBlocksAndRewindReadsEverythingAgain) {
  CExpDataBufMem buf(16, 2);
  EXPECT_EQ(buf.GetBufType(), 0x10000000);
  const std::vector<uint8_t> data = Bytes(50);
  ASSERT_EQ(buf.Write(data.data(), 30), 30);
  ASSERT_EQ(buf.Write(data.data() + 30, 20), 20);
  EXPECT_EQ(buf.GetSize(), 50);
  // Reads in pieces that straddle the 16-byte blocks.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::vector<uint8_t> out(60, 0xEE);
    EXPECT_EQ(buf.Read(out.data(), 7), 7);
    EXPECT_EQ(buf.GetSize(), 43);
    EXPECT_EQ(buf.Read(out.data() + 7, 25), 25);
    // 7 + 25 = 32 bytes are already read, so a 28-byte request gets the 18 that remain.
    EXPECT_EQ(buf.Read(out.data() + 32, 28), 18);  // only what is left
    EXPECT_EQ(buf.GetSize(), 0);
    EXPECT_EQ(buf.Read(out.data(), 5), 0);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    EXPECT_EQ(buf.GetStored(), 50);
    buf.Rewind();
    EXPECT_EQ(buf.GetSize(), 50);
  }
}

// Reading the one full block leaves the cursor on a block edge; the 24 appended bytes go into new
// blocks and must still be read from that cursor.
TEST(ExpDataBufMem, AppendAfterReadingIsReadableFromTheCursor) {
  CExpDataBufMem buf(16, 2);
  const std::vector<uint8_t> data = Bytes(40);
  buf.Write(data.data(), 16);  // exactly one full block
  std::vector<uint8_t> out(40);
  ASSERT_EQ(buf.Read(out.data(), 16), 16);
  buf.Write(data.data() + 16, 24);
  EXPECT_EQ(buf.GetSize(), 24);
  ASSERT_EQ(buf.Read(out.data() + 16, 40), 24);
  EXPECT_EQ(out, data);
}

// Sixty-four bytes take four blocks; after Clear the test expects two of them kept as spares, and
// the 20-byte write takes both of them again.
TEST(ExpDataBufMem, ClearEmptiesAndKeepsAtMostTheSpareBlocks) {
  CExpDataBufMem buf(16, 2);
  const std::vector<uint8_t> data = Bytes(64);
  buf.Write(data.data(), 64);
  buf.Clear();
  EXPECT_EQ(buf.GetSize(), 0);
  EXPECT_EQ(buf.GetStored(), 0);
  EXPECT_EQ(buf.GetSpareCount(), 2);
  buf.Rewind();
  EXPECT_EQ(buf.GetSize(), 0);
  // Reused blocks carry the new data only.
  const std::vector<uint8_t> next = Bytes(20, 100);
  buf.Write(next.data(), 20);
  EXPECT_EQ(buf.GetSpareCount(), 0);
  std::vector<uint8_t> out(20);
  ASSERT_EQ(buf.Read(out.data(), 20), 20);
  EXPECT_EQ(out, next);
}

// Each byte is its stream position mod 251, so any byte lost, repeated or read out of order clears
// inOrder. The reader spins until all 200000 bytes arrive, in 333-byte requests against 100-byte
// writes.
TEST(ExpDataBufMem, AReaderThreadSeesEveryByteAWriterAppends) {
  CExpDataBufMem buf(1000, 4);
  constexpr int kTotal = 200000;
  std::thread writer([&] {
    for (int i = 0; i < kTotal; i += 100) {
      uint8_t chunk[100];
      for (int k = 0; k < 100; ++k) chunk[k] = static_cast<uint8_t>((i + k) % 251);
      buf.Write(chunk, 100);
    }
  });
  int got = 0;
  bool inOrder = true;
  while (got < kTotal) {
    uint8_t chunk[333];
    const int n = static_cast<int>(buf.Read(chunk, sizeof chunk));
    for (int k = 0; k < n; ++k) inOrder &= chunk[k] == static_cast<uint8_t>((got + k) % 251);
    got += n;
  }
  writer.join();
  EXPECT_TRUE(inOrder);
  // Everything read is still held, so the stored count equals all bytes written.
  EXPECT_EQ(buf.GetStored(), kTotal);
}

}  // namespace
