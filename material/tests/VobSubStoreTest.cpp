// The bitmap store: pictures on request, reference widths, creation limits and
// edits of a loaded bitmap material.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "material/MtrlInfoFixedV2.h"
#include "material/tests/MtrlTestUtil.h"

using namespace NmMtrlInfoV2;
using namespace NmMtrlTest;

namespace {

// A packet whose decoded picture is w x h.
NmVobSubTest::SSubPacket PacketWH(int w, int h) {
  // Nested rectangles of colours 1 and 3 on background 0. The inner size w - 4 by h - 4 needs w
  // and h of at least 4, and the smallest used here is 20 by 10.
  NmVobSubTest::SSubPicture pic(w + 10, h + 4, 0);
  pic.FillRect(1, 1, w - 2, h - 2, 1);
  pic.FillRect(2, 2, w - 4, h - 4, 3);
  return NmVobSubTest::EncodeSubPacket(pic);
}

// Writes a bitmap material with one dialogue per picture; sizes[k] = {w, h},
// tran[k] tells the language.
int WriteBitmapMtrl(const QString& path, const std::vector<std::pair<int, int>>& sizes,
                    const std::vector<bool>& tran) {
  CMtrlInfoFixedCreateV2 fixed;
  // One dialogue more than pictures, so the last dialogue never gets a bitmap and serves as the
  // no-picture case.
  int ret = fixed.CreateMtrl(path, 1, static_cast<int>(sizes.size()) + 1, "ogg", kDilgType_VobSub);
  if (ret != 0) return ret;
  fixed.SetAudioDurMs(100000);
  auto& mgr = fixed.GetDilgMgrCreate();
  // Custom colours are passed but marked not in use, unlike SBitmapMtrl.
  mgr.SetPalette(kPalette, false, kCustom);
  for (size_t k = 0; k < sizes.size(); ++k) {
    const int i = static_cast<int>(k);
    // Dialogue i spans i * 1000 to i * 1000 + 800 ms, so dialogues never overlap.
    mgr.setDilgBeginMs(i, i * 1000);
    mgr.setDilgEndMs(i, i * 1000 + 800);
    const auto p = PacketWH(sizes[k].first, sizes[k].second);
    // Stops at the first refused picture and returns its code before saving.
    ret = tran[k] ? mgr.AddTranBitmap(i, p.bytes.data(), p.Len(), p.param)
                  : mgr.AddOrigBitmap(i, p.bytes.data(), p.Len(), p.param);
    if (ret != 0) return ret;
  }
  return fixed.SaveToMtrlFixedFile();
}

// Reaches the header by unchecked downcasts of the manager and its store, so it may only be used
// on a loaded bitmap material.
const SVobSubHdrV2& HdrOf(CMtrlInfoFixedV2& fixed) {
  return static_cast<CDilgInfoVobSubBaseV2*>(static_cast<CDilgMgrV2*>(fixed.GetDilgMgr())->GetStore())
      ->GetHdr();
}

// Equality ignores px: two images match by return code and size alone.
struct SImage {
  int ret = 0, w = -1, h = -1;
  const uint8_t* px = nullptr;
  bool operator==(const SImage& o) const { return ret == o.ret && w == o.w && h == o.h; }
};

// w and h start at -1, so an expected {-1, 0, 0} shows that a failing getter writes zeros.
SImage Orig(CIDilgMgrV2* mgr, int i, int target) {
  SImage im;
  im.ret = mgr->GetDilgOrigImage(i, target, im.px, im.w, im.h);
  return im;
}

}  // namespace

