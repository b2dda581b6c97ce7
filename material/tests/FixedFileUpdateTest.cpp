// Updating a fixed file: what is rewritten, how the blocks move and grow, and
// that a failed update changes neither the file nor the material.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "material/LeBytes.h"
#include "material/MtrlErr.h"
#include "material/MtrlInfoFixedV2.h"
#include "material/tests/MtrlTestUtil.h"

using namespace NmMtrlInfoV2;
using namespace NmMtrlInfoCommon;
using namespace NmMtrlTest;

namespace {

// Three dialogues, the last without text, so its text length can grow from zero.
const std::vector<SDilg> kDilgs = {
    {1000, 2000, "one", "eins"}, {2500, 3000, "two", "zwei"}, {4000, 5000, "", ""}};

// Reads little-endian fields from the saved bytes at the layout's offsets.
uint32_t U32At(const std::string& b, size_t at) {
  return NmLe::GetU32(reinterpret_cast<const uint8_t*>(b.data() + at));
}
int I16At(const std::string& b, size_t at) {
  return NmLe::GetI16(reinterpret_cast<const uint8_t*>(b.data() + at));
}

// File names in a folder other than the material.
QStringList Leftovers(const QTemporaryDir& dir, const QString& keep) {
  // Hidden files are listed too, so any temporary copy an update leaves shows up.
  QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  names.removeAll(keep);
  return names;
}

}  // namespace

TEST(FixedFileUpdate, NothingChangedWritesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  // With the file removed, an update that opened it would fail or recreate it. A 0 with no file
  // shows it touched nothing.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  EXPECT_FALSE(QFile::exists(path));
}

TEST(FixedFileUpdate, TextChangesGrowAndShrinkTheDialogueBlock) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);

  // Growing: the dialogue block is the last one and simply grows; the file is
  // then exactly a new file with the same content.
  std::vector<SDilg> grown = kDilgs;
  // 300 characters add 600 bytes to the last record's text.
  grown[2].orig = QString(300, 'g');
  fixed.GetDilgMgr()->setDilgOrigTxt(2, grown[2].orig);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  const QString expectPath = dir.filePath("expect.mf2");
  ASSERT_EQ(MakeTxtMtrl(expectPath, grown, {{0, -1}}, 60000), 0);
  const std::string grownBytes = ReadBytes(expectPath);
  EXPECT_EQ(ReadBytes(path), grownBytes);
  // Only the expected file sits beside the material: the update left no temporary file.
  EXPECT_EQ(Leftovers(dir, "m.mf2"), QStringList{"expect.mf2"});

  // Shrinking: the header records the new length; the old tail stays behind
  // the block, as an in-place rewrite leaves it.
  fixed.GetDilgMgr()->setDilgOrigTxt(2, "");
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  const std::string shrunk = ReadBytes(path);
  const std::string original = [&] {
    // Rebuilds the expected file with the original texts, whose length the shrunk block now has.
    MakeTxtMtrl(expectPath, kDilgs, {{0, -1}}, 60000);
    return ReadBytes(expectPath);
  }();
  // The file keeps its grown size: the front equals a new file with the original texts, and the
  // rest is the grown file's tail.
  EXPECT_EQ(shrunk.size(), grownBytes.size());
  EXPECT_EQ(shrunk.substr(0, original.size()), original);
  EXPECT_EQ(shrunk.substr(original.size()), grownBytes.substr(original.size()));

  CMtrlInfoFixedV2 again;
  ASSERT_EQ(again.LoadFromFixedFile(path), 0);
  EXPECT_EQ(again.GetDilgMgr()->getDilgOrigTxt(2), "");
  EXPECT_EQ(again.GetDilgMgr()->getDilgOrigTxt(1), "two");
}

