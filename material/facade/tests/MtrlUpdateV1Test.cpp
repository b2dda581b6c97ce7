/*
 * Checks the conversion of a version-1 material into version 2. Each test writes old ".mtf" bytes,
 * and optionally ".mha" bytes, from the version-1 test writer into a temporary directory and runs
 * CMtrlUpdateV1ToV2. Only when that returned 0 does it reopen the new material through the facade
 * and compare dialogues, paragraphs, bitmap numbers and history. Refused inputs must give -1 and
 * either no message or a loading message naming the old ".mtf", and no new material is written.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlUpdateV1ToV2.h"
#include "material/version1/testsupport/V1Writer.h"

namespace {

using namespace NmTestV1;

class UpdateTest : public ::testing::Test {
 protected:
  int Update(QString* error) {
    NmMtrlInfo::CMtrlUpdateV1ToV2 update;
    return update.Update(mOld, mNew, QFile::encodeName(mNew), error);
  }
  int OpenNew() { return mMtrl->LoadFromMtrlFile(mNew, QFile::encodeName(mNew)); }
  QTemporaryDir mDir;
  // mOld and mNew are base names without extension, to which the tests append ".mtf", ".mha",
  // ".ogg" or ".mf2". mDir must stay declared above them, because members initialise in
  // declaration order.
  QString mOld = mDir.filePath("old");
  QString mNew = mDir.filePath("new");
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mMtrl{NmMtrlInfo::CreateMtrlInfo()};
};

TEST_F(UpdateTest, TextMaterialWithHistory) {
  SV1Mtrl m;
  m.dilgs = {{1000, 2000, "Hello", "Hallo"}, {3000, 4000, "", "Nur"}, {5000, 6000, "Bye", "Tschüss"}};
  ASSERT_TRUE(WriteFile(mOld + ".mtf", MtfBytes(m)));
  SV1Hist h;
  h.modes[0] = {10, 20, 30, 40};
  h.modes[2] = {11, 21, 31, 41};
  // Seven values per dialogue, but the expectations read only the second and third, as the Ls and
  // Pr marks (dialogue 0 gives Ls 2, dialogue 1 gives Pr 7); Im, Vo and Wr read 0.
  h.marks = {{1, 2, 3, 4, 5, 6, 7}, {9, 8, 7, 6, 5, 4, 3}, {0, 0, 0, 0, 0, 0, 0}};
  ASSERT_TRUE(WriteFile(mOld + ".mha", HistBytes(h)));
  const QByteArray oldBytes = MtfBytes(m);

  QString error = "x";
  ASSERT_EQ(Update(&error), 0);
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(OpenNew(), 0);
  NmMtrlInfo::IMtrlInfoFixed* f = mMtrl->GetFixed();
  EXPECT_EQ(mMtrl->GetAudioFilePath(), mNew + ".ogg");
  ASSERT_EQ(f->GetDilgCount(), 3);
  EXPECT_EQ(f->getDilgBeginMs(2), 5000);
  EXPECT_EQ(f->getDilgEndMs(2), 6000);
  EXPECT_EQ(f->getDilgTranTxt(2), QStringLiteral("Tschüss"));
  EXPECT_EQ(f->getDilgOrigTxt(1), QString());
  // One paragraph over the whole audio.
  f->SetAudioDurMs(7000);
  ASSERT_EQ(f->GetPrgpCount(), 1);
  int b = -1, e = -1, first = -1, last = -1;
  f->GetPrgpTimeRange(0, &b, &e);
  f->GetPrgpDilgRange(0, &first, &last);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(e, 7000);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 2);

  NmMtrlInfo::IMtrlInfoHist* hist = mMtrl->GetHist();
  EXPECT_EQ(hist->GetLrnFrstTime(0), 10);
  EXPECT_EQ(hist->GetLrnLastTime(0), 20);
  EXPECT_EQ(hist->GetLrnTotalDurS(2), 31);
  int pos = 0;
  hist->GetLrnLastPos(2, &pos);
  EXPECT_EQ(pos, 41);
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Ls, 0), 2);
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Pr, 1), 7);
  for (int t : {1, 4, 5}) EXPECT_EQ(hist->GetDilgHist(t, 0), 0) << t;

  // The old files are left as they were.
  QFile old(mOld + ".mtf");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), oldBytes);
}

TEST_F(UpdateTest, BitmapMaterialWithoutHistory) {
  SV1Mtrl m;
  m.dilgType = 1;
  m.names = {"en", "English", "de", "Deutsch"};
  for (int k = 0; k < 16; ++k) m.palette[k] = k == 2 ? 0xFFFFFF : 0x101010 * k;
  m.custom = {5, 6, 7, 8};
  m.customInUse = false;
  m.origPackets = {TestPacket(100, 2), TestPacket(120, 2)};
  m.tranPackets = {TestPacket(90, 2)};
  // The last two values pick the original and translation packets. Dialogue 0 points at original
  // packet 1 and dialogue 1 at packet 0, yet after the update they read 0 and 1.
  m.dilgs = {{1000, 2000, {}, {}, 1, -1}, {3000, 4000, {}, {}, 0, 0}, {5000, 6000, {}, {}, -1, -1}};
  ASSERT_TRUE(WriteFile(mOld + ".mtf", MtfBytes(m)));
  QString error;
  ASSERT_EQ(Update(&error), 0);
  // Without an old ".mha", no new history file is written.
  EXPECT_FALSE(QFile::exists(mNew + ".mha"));
  ASSERT_EQ(OpenNew(), 0);
  NmMtrlInfo::IMtrlInfoModify* mod = mMtrl->GetModify();
  EXPECT_EQ(mMtrl->GetFixed()->GetDilgType(), 1);
  // Packets are added in dialogue order, so numbers follow that order.
  EXPECT_EQ(mod->getDilgOrigBitmapIndx(0), 0);
  EXPECT_EQ(mod->getDilgOrigBitmapIndx(1), 1);
  EXPECT_EQ(mod->getDilgOrigBitmapIndx(2), -1);
  EXPECT_EQ(mod->getDilgTranBitmapIndx(0), -1);
  EXPECT_EQ(mod->getDilgTranBitmapIndx(1), 0);
  const unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  EXPECT_EQ(mMtrl->GetFixed()->GetDilgOrigImage(0, 120, &pixels, &w, &h), 0);
  EXPECT_GT(w, 0);
}

TEST_F(UpdateTest, RefusedOldMaterials) {
  QString error = "x";
  EXPECT_EQ(Update(&error), -1);  // no file: not of version 1, no text
  EXPECT_TRUE(error.isEmpty());

  SV1Mtrl v2;
  // A major version of 2 is refused as not version 1, and no message is given.
  v2.major = 2;
  ASSERT_TRUE(WriteFile(mOld + ".mtf", MtfBytes(v2)));
  EXPECT_EQ(Update(&error), -1);
  EXPECT_TRUE(error.isEmpty());

  SV1Mtrl m;
  m.dilgs = {{1000, 2000, "a", "b"}};
  QByteArray cut = MtfBytes(m);
  // Dropping the last two bytes makes the old file fail to load, which gives the loading message
  // and no new ".mf2".
  cut.chop(2);
  ASSERT_TRUE(WriteFile(mOld + ".mtf", cut));
  EXPECT_EQ(Update(&error), -1);
  EXPECT_EQ(error, QStringLiteral("Loading \"%1.mtf\" error!").arg(mOld));
  EXPECT_FALSE(QFile::exists(mNew + ".mf2"));
}

}  // namespace
