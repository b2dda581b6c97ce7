// The fixed file's bytes against files built by hand from the format tables,
// and write -> read -> write round trips of both dialogue stores.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "material/MtrlInfoFixedV2.h"
#include "material/tests/MtrlTestUtil.h"

using namespace NmMtrlInfoV2;
using namespace NmMtrlTest;

namespace {

// Four-byte magic written in front of the dialogue block and in front of every dialogue record, in
// the text store and the bitmap store alike.
const char kDilgMagic[] = "\xED\xDC\xCB\xBA";

// File header and paragraph block of a new file with one paragraph 0 to -1
// and no paragraph texts: the dialogue block lies at 3072.
CBytes HeadOfNewFile(int durMs, int dilgLen) {
  CBytes b;
  // File header: major 2 at offset 4 and minor 0 at offset 6, then 64, where the header's fields
  // end. The audio extension is at 16, written two bytes per character. The audio duration is at
  // 24, where the update test patches it.
  b.Magic("MTFH").I16(2).I16(0).I16(64).Zeros(6).Txt("ogg").U16(0).U32(durMs).Zeros(4);
  // Block table at 32: paragraph block at 1024 with length 36, a 16-byte header plus one 20-byte
  // record. Then the dialogue block at 3072 with its length at 44, and zeros up to 1024.
  b.I32(1024).U32(36).I32(3072).U32(dilgLen).Zeros(16).PadTo(1024);
  // Paragraph block header of 16 bytes, the size its third field names, with the paragraph count 1
  // at offset 10.
  b.Magic("PRGH").I16(1).I16(0).I16(16).I16(1).U32(0);
  // The one paragraph record runs from 0 to -1, an open end that a load fills in. A 16-bit text
  // length at record offset 12 stays 0 because there is no text.
  b.Magic("\xFD\xDB\xB9\x97").I32(0).I32(-1).U16(0).U16(0).U32(0).PadTo(3072);
  return b;
}

// Covers both texts set, a 15-character original with an empty translation, and an empty original.
const std::vector<SDilg> kTxtDilgs = {
    {1000, 2500, "Hi", QString::fromUtf8("Hallo \xe4\xbd\xa0")},
    {3000, 4000, "Fifteen chars!!", ""},
    {4100, 5000, "", "x"},
};

std::string ExpectedTxtFile() {
  CBytes store;
  // Text store header: version 1.0, 16 as its own size, and the dialogue count 3 at offset 10.
  store.Magic("MTTH").I16(1).I16(0).I16(16).I16(3).U32(0);
  for (size_t i = 0; i < kTxtDilgs.size(); ++i) {
    const SDilg& d = kTxtDilgs[i];
    store.Magic(kDilgMagic).I16(static_cast<int>(i)).I16(0).I32(d.beginMs).I32(d.endMs);
    // Lengths are in bytes, two per character, so "Hi" gives 4. Each record is 32 bytes in front
    // of its two texts, which follow unpadded.
    store.U16(d.orig.size() * 2).U16(d.tran.size() * 2).U16(0).U16(0).U16(0).Zeros(6);
    store.Txt(d.orig).Txt(d.tran);
  }
  const int dilgLen = 16 + static_cast<int>(store.Size());
  CBytes file = HeadOfNewFile(60000, dilgLen);
  // Dialogue block header, counted in dilgLen along with the store. The 0 at offset 10 selects the
  // text store; the bitmap file writes 1 there.
  file.Magic(kDilgMagic).I16(1).I16(0).I16(16).I16(0).Zeros(4).Raw(store.Str());
  return file.Str();
}

std::string ExpectedBitmapFile(const SBitmapMtrl& m) {
  const auto& orig0 = m.orig0;
  const auto& tran0 = m.tran0;
  const auto& tran1 = m.tran1;
  const int dataLen = orig0.Len() + tran0.Len() + tran1.Len();
  CBytes name[4];
  name[0].Txt("en");
  name[1].Txt("zh");
  name[2].Txt("English");
  name[3].Txt("Chinese, a name");  // cut to 15 characters
  CBytes s;
  // Bitmap store header: records begin at 312 and there are 2 dialogues at offset 10. The 1 and 2
  // at offsets 16 and 18 match the one original and two translated bitmaps indexed below.
  s.Magic("MTGH").I16(1).I16(0).I16(312).I16(2).Zeros(4).I16(1).I16(2).Zeros(12);
  // Offset and length pairs counted from the store start: records at 312 (2 x 44 = 88), index at
  // 1336 (3 x 16 = 48), and bitmap data at 2360.
  s.I32(312).I32(88).I32(1336).I32(48).I32(2360).I32(dataLen);
  for (auto& n : name) s.Raw(n.Str()).Zeros(32 - n.Size());
  for (uint32_t c : kPalette) s.U32(c);
  for (uint32_t c : kCustom) s.U32(c);
  // Reference widths: 102 and 42 differ by 60, so 42 rises to 42 + 60 / 2.
  s.U8(1).Zeros(7).I32(102).I32(72).Zeros(32);
  // Record 0 uses original bitmap 0 and translated bitmap 0. Record 1 has -1, meaning no original
  // bitmap, and translated bitmap 1, as the round-trip test reads back.
  s.Magic(kDilgMagic).I16(0).I16(0).I32(500).I32(1500).I32(0).I32(0).U16(0).U16(0).U16(0).Zeros(14);
  s.Magic(kDilgMagic).I16(1).I16(0).I32(2000).I32(2600).I32(-1).I32(1).U16(0).U16(0).U16(0).Zeros(14);
  s.PadTo(1336);
  const char kIndx[] = "\xFC\xF9\x95\x51";
  // Each index entry holds an offset into the bitmap data, a 16-bit length and the param. The
  // offsets are the sums of the lengths before them.
  s.Magic(kIndx).U32(0).I16(orig0.Len()).I16(orig0.param).U32(0);
  s.Magic(kIndx).U32(orig0.Len()).I16(tran0.Len()).I16(tran0.param).U32(0);
  s.Magic(kIndx).U32(orig0.Len() + tran0.Len()).I16(tran1.Len()).I16(tran1.param).U32(0);
  s.PadTo(2360);
  for (const auto* p : {&orig0, &tran0, &tran1}) s.Raw(std::string(p->bytes.begin(), p->bytes.end()));
  CBytes file = HeadOfNewFile(60000, 16 + static_cast<int>(s.Size()));
  file.Magic(kDilgMagic).I16(1).I16(0).I16(16).I16(1).Zeros(4).Raw(s.Str());
  return file.Str();
}

// Copies a loaded material into a new file through the creation classes.
int CopyThroughCreation(CMtrlInfoFixedV2& src, const QString& path) {
  CIDilgMgrV2* in = src.GetDilgMgr();
  CMtrlInfoFixedCreateV2 dst;
  // The counts, audio extension and dialogue type are given when the file is created, before any
  // value is set.
  int ret =
      dst.CreateMtrl(path, src.GetPrgpCount(), in->GetDilgCount(), src.GetAudioExt(), in->GetDilgType());
  if (ret != 0) return ret;
  dst.SetAudioDurMs(src.GetAudioDurMs());
  // The loaded paragraphs have their open ends filled in; write what was read.
  for (int p = 0; p < src.GetPrgpCount(); ++p) dst.setPrgpTimeRange(p, 0, -1);
  auto& out = dst.GetDilgMgrCreate();
  // Copies each dialogue's times and texts; the code from SaveToMtrlFixedFile is the result.
  for (int i = 0; i < in->GetDilgCount(); ++i) {
    out.setDilgBeginMs(i, in->getDilgBeginMs(i));
    out.setDilgEndMs(i, in->getDilgEndMs(i));
    out.setDilgOrigTxt(i, in->getDilgOrigTxt(i));
    out.setDilgTranTxt(i, in->getDilgTranTxt(i));
  }
  return dst.SaveToMtrlFixedFile();
}

}  // namespace