TEST(FixedFileUpdate, DeletedDialogueRenumbersTheRecordsBehind) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  // Text-less dialogues give back-to-back 32-byte records, so record n lies at 3104 + 32 n.
  const std::vector<SDilg> blank = {{0, 1, "", ""}, {2, 3, "", ""}, {4, 5, "", ""}};
  ASSERT_EQ(MakeTxtMtrl(path, blank, {{0, -1}}, 60000), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  ASSERT_EQ(fixed.DelDilg(0), 0);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  const std::string b = ReadBytes(path);
  EXPECT_EQ(U32At(b, 44), 16u + 16 + 2 * 32);  // dialogue block length
  EXPECT_EQ(I16At(b, 3088 + 10), 2);           // count
  // Offset 4 of a record is its number, renumbered from 1 to 0; offset 8 is its begin time.
  EXPECT_EQ(I16At(b, 3104 + 4), 0);
  EXPECT_EQ(I16At(b, 3104 + 8), 2);  // begin of the former dialogue 1
  EXPECT_EQ(I16At(b, 3136 + 4), 1);
}

TEST(FixedFileUpdate, GrownParagraphBlockMovesTheDialogueBlock) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  const std::string before = ReadBytes(path);
  const std::string dilgBlock = before.substr(3072);

  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  // 50 paragraphs (1016 bytes) still fit in front of 3072.
  for (int k = 1; k < 50; ++k) ASSERT_EQ(fixed.SplitPrgp(k - 1, k * 1000), 0);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  std::string b = ReadBytes(path);
  EXPECT_EQ(U32At(b, 36), 16u + 50 * 20);
  EXPECT_EQ(U32At(b, 40), 3072u);
  EXPECT_EQ(b.substr(3072), dilgBlock);

  // 110 paragraphs (2216 bytes) do not: the dialogue block moves to the next
  // 1024 boundary after the paragraph block, plus 1024.
  for (int k = 50; k < 110; ++k) ASSERT_EQ(fixed.SplitPrgp(k - 1, k * 500 + 25000), 0);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  b = ReadBytes(path);
  const uint32_t prgpLen = 16 + 110 * 20;
  EXPECT_EQ(U32At(b, 36), prgpLen);
  EXPECT_EQ(U32At(b, 40), 4096u + 1024);
  EXPECT_EQ(U32At(b, 44), dilgBlock.size());
  EXPECT_EQ(b.substr(5120), dilgBlock);
  // From the paragraph block's end at 3240 up to 5120 only zeros remain. The old 156-byte dialogue
  // block ended at 3228, inside the paragraph bytes.
  EXPECT_EQ(b.substr(1024 + prgpLen, 5120 - 1024 - prgpLen), std::string(5120 - 1024 - prgpLen, '\0'));

  CMtrlInfoFixedV2 again;
  ASSERT_EQ(again.LoadFromFixedFile(path), 0);
  EXPECT_EQ(again.GetPrgpCount(), 110);
  EXPECT_EQ(again.GetDilgMgr()->GetDilgCount(), 3);
  EXPECT_EQ(again.GetDilgMgr()->getDilgTranTxt(1), "zwei");
  // The reloaded paragraph-to-dialogue table equals the one in memory.
  EXPECT_EQ(again.GetPrgpDilgTable(), fixed.GetPrgpDilgTable());
}

TEST(FixedFileUpdate, AudioDurationRewritesOnlyTheHeader) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  std::string expect = ReadBytes(path);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  ASSERT_EQ(fixed.SetAudioDurMs(70000), 0);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  // 70000 is 0x011170, so bytes 24 to 26 become 0x70, 0x11 and 0x01, and byte 27 stays 0.
  expect[24] = static_cast<char>(70000 & 0xFF);
  expect[25] = static_cast<char>((70000 >> 8) & 0xFF);
  expect[26] = static_cast<char>(70000 >> 16);
  EXPECT_EQ(ReadBytes(path), expect);
}

