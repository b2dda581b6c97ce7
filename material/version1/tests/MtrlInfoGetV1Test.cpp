/*
 * Writes version-1 files with the test writer into a temporary directory, opens them through the
 * reader and checks each getter, packet fetch and history value against what was written. Broken
 * files are made by cutting or patching good bytes at known offsets, and each must give its exact
 * code and leave the reader with no dialogues. The last test writes the fuzzers' seed files into
 * the source tree, and only when asked to.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include "material/version1/MtrlInfoGetV1.h"
#include "material/version1/testsupport/V1Writer.h"

namespace {

using namespace NmTestV1;
using NmMtrlInfoV1::CIMtrlInfoGetV1;

// Three dialogues, the second without an original text and the third without a translation, so
// empty strings must come back empty.
SV1Mtrl TextMtrl() {
  SV1Mtrl m;
  m.dilgs = {{1000, 2000, QStringLiteral("Hello"), QStringLiteral("Hallo")},
             {3000, 4000, QString(), QStringLiteral("Nur hier")},
             {5000, 6500, QStringLiteral("Bye"), QString()}};
  return m;
}

SV1Mtrl BitmapMtrl() {
  SV1Mtrl m;
  m.dilgType = 1;
  m.names = {QStringLiteral("en"), QStringLiteral("English subtitles"), QStringLiteral("de"),
             QStringLiteral("Deutsch")};
  // Entry k has k in each colour byte, so entry 5 is 0x505050.
  for (int k = 0; k < 16; ++k) m.palette[k] = 0x101010u * k;
  m.custom = {1, 2, 3, 4};
  m.customInUse = true;
  m.origPackets = {TestPacket(100, 2), TestPacket(120, 3)};
  m.tranPackets = {TestPacket(90, 4)};
  // Dialogue 0 uses packet 0 on both sides and dialogue 1 has an original only. Dialogue 2 names
  // translation 7 while only one translation packet exists.
  m.dilgs = {{1000, 2000, {}, {}, 0, 0}, {3000, 4000, {}, {}, 1, -1}, {5000, 6000, {}, {}, -1, 7}};
  return m;
}

class V1Test : public ::testing::Test {
 protected:
  // Each test gets its own fresh QTemporaryDir, which is removed with the fixture.
  QString Base(const char* name) const { return mDir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir mDir;
};

TEST_F(V1Test, ReadsTextMaterialWithHistory) {
  const QString base = Base("old");
  ASSERT_TRUE(WriteFile(base + ".mtf", MtfBytes(TextMtrl())));
  SV1Hist h;
  // The four values of a mode are first time, last time, total seconds and last position, in that
  // order.
  h.modes[1] = {100, 200, 300, 400};
  h.modes[3] = {0, 0, 0, 77};
  // marks[i][type - 1] comes back as GetDilgHist(type, i), so (7, 2) gives 255 and type 8 is out
  // of range.
  h.marks = {{1, 2, 3, 4, 5, 6, 7}, {0, 9, 8, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 255}};
  ASSERT_TRUE(WriteFile(base + ".mha", HistBytes(h)));

  CIMtrlInfoGetV1 reader;
  ASSERT_EQ(reader.Open(base, "mha"), 0);
  const auto& f = reader.GetFixed();
  EXPECT_EQ(f.GetDilgType(), 0);
  ASSERT_EQ(reader.GetDilgCount(), 3);
  EXPECT_EQ(f.getDilgBeginMs(2), 5000);
  EXPECT_EQ(f.getDilgEndMs(2), 6500);
  EXPECT_EQ(f.getDilgOrigTxt(0), QStringLiteral("Hello"));
  EXPECT_EQ(f.getDilgTranTxt(1), QStringLiteral("Nur hier"));
  EXPECT_EQ(f.getDilgOrigTxt(1), QString());
  EXPECT_EQ(f.getDilgBeginMs(3), -1);
  EXPECT_EQ(f.GetStreamName(0), QString());

  ASSERT_TRUE(reader.HasHist());
  const auto& hist = reader.GetHist();
  EXPECT_EQ(hist.GetLrnFrstTime(1), 100);
  EXPECT_EQ(hist.GetLrnLastTime(1), 200);
  EXPECT_EQ(hist.GetLrnTotalDurS(1), 300);
  EXPECT_EQ(hist.GetLrnLastPos(1), 400);
  EXPECT_EQ(hist.GetLrnLastPos(3), 77);
  EXPECT_EQ(hist.GetDilgHist(1, 0), 1);
  EXPECT_EQ(hist.GetDilgHist(7, 0), 7);
  EXPECT_EQ(hist.GetDilgHist(2, 1), 9);
  EXPECT_EQ(hist.GetDilgHist(7, 2), 255);
  EXPECT_EQ(hist.GetDilgHist(8, 2), 0);
}

TEST_F(V1Test, ReadsBitmapMaterialAndItsPackets) {
  const QString base = Base("old");
  const SV1Mtrl m = BitmapMtrl();
  ASSERT_TRUE(WriteFile(base + ".mtf", MtfBytes(m)));
  CIMtrlInfoGetV1 reader;
  ASSERT_EQ(reader.Open(base, "mha"), 0);
  // No .mha file was written, so Open still gives 0, only without history.
  EXPECT_FALSE(reader.HasHist());
  const auto& f = reader.GetFixed();
  EXPECT_EQ(f.GetDilgType(), 1);
  ASSERT_EQ(f.GetDilgCount(), 3);
  EXPECT_EQ(f.GetStreamName(0), QStringLiteral("en"));
  EXPECT_EQ(f.GetStreamName(1), QStringLiteral("English subtitl"));  // a name field holds 15
  EXPECT_EQ(f.GetStreamName(2), QStringLiteral("de"));
  EXPECT_EQ(f.GetStreamName(3), QStringLiteral("Deutsch"));
  EXPECT_EQ(f.GetPalette()[5], 0x505050u);
  EXPECT_EQ(f.GetCustomColors()[3], 4u);
  EXPECT_TRUE(f.GetCustomInUse());
  EXPECT_EQ(f.getDilgOrigTxt(0), QString());

  QByteArray packet;
  int param = 0;
  // Dialogue 1's original index 1 picks the second original packet.
  ASSERT_EQ(f.GetOrigPacket(1, &packet, &param), 0);
  EXPECT_EQ(packet, m.origPackets[1].data);
  EXPECT_EQ(param, m.origPackets[1].param);
  ASSERT_EQ(f.GetTranPacket(0, &packet, &param), 0);
  EXPECT_EQ(packet, m.tranPackets[0].data);
  EXPECT_EQ(f.GetOrigPacket(2, &packet, &param), -1);  // none
  EXPECT_EQ(f.GetTranPacket(2, &packet, &param), -1);  // number out of range
  EXPECT_EQ(f.GetOrigPacket(9, &packet, &param), -1);
}

TEST_F(V1Test, RefusedFixedFiles) {
  const QByteArray good = MtfBytes(TextMtrl());
  SV1Mtrl v2 = TextMtrl();
  v2.major = 2;
  QByteArray badMagic = good;
  badMagic[0] = 'X';
  QByteArray badRecord = good;
  // Offset 64 is the 32-byte file header plus the 16-byte text block header plus the 16-byte store
  // header.
  badRecord[64] = 0;  // first dialogue record's magic
  QByteArray blockVersion = good;
  // Byte 4 of the text block header, which starts at 32, is its major version.
  blockVersion[32 + 4] = 2;
  struct Case {
    const char* name;
    QByteArray bytes;
    int code;
  };
  // Cutting 3 bytes from the text file drops the last record's 2-byte extra text and one byte of
  // "Bye". In the bitmap file the records end at 352 + 3 × 44 = 484, so the cut at 486 ends inside
  // the first original index entry.
  const Case cases[] = {
      {"short header", good.left(20), 0x10000008},
      {"wrong magic", badMagic, 0x1000000a},
      {"version 2", MtfBytes(v2), 0x1000000b},
      {"block version", blockVersion, 0x1000000b},
      {"record magic", badRecord, 0x1000000a},
      {"cut texts", good.left(good.size() - 3), 0x10000008},
      {"cut bitmap index", MtfBytes(BitmapMtrl()).left(32 + 320 + 3 * 42 + 8), 0x10000008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFile(Base("bad") + ".mtf", c.bytes));
    CIMtrlInfoGetV1 reader;
    EXPECT_EQ(reader.Open(Base("bad"), "mha"), c.code);
    // A failed Open leaves the reader with no dialogues.
    EXPECT_EQ(reader.GetDilgCount(), 0);
  }
  CIMtrlInfoGetV1 reader;
  // A fixed file that does not exist gives the not-exist code.
  EXPECT_EQ(reader.Open(Base("missing"), "mha"), 0x10000004);
}

TEST_F(V1Test, HistoryChecks) {
  const QString base = Base("old");
  ASSERT_TRUE(WriteFile(base + ".mtf", MtfBytes(TextMtrl())));
  SV1Hist h;
  h.modes[0] = {5, 6, 7, 8};
  h.marks.assign(3, {1, 1, 1, 1, 1, 1, 1});

  SV1Hist mismatch = h;
  // The set header claims 2 dialogues against the fixed file's 3.
  mismatch.setCount = 2;
  SV1Hist minor = h;
  minor.minor = 0;
  QByteArray badMagic = HistBytes(h);
  // Offset 256 is the set header's magic, right after the 256-byte history header.
  badMagic[256] = 'X';
  struct Case {
    const char* name;
    QByteArray bytes;
    int code;
  };
  // "short" ends inside the 256-byte header. "cut records" keeps both headers and one 40-byte
  // record (32 bytes plus the 8-byte "note"), so two of the three records are missing.
  const Case cases[] = {
      {"minor version", HistBytes(minor), 0x10000017},
      {"set magic", badMagic, 0x10000016},
      {"short", HistBytes(h).left(100), 0x10000015},
      {"cut records", HistBytes(h).left(256 + 16 + 40), 0x10000015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFile(base + ".mha", c.bytes));
    CIMtrlInfoGetV1 reader;
    EXPECT_EQ(reader.Open(base, "mha"), c.code);
  }
  // A dialogue count that differs gives fresh marks; the mode records stay.
  ASSERT_TRUE(WriteFile(base + ".mha", HistBytes(mismatch)));
  CIMtrlInfoGetV1 reader;
  ASSERT_EQ(reader.Open(base, "mha"), 0);
  ASSERT_TRUE(reader.HasHist());
  // Every mark was written as 1, so 0 shows the marks were replaced; 7 is the total of modes[0] =
  // {5, 6, 7, 8}.
  EXPECT_EQ(reader.GetHist().GetDilgHist(2, 0), 0);
  EXPECT_EQ(reader.GetHist().GetLrnTotalDurS(0), 7);
}

TEST_F(V1Test, WritesSeedCorpora) {
  // The fuzz targets start from these files (kept in the source tree).
  const QString src = QString::fromLocal8Bit(qgetenv("VP_TEST_DATA"));
  // Skipped unless VP_WRITE_CORPUS is set and VP_TEST_DATA names the source tree.
  if (qEnvironmentVariableIsEmpty("VP_WRITE_CORPUS") || src.isEmpty()) GTEST_SKIP();
  QDir(src).mkpath("tests/corpus_fixed");
  QDir(src).mkpath("tests/corpus_hist");
  ASSERT_TRUE(WriteFile(src + "/tests/corpus_fixed/text.mtf", MtfBytes(TextMtrl())));
  ASSERT_TRUE(WriteFile(src + "/tests/corpus_fixed/bitmap.mtf", MtfBytes(BitmapMtrl())));
  SV1Hist h;
  h.modes[1] = {100, 200, 300, 400};
  h.marks = {{1, 2, 3, 4, 5, 6, 7}, {0, 9, 8, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 255}};
  ASSERT_TRUE(WriteFile(src + "/tests/corpus_hist/three.mha", HistBytes(h)));
}

}  // namespace