TEST(FixedFileLayout, NewTextMaterialMatchesTheHandBuiltBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  // One paragraph from 0 to -1 and 60000 ms of audio, as HeadOfNewFile assumes.
  ASSERT_EQ(MakeTxtMtrl(path, kTxtDilgs, {{0, -1}}, 60000), 0);
  EXPECT_EQ(ReadBytes(path), ExpectedTxtFile());
}

TEST(FixedFileLayout, NewBitmapMaterialMatchesTheHandBuiltBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("v.mf2");
  SBitmapMtrl mtrl;
  ASSERT_EQ(mtrl.Write(path), 0);
  EXPECT_EQ(ReadBytes(path), ExpectedBitmapFile(mtrl));
}

TEST(FixedFileRoundTrip, TextStoreReadsBackAndWritesTheSameBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kTxtDilgs, {{0, -1}}, 60000), 0);
  const std::string original = ReadBytes(path);

  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  ASSERT_TRUE(fixed.IsLoaded());
  EXPECT_EQ(fixed.GetAudioExt(), "ogg");
  EXPECT_EQ(fixed.GetAudioDurMs(), 60000);
  CIDilgMgrV2* mgr = fixed.GetDilgMgr();
  EXPECT_EQ(mgr->GetDilgType(), kDilgType_Txt);
  ASSERT_EQ(mgr->GetDilgCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mgr->getDilgBeginMs(i), kTxtDilgs[i].beginMs);
    EXPECT_EQ(mgr->getDilgEndMs(i), kTxtDilgs[i].endMs);
    EXPECT_EQ(mgr->getDilgOrigTxt(i), kTxtDilgs[i].orig);
    EXPECT_EQ(mgr->getDilgTranTxt(i), kTxtDilgs[i].tran);
  }
  EXPECT_TRUE(mgr->HasOrigDilg());
  EXPECT_TRUE(mgr->HasTranDilg());
  EXPECT_FALSE(mgr->HasDilgExtra());

  const QString copy = dir.filePath("copy.mf2");
  // Writing the loaded values through the creation classes must reproduce the file byte for byte.
  ASSERT_EQ(CopyThroughCreation(fixed, copy), 0);
  EXPECT_EQ(ReadBytes(copy), original);

  // A change that restores the same values rewrites the same bytes.
  mgr->setDilgOrigTxt(1, "changed");
  // Restoring the old value still marks a change, so the update below rewrites the store instead
  // of skipping it.
  mgr->setDilgOrigTxt(1, kTxtDilgs[1].orig);
  ASSERT_TRUE(fixed.IsDilgChanged());
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  EXPECT_FALSE(fixed.IsDilgChanged());
  EXPECT_EQ(ReadBytes(path), original);
}