TEST(FixedFileUpdate, FailedUpdatesKeepFileAndMaterial) {
  QTemporaryDir dir;
  // A file whose paragraph block lies behind its dialogue block: the
  // dialogue block may not grow into it.
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  std::string b = ReadBytes(path);
  const std::string prgp = b.substr(1024, 36);
  const std::string dilg = b.substr(3072);
  CBytes swapped;
  // Keeps header bytes 0 to 31 and 48 to 63 and rewrites the block table. Paragraphs go at 2048
  // with length 36, and dialogues at 1024 with their old length.
  swapped.Raw(b.substr(0, 32)).I32(2048).U32(36).I32(1024).U32(dilg.size()).Raw(b.substr(48, 16)).PadTo(1024);
  swapped.Raw(dilg).PadTo(2048).Raw(prgp);
  WriteBytes(path, swapped.Str());

  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  ASSERT_EQ(fixed.GetDilgMgr()->getDilgTranTxt(1), "zwei");
  // 600 characters replace 4, adding 1192 bytes. The 156-byte block at 1024 would then run past
  // 2048, where the paragraphs begin.
  fixed.GetDilgMgr()->setDilgTranTxt(1, QString(600, 'z'));
  EXPECT_EQ(fixed.UpdateToMtrlFixedFile(), kMtrlErr_Internal);
  // The file is left exactly as written, with the change still pending and the new text kept in
  // memory.
  EXPECT_EQ(ReadBytes(path), swapped.Str());
  EXPECT_TRUE(fixed.IsDilgChanged());
  EXPECT_EQ(fixed.GetDilgMgr()->getDilgTranTxt(1), QString(600, 'z'));
  EXPECT_TRUE(Leftovers(dir, "m.mf2").isEmpty());

  // A change that fits is written.
  fixed.GetDilgMgr()->setDilgTranTxt(1, "zw");
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  CMtrlInfoFixedV2 again;
  ASSERT_EQ(again.LoadFromFixedFile(path), 0);
  EXPECT_EQ(again.GetDilgMgr()->getDilgTranTxt(1), "zw");

  // A folder that went away: the update cannot open its copy.
  QTemporaryDir gone;
  const QString lost = gone.filePath("lost.mf2");
  ASSERT_EQ(MakeTxtMtrl(lost, kDilgs, {{0, -1}}, 60000), 0);
  CMtrlInfoFixedV2 orphan;
  ASSERT_EQ(orphan.LoadFromFixedFile(lost), 0);
  orphan.SplitPrgp(0, 2000);
  // Removing the folder after the load leaves the material with a path it cannot write.
  ASSERT_TRUE(gone.remove());
  EXPECT_EQ(orphan.UpdateToMtrlFixedFile(), kMtrlErr_OpenWrite);
  // The split stays pending in memory, while the header still records one 36-byte paragraph block.
  EXPECT_TRUE(orphan.IsPrgpChanged());
  EXPECT_EQ(orphan.GetPrgpCount(), 2);
  EXPECT_EQ(orphan.GetHdr().GetPrgpLength(), 36u);
}

TEST(FixedFileUpdate, LongTextsAreKeptToWhatARecordHolds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  QString longText(40000, 'a');
  longText[32766] = QChar(0xD83D);  // a surrogate pair across the limit
  longText[32767] = QChar(0xDE00);
  fixed.GetDilgMgr()->setDilgOrigTxt(0, longText);
  // The kept 32766 units end before the pair, so neither half of it is stored.
  EXPECT_EQ(fixed.GetDilgMgr()->getDilgOrigTxt(0), longText.left(32766));
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  CMtrlInfoFixedV2 again;
  ASSERT_EQ(again.LoadFromFixedFile(path), 0);
  EXPECT_EQ(again.GetDilgMgr()->getDilgOrigTxt(0), longText.left(32766));
  // The same record's translation is unaffected by the cut.
  EXPECT_EQ(again.GetDilgMgr()->getDilgTranTxt(0), "eins");
}