// With a reference width of 600, a target of 300 halves every picture no wider than it: 600 by 80
// becomes 300 by 40.
TEST(VobSubStore, PicturesAreScaledByTheReferenceWidth) {
  QTemporaryDir dir;
  const QString path = dir.filePath("v.mf2");
  // Widths 600, 600 and 700: the robust maximum ignores the one wide picture.
  ASSERT_EQ(WriteBitmapMtrl(path, {{600, 80}, {600, 80}, {700, 80}}, {false, false, false}), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  EXPECT_EQ(HdrOf(fixed).origRefWidth, 600);
  EXPECT_EQ(HdrOf(fixed).tranRefWidth, 300);  // 0 raised to the midpoint
  CIDilgMgrV2* mgr = fixed.GetDilgMgr();

  SImage im = Orig(mgr, 0, 300);
  ASSERT_EQ(im.ret, 0);
  EXPECT_EQ(im.w, 300);
  EXPECT_EQ(im.h, 40);
  ASSERT_NE(im.px, nullptr);
  // The 700-wide picture is scaled by 300 / 700, so its height is 80 * 300 / 700 = 34.28, kept as
  // 34.
  im = Orig(mgr, 2, 300);  // wider than the reference: scaled to the target
  EXPECT_EQ(im.w, 300);
  EXPECT_EQ(im.h, 34);

  SImage colored;
  // A colour request returns the same size as the plain request.
  colored.ret = mgr->GetDilgOrigImageColor(0, 300, 0xFF0000, colored.px, colored.w, colored.h);
  EXPECT_EQ(colored, (SImage{0, 300, 40}));

  // No picture: no bitmap for the language, index out of range, bad number.
  const SImage none{-1, 0, 0};
  // Dialogue 3 is the extra one without a picture; 9 is past the four dialogues.
  EXPECT_EQ(Orig(mgr, 3, 300), none);
  EXPECT_EQ(Orig(mgr, 9, 300), none);
  SImage tranIm;
  tranIm.ret = mgr->GetDilgTranImage(0, 300, tranIm.px, tranIm.w, tranIm.h);
  EXPECT_EQ(tranIm, none);
  // Only three original pictures exist (numbers 0 to 2), so number 3 finds nothing.
  mgr->setDilgOrigBitmapIndx(1, 3);
  EXPECT_EQ(Orig(mgr, 1, 300), none);
}

// The original width 500 is raised to the midpoint (500 + 620) / 2 = 560, while the translation
// width stays 620.
TEST(VobSubStore, ReferenceWidthsFarApartMeetHalfway) {
  QTemporaryDir dir;
  const QString path = dir.filePath("v.mf2");
  ASSERT_EQ(WriteBitmapMtrl(path, {{500, 30}, {620, 30}}, {false, true}), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  EXPECT_EQ(HdrOf(fixed).origRefWidth, 560);
  EXPECT_EQ(HdrOf(fixed).tranRefWidth, 620);
}

// In order, the adds are refused for a 40000-byte packet, a zero-length one, and dialogue 2 of a
// two-dialogue material. After the refused adds, dialogue 0 still shows -1; the first accepted add
// becomes number 0.
TEST(VobSubStore, CreationRefusesWhatTheFormatCannotHold) {
  CMtrlInfoFixedCreateV2 fixed;
  ASSERT_EQ(fixed.CreateMtrl("unused.mf2", 1, 2, "ogg", kDilgType_VobSub), 0);
  auto& mgr = fixed.GetDilgMgrCreate();
  std::vector<uint8_t> big(40000, 0);
  const auto ok = PacketWH(20, 10);
  EXPECT_EQ(mgr.AddOrigBitmap(0, big.data(), 40000, 4), -1);
  EXPECT_EQ(mgr.AddOrigBitmap(0, big.data(), 0, 0), -1);
  EXPECT_EQ(mgr.AddOrigBitmap(2, ok.bytes.data(), ok.Len(), ok.param), -1);
  EXPECT_EQ(mgr.getDilgOrigBitmapIndx(0), -1);
  EXPECT_EQ(mgr.AddOrigBitmap(0, ok.bytes.data(), ok.Len(), ok.param), 0);
  EXPECT_EQ(mgr.getDilgOrigBitmapIndx(0), 0);

  // Operations of the other type do nothing; a text material has no pictures.
  CMtrlInfoFixedCreateV2 txt;
  ASSERT_EQ(txt.CreateMtrl("unused.mf2", 1, 1, "ogg", kDilgType_Txt), 0);
  // The 0 returned here does not mean a picture was stored; the image request still fails.
  EXPECT_EQ(txt.GetDilgMgrCreate().AddOrigBitmap(0, ok.bytes.data(), ok.Len(), ok.param), 0);
  EXPECT_EQ(txt.GetDilgMgrCreate().getDilgOrigBitmapIndx(0), 0);
  SImage im;
  im.ret = txt.GetDilgMgr()->GetDilgOrigImage(0, 300, im.px, im.w, im.h);
  EXPECT_EQ(im, (SImage{-1, 0, 0}));
  // Type 5 is refused, and so is a count of 40000 dialogues.
  EXPECT_EQ(fixed.CreateMtrl("x.mf2", 1, 1, "ogg", 5), -1);
  EXPECT_EQ(fixed.CreateMtrl("x.mf2", 1, 40000, "ogg", kDilgType_Txt), -1);
}

// The material has four dialogues, the fourth without a picture. Inserting at 0 shifts the others
// up. The new dialogue is pointed at original picture 1, the 200-wide one. Deleting index 1
// removes the old owner of picture 0, which leaves four dialogues again.
TEST(VobSubStore, EditedBitmapMaterialKeepsItsPictures) {
  QTemporaryDir dir;
  const QString path = dir.filePath("v.mf2");
  ASSERT_EQ(WriteBitmapMtrl(path, {{300, 40}, {200, 40}, {250, 20}}, {false, false, true}), 0);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  CIDilgMgrV2* mgr = fixed.GetDilgMgr();
  const SImage second = Orig(mgr, 1, 150);
  ASSERT_EQ(second.ret, 0);

  ASSERT_EQ(fixed.InsertDilg(0, 10, 20), 0);
  mgr->setDilgOrigBitmapIndx(0, 1);
  ASSERT_EQ(fixed.DelDilg(1), 0);
  ASSERT_EQ(fixed.UpdateToMtrlFixedFile(), 0);

  CMtrlInfoFixedV2 again;
  ASSERT_EQ(again.LoadFromFixedFile(path), 0);
  CIDilgMgrV2* m2 = again.GetDilgMgr();
  ASSERT_EQ(m2->GetDilgCount(), 4);
  EXPECT_EQ(m2->getDilgBeginMs(0), 10);
  // Dialogues 0 and 1 now share picture 1, so after saving and reloading both give the image
  // measured before the edits.
  EXPECT_EQ(Orig(m2, 0, 150), second);
  EXPECT_EQ(Orig(m2, 1, 150), second);
  EXPECT_EQ(m2->getDilgTranBitmapIndx(2), 0);
  EXPECT_TRUE(m2->HasTranDilg());
  // The reference width is unchanged although no dialogue uses picture 0 any more.
  EXPECT_EQ(HdrOf(again).origRefWidth, HdrOf(fixed).origRefWidth);
}
