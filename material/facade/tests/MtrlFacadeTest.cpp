/*
 * Checks the material facade from CreateMtrlInfo from end to end against real files in a temporary
 * folder. The tests open a generated text material and read its fields, save edits and history and
 * reload them, and check that reloading drops unsaved work. They also cover a save that fails,
 * opens that fail and leave the facade closed with default values, and writing new text and bitmap
 * materials through the creation facade. The last test routes material error codes to a recording
 * error-box sink.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "foundation/base/ErrorBox.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "material/version1/testsupport/V1Writer.h"

namespace {

using NmMtrlInfo::IMtrlInfo;

// Each test gets a fresh facade and its own temporary folder. mDir is declared before mMtrl, so
// the facade is destroyed before the folder is removed.
class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { mMtrl.reset(NmMtrlInfo::CreateMtrlInfo()); }
  // Passes the path both as a QString and in its local 8-bit encoding; the result is the facade's
  // error code, 0 on success.
  int Open(const QString& path) { return mMtrl->LoadFromMtrlFile(path, QFile::encodeName(path)); }
  QTemporaryDir mDir;
  std::unique_ptr<IMtrlInfo> mMtrl;
};

TEST_F(FacadeTest, OpensAMaterialAndNamesItsFiles) {
  // Five dialogues in two paragraphs; dialogue i spans 1000 + 1000 i to 1600 + 1000 i, so dialogue
  // 3 is 4000 to 4600, with texts "O"+i and "T"+i.
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "Friends", 5, 2);
  ASSERT_FALSE(path.isEmpty());
  ASSERT_EQ(Open(path), 0);
  EXPECT_TRUE(mMtrl->IsOpened());
  EXPECT_EQ(mMtrl->GetMtrlName(), QStringLiteral("Friends"));
  EXPECT_EQ(mMtrl->GetMtrlPath(), path);
  EXPECT_EQ(mMtrl->GetAudioFilePath(), path + ".ogg");
  NmMtrlInfo::IMtrlInfoFixed* f = mMtrl->GetFixed();
  EXPECT_EQ(f->GetDilgType(), 0);
  ASSERT_EQ(f->GetDilgCount(), 5);
  EXPECT_EQ(f->getDilgBeginMs(3), 4000);
  EXPECT_EQ(f->getDilgEndMs(3), 4600);
  EXPECT_EQ(f->getDilgOrigTxt(2), QStringLiteral("O2"));
  EXPECT_EQ(f->getDilgTranTxt(4), QStringLiteral("T4"));
  EXPECT_TRUE(f->HasOrigDilg());
  EXPECT_EQ(f->GetPrgpCount(), 2);
  int first = -1, last = -1;
  // With five dialogues in two paragraphs, the second paragraph holds dialogues 2 to 4.
  EXPECT_EQ(f->GetPrgpDilgRange(1, &first, &last), 0);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
  const unsigned char* pixels = nullptr;
  int w = 1, h = 1;
  // A text material has no images: the call fails with -1 and writes 0 into the width, which
  // starts at 1 so that the write is seen.
  EXPECT_EQ(f->GetDilgOrigImage(0, 300, &pixels, &w, &h), -1);
  EXPECT_EQ(w, 0);

  // A "\\" separator counts as well.
  ASSERT_EQ(mMtrl->LoadFromMtrlFile(mDir.path() + "\\x", "x"), 0x10000004);
  // The failed load also closes the material that was open before it.
  EXPECT_FALSE(mMtrl->IsOpened());
}

TEST_F(FacadeTest, FreshHistoryOfANewMaterialIsKeptAndReopenGivesWhatWasSaved) {
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 4);
  // Set before opening, the extension names the history file, so the save writes "path.u7" and no
  // ".mha" file.
  mMtrl->SetHistExt("u7");
  ASSERT_EQ(Open(path), 0);
  NmMtrlInfo::IMtrlInfoHist* hist = mMtrl->GetHist();
  // Record 2 of this kind gets 3; after DelDialogue(0) it is record 1, which is what is read after
  // the reload.
  EXPECT_EQ(hist->SetDilgHist(NmMtrlInfo::kHist_Ls, 2, 3), 0);
  EXPECT_EQ(hist->SetLrnLastPos(1, 2), 0);
  // Mode 0 runs from 100 to 160, so the total read back after the reload is 160 - 100 = 60
  // seconds.
  EXPECT_EQ(hist->BeginLrnMode(0, 100), 0);
  EXPECT_EQ(hist->EndLrnMode(0, 160), 0);
  mMtrl->GetFixed()->SetAudioDurMs(9000);
  mMtrl->GetModify()->setDilgOrigTxt(1, QStringLiteral("changed"));
  // Deleting dialogue 0 moves the changed dialogue 1 to index 0 and leaves 3 of 4 dialogues.
  mMtrl->GetModify()->DelDialogue(0);
  EXPECT_EQ(mMtrl->SaveMtrl(), 0);
  EXPECT_TRUE(QFile::exists(path + ".u7"));
  EXPECT_FALSE(QFile::exists(path + ".mha"));

  // The hist pointer taken before the reload is still used after it and reads the saved values.
  ASSERT_EQ(mMtrl->ReloadMtrl(), 0);
  EXPECT_EQ(mMtrl->GetFixed()->GetDilgCount(), 3);
  EXPECT_EQ(mMtrl->GetFixed()->getDilgOrigTxt(0), QStringLiteral("changed"));
  EXPECT_EQ(mMtrl->GetFixed()->GetAudioDurMs(), 9000);
  EXPECT_EQ(hist->GetDilgHist(NmMtrlInfo::kHist_Ls, 1), 3);  // moved with its dialogue
  EXPECT_EQ(hist->GetLrnTotalDurS(0), 60);
  int pos = 0;
  hist->GetLrnLastPos(1, &pos);
  EXPECT_EQ(pos, 2);
}

// The begin change and the insert are both lost: dialogue 1 is back at 1000 + 1000 = 2000. An Undo
// afterwards reports -1, so the undo list was emptied as well.
TEST_F(FacadeTest, ReloadDropsUnsavedChanges) {
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 3);
  ASSERT_EQ(Open(path), 0);
  mMtrl->GetModify()->setDilgBeginMs(1, 1500);
  mMtrl->GetModify()->InsertDialogue(0, 10, 20);
  ASSERT_EQ(mMtrl->ReloadMtrl(), 0);
  EXPECT_EQ(mMtrl->GetFixed()->GetDilgCount(), 3);
  EXPECT_EQ(mMtrl->GetFixed()->getDilgBeginMs(1), 2000);
  bool more = true;
  int ms = 0;
  mMtrl->GetModify()->Undo(&more, &ms);  // nothing left from before the reload
  EXPECT_EQ(ms, -1);
  EXPECT_EQ(mMtrl->GetFixed()->getDilgBeginMs(1), 2000);
}

TEST_F(FacadeTest, FailedSaveIsReportedAndKeepsTheChanges) {
  QTemporaryDir folder;
  // The material lives in its own temporary folder so that the folder can be renamed away while
  // the material is open; "mha" also writes a history file.
  const QString path = NmTestMtrl::MakeTextMtrl(folder.path(), "m", 3, 0, "mha");
  ASSERT_EQ(Open(path), 0);
  mMtrl->GetModify()->setDilgBeginMs(1, 1500);
  // The material's folder goes away under the open material: nothing can be written.
  const QString moved = mDir.path() + "/moved";
  ASSERT_TRUE(QDir().rename(folder.path(), moved));
  // The save fails with a nonzero code, but the facade stays open and keeps the edit in memory.
  EXPECT_NE(mMtrl->SaveMtrl(), 0);
  EXPECT_TRUE(mMtrl->IsOpened());
  EXPECT_EQ(mMtrl->GetFixed()->getDilgBeginMs(1), 1500);

  // Back in place, the next save writes what the failed one could not.
  ASSERT_TRUE(QDir().rename(moved, folder.path()));
  // Once the folder is back, the next save writes the edit that the failed save could not, and the
  // reload reads it.
  EXPECT_EQ(mMtrl->SaveMtrl(), 0);
  ASSERT_EQ(mMtrl->ReloadMtrl(), 0);
  EXPECT_EQ(mMtrl->GetFixed()->getDilgBeginMs(1), 1500);
}

TEST_F(FacadeTest, FailedOpensLeaveTheFacadeClosed) {
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 3);
  ASSERT_EQ(Open(path), 0);
  {
    // The history file is overwritten with a version that the loader refuses, so reopening this
    // material fails with 0x10000016.
    QFile hist(path + ".mha");
    ASSERT_TRUE(hist.open(QIODevice::WriteOnly));
    hist.write("<?xml version=\"1.0\"?><Ver>2</Ver>");
  }
  struct Case {
    QString path;
    QByteArray path8;
    int code;
  };
  // A path without a folder gives 0x10000002, a missing material 0x10000004, and the bad history
  // 0x10000016.
  const Case cases[] = {
      {QStringLiteral("nofolder"), "nofolder", 0x10000002},
      {mDir.filePath("missing"), QFile::encodeName(mDir.filePath("missing")), 0x10000004},
      {path, QFile::encodeName(path), 0x10000016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // After each failure the facade is closed with empty names, an audio length of 10, no
    // dialogues, and history calls that fail.
    EXPECT_EQ(mMtrl->LoadFromMtrlFile(c.path, c.path8), c.code);
    EXPECT_FALSE(mMtrl->IsOpened());
    EXPECT_TRUE(mMtrl->GetMtrlName().isEmpty());
    EXPECT_TRUE(mMtrl->GetAudioFilePath().isEmpty());
    EXPECT_EQ(mMtrl->GetFixed()->GetAudioDurMs(), 10);
    EXPECT_EQ(mMtrl->GetFixed()->GetDilgCount(), 0);
    EXPECT_EQ(mMtrl->GetFixed()->getDilgBeginMs(0), -1);
    EXPECT_EQ(mMtrl->GetHist()->UpdateToMtrlHistFile(), 0x10000000);
    EXPECT_EQ(mMtrl->GetHist()->BeginLrnMode(0, 1), -1);
  }
  EXPECT_EQ(NmMtrlInfo::MtrlErrorText(0x10000002, "nofolder"),
            QStringLiteral("Incorrect directory \"nofolder\"!"));
}

TEST_F(FacadeTest, CreationWithoutHistoryWritesOnlyTheFixedFile) {
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 2);
  EXPECT_TRUE(QFile::exists(path + ".mf2"));
  EXPECT_FALSE(QFile::exists(path + ".mha"));
  // Only a material made with "mha" has a history file next to its ".mf2".
  const QString withHist = NmTestMtrl::MakeTextMtrl(mDir.path(), "h", 2, 0, "mha");
  EXPECT_TRUE(QFile::exists(withHist + ".mha"));
  // The version is read from the file with the given extension: 2 for the written ".mf2", 0 when
  // no such file exists.
  EXPECT_EQ(NmMtrlInfo::GetMtrlFileVersion(path, "mf2"), 2);
  EXPECT_EQ(NmMtrlInfo::GetMtrlFileVersion(path, "nothere"), 0);

  // A material that cannot be prepared is refused, not reported as written.
  std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
  const QString bad = mDir.filePath("bad");
  // When CreateMtrl fails, the WriteMtrl that follows fails too and writes no ".mf2".
  EXPECT_NE(create->CreateMtrl(bad, QFile::encodeName(bad), 0, 3, "ogg", QByteArray(), 7), 0);
  EXPECT_NE(create->WriteMtrl(), 0);
  EXPECT_FALSE(QFile::exists(bad + ".mf2"));
}

TEST_F(FacadeTest, BitmapMaterialThroughTheCreationFacade) {
  const QString path = mDir.filePath("vob");
  {
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    ASSERT_EQ(create->CreateMtrl(path, QFile::encodeName(path), 0, 2, "ogg", QByteArray(), 1), 0);
    NmMtrlInfo::IMtrlInfoFixedCreate* f = create->GetFixedCreate();
    uint32_t palette[16];
    // Of the 16 palette entries, only entry 2 is white; all the others are black.
    for (int k = 0; k < 16; ++k) palette[k] = k == 2 ? 0xFFFFFF : 0x000000;
    const uint32_t custom[4] = {0, 0, 0, 0};
    f->SetPalette(palette, false, custom);
    f->SetStreamNames("en", "English", "de", "Deutsch");
    const NmTestV1::SV1Packet pkt = NmTestV1::TestPacket(100, 2);
    for (int i = 0; i < 2; ++i) {
      f->setDilgBeginMs(i, 1000 * i);
      f->setDilgEndMs(i, 1000 * i + 500);
      EXPECT_EQ(f->setDilgOrigTxt(i, "ignored"), 0);
    }
    // Only dialogue 1 gets a bitmap, which becomes bitmap 0 of the material; dialogue 0 keeps
    // index -1.
    EXPECT_EQ(f->AddOrigBitmap(1, reinterpret_cast<const unsigned char*>(pkt.data.constData()),
                               pkt.data.size(), pkt.param),
              0);
    ASSERT_EQ(create->WriteMtrl(), 0);
  }
  ASSERT_EQ(Open(path), 0);
  NmMtrlInfo::IMtrlInfoFixed* f = mMtrl->GetFixed();
  // Type 1 marks the bitmap material, against type 0 for the text material opened earlier.
  EXPECT_EQ(f->GetDilgType(), 1);
  EXPECT_EQ(mMtrl->GetModify()->getDilgOrigBitmapIndx(0), -1);
  EXPECT_EQ(mMtrl->GetModify()->getDilgOrigBitmapIndx(1), 0);
  const unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // At 100 ms dialogue 1's bitmap decodes to pixels with a positive width; dialogue 0, without a
  // bitmap, fails with -1.
  EXPECT_EQ(f->GetDilgOrigImage(1, 100, &pixels, &w, &h), 0);
  EXPECT_NE(pixels, nullptr);
  EXPECT_GT(w, 0);
  EXPECT_EQ(f->GetDilgOrigImage(0, 100, &pixels, &w, &h), -1);
}

// Records the title and text of every warning instead of showing a box.
class RecordingSink : public NmApp::IErrorBoxSink {
 public:
  void ShowWarning(const QString& title, const QString& text) override {
    titles.push_back(title);
    texts.push_back(text);
  }
  std::vector<QString> titles, texts;
};

// Of the six calls, only 0x10000004, 0x10000016 and 0x10000000 reach the sink, the last with an
// empty text. 0x10000019, 0x20000001 and 0 show no box.
TEST(MtrlErrorBox, ShowsMaterialCodesOnly) {
  RecordingSink sink;
  NmApp::SetErrorBoxSink(&sink);
  NmMtrlInfo::ShowMtrlErrorBox(0x10000004, "/lib/m");
  NmMtrlInfo::ShowMtrlErrorBox(0x10000016, "/lib/m");
  NmMtrlInfo::ShowMtrlErrorBox(0x10000000, "/lib/m");  // no message: an empty box
  NmMtrlInfo::ShowMtrlErrorBox(0x10000019, "/lib/m");
  NmMtrlInfo::ShowMtrlErrorBox(0x20000001, "/lib/m");
  NmMtrlInfo::ShowMtrlErrorBox(0, "/lib/m");
  // The sink is reset before the checks so that no later call writes into this stack object.
  NmApp::SetErrorBoxSink(nullptr);
  ASSERT_EQ(sink.texts.size(), 3u);
  EXPECT_EQ(sink.titles[0], QStringLiteral("Error"));
  EXPECT_EQ(sink.texts[0], QStringLiteral("\"/lib/m.mf2\" donot exist!"));
  EXPECT_EQ(sink.texts[1],
            QStringLiteral(
                "This version cannot parse this version of the history file.Please update this software"));
  EXPECT_EQ(sink.texts[2], QString());

  // The version-1 texts use the ".mtf" file or the bare path, and give an empty text for a code
  // they do not name.
  EXPECT_EQ(NmMtrlInfo::MtrlV1ErrorText(0x10000008, "/old"), QStringLiteral("Loading \"/old.mtf\" error!"));
  EXPECT_EQ(NmMtrlInfo::MtrlV1ErrorText(0x10000019, "/old"),
            QStringLiteral("Writing the history file of \"/old\" error!"));
  EXPECT_EQ(NmMtrlInfo::MtrlV1ErrorText(0x10000009, "/old"), QString());
}

}  // namespace