TEST(FixedFileRoundTrip, BitmapStoreReadsBackAndWritesTheSameBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("v.mf2");
  SBitmapMtrl mtrl;
  ASSERT_EQ(mtrl.Write(path), 0);
  const std::string original = ReadBytes(path);

  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  CIDilgMgrV2* mgr = fixed.GetDilgMgr();
  EXPECT_EQ(mgr->GetDilgType(), kDilgType_VobSub);
  EXPECT_EQ(mgr->GetDilgKind(), 1);
  ASSERT_EQ(mgr->GetDilgCount(), 2);
  EXPECT_EQ(mgr->getDilgBeginMs(1), 2000);
  EXPECT_EQ(mgr->getDilgOrigBitmapIndx(0), 0);
  EXPECT_EQ(mgr->getDilgOrigBitmapIndx(1), -1);
  EXPECT_EQ(mgr->getDilgTranBitmapIndx(1), 1);
  EXPECT_EQ(mgr->getDilgOrigTxt(0), "");

  // Reaches the bitmap store behind the manager to check the header that ExpectedBitmapFile wrote.
  auto* store = static_cast<CDilgInfoVobSubBaseV2*>(static_cast<CDilgMgrV2*>(mgr)->GetStore());
  EXPECT_EQ(store->GetStreamName(0), "en");
  EXPECT_EQ(store->GetStreamName(3), "Chinese, a name");
  EXPECT_EQ(store->GetHdr().origRefWidth, 102);
  EXPECT_EQ(store->GetHdr().tranRefWidth, 72);
  EXPECT_EQ(store->GetHdr().palette[13], 0xABCDEFu);
  EXPECT_EQ(store->GetHdr().useCustom, 1);

  // Moving a bitmap number and back rewrites the same bytes.
  mgr->setDilgOrigBitmapIndx(1, 0);
  // -1 is what record 1 held, so the rewritten store equals the original.
  mgr->setDilgOrigBitmapIndx(1, -1);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);
  EXPECT_EQ(ReadBytes(path), original);

  // The reloaded store writes the same bytes again.
  CMtrlInfoFixedV2 again;
  ASSERT_EQ(again.LoadFromFixedFile(path), 0);
  // Record 0 already begins at 500. Setting it anyway marks a change, so the reloaded store is
  // written out.
  again.GetDilgMgr()->setDilgBeginMs(0, 500);
  ASSERT_EQ(again.UpdateToMtrlFixedFile(), 0);
  EXPECT_EQ(ReadBytes(path), original);
}
