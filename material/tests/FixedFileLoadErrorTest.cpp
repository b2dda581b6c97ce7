// Loading damaged fixed files: one damage per failure mode, each answered with
// its code and leaving the fixed part empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "foundation/dbglog/DbgLog.h"
#include "material/MtrlErr.h"
#include "material/MtrlInfoFixedV2.h"
#include "material/tests/MtrlTestUtil.h"

using namespace NmMtrlInfoV2;
using namespace NmMtrlInfoCommon;
using namespace NmMtrlTest;

namespace {

// A small text material: header, paragraph block at 1024, dialogue block at
// 3072 with its text store at 3088 and the first record at 3104.
const std::vector<SDilg> kDilgs = {{1000, 2000, "one", "eins"}, {2500, 3000, "two", "zwei"}};

// Writes the low 16 bits little-endian; -1 becomes two 0xFF bytes.
void Put16(std::string& b, size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// Writes four bytes little-endian: -4 becomes FC FF FF FF and 100000 becomes A0 86 01 00.
void Put32(std::string& b, size_t at, int64_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// One damage: a trace name, the change made to a copy of the valid bytes, and the code the load
// must return.
struct SDamage {
  const char* name;
  std::function<void(std::string&)> damage;
  int code;
};

void CheckDamages(const std::string& valid, const std::vector<SDamage>& cases) {
  QTemporaryDir dir;
  for (const SDamage& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own copy, so damages never add up from case to case.
    std::string bytes = valid;
    c.damage(bytes);
    const QString path = dir.filePath("bad.mf2");
    WriteBytes(path, bytes);
    // A fresh material per case; a failed load must leave it unloaded, with no dialogues and no
    // paragraphs.
    CMtrlInfoFixedV2 fixed;
    EXPECT_EQ(fixed.LoadFromFixedFile(path), c.code);
    EXPECT_FALSE(fixed.IsLoaded());
    EXPECT_EQ(fixed.GetDilgMgr()->GetDilgCount(), 0);
    EXPECT_EQ(fixed.GetPrgpCount(), 0);
  }
}

std::string ValidTxtFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  // An empty string on failure makes the size check fail. The bytes outlive the temporary folder.
  if (MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000) != 0) return std::string();
  return ReadBytes(path);
}

std::string ValidBitmapFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("v.mf2");
  if (SBitmapMtrl().Write(path) != 0) return std::string();
  return ReadBytes(path);
}

}  // namespace

TEST(FixedFileLoadError, DamagedTextMaterials) {
  const std::string valid = ValidTxtFile();
  // 3072 for the header and paragraph block, 16 for the dialogue block header, 16 for the store
  // header and two 32-byte records. The texts "one", "eins", "two" and "zwei" add 28 at two bytes
  // a character, for 3196 in all.
  ASSERT_EQ(valid.size(), 3072u + 16 + 16 + 2 * 32 + 6 + 8 + 6 + 8);
  // The text store lies 16 bytes into the dialogue block, and the first record 16 bytes into the
  // store.
  const size_t prgp = 1024, dilg = 3072, store = 3088, rec = 3104;
  // Version cases write the minor at offset 6 or the major at offset 4 of a header. A count raised
  // past the records present reads as a format error, while offsets leading outside the file give
  // read or seek errors.
  const std::vector<SDamage> cases = {
      {"file magic", [](std::string& b) { b[0] = 'X'; }, kMtrlErr_Format},
      {"file version 2.1", [](std::string& b) { Put16(b, 6, 1); }, kMtrlErr_Version},
      {"file version 1.0", [](std::string& b) { Put16(b, 4, 1); }, kMtrlErr_Version},
      {"file shorter than its header", [](std::string& b) { b.resize(40); }, kMtrlErr_Read},
      {"paragraph magic", [&](std::string& b) { b[prgp] = 'X'; }, kMtrlErr_Format},
      {"paragraph block 1.1", [&](std::string& b) { Put16(b, prgp + 6, 1); }, kMtrlErr_Version},
      {"paragraph block 2.0", [&](std::string& b) { Put16(b, prgp + 4, 2); }, kMtrlErr_Version},
      {"paragraph record cut", [&](std::string& b) { Put16(b, prgp + 10, 2); }, kMtrlErr_Format},
      {"paragraph text cut", [&](std::string& b) { Put16(b, prgp + 16 + 12, 2); }, kMtrlErr_Format},
      {"paragraph record magic", [&](std::string& b) { b[prgp + 16] = 0; }, kMtrlErr_Format},
      {"paragraph count negative", [&](std::string& b) { Put16(b, prgp + 10, -1); }, kMtrlErr_Format},
      {"paragraph block beyond the file", [](std::string& b) { Put32(b, 32, 100000); }, kMtrlErr_Read},
      {"paragraph block offset negative", [](std::string& b) { Put32(b, 32, -4); }, kMtrlErr_ReadSeek},
      {"paragraph block shorter than its header", [](std::string& b) { Put32(b, 36, 8); }, kMtrlErr_Internal},
      {"dialogue block magic", [&](std::string& b) { b[dilg + 1] = 0; }, kMtrlErr_Format},
      {"dialogue block 1.1", [&](std::string& b) { Put16(b, dilg + 6, 1); }, kMtrlErr_Version},
      {"dialogue type unknown", [&](std::string& b) { Put16(b, dilg + 10, 7); }, kMtrlErr_Format},
      {"dialogue block header cut", [&](std::string& b) { b.resize(dilg + 10); }, kMtrlErr_Read},
      {"text store magic", [&](std::string& b) { b[store] = 'X'; }, kMtrlErr_Format},
      {"text store 2.0", [&](std::string& b) { Put16(b, store + 4, 2); }, kMtrlErr_Version},
      {"text record cut", [&](std::string& b) { Put16(b, store + 10, 3); }, kMtrlErr_Format},
      {"text record magic", [&](std::string& b) { b[rec + 3] = 0; }, kMtrlErr_Format},
      {"text of a record cut",
       [&](std::string& b) {
         // Drops three bytes inside the last text and lowers the dialogue block length at 44 to
         // match (3193 - 3072 = 121). Only the record's own text length then runs past the data.
         b.resize(b.size() - 3);
         Put32(b, 44, static_cast<int64_t>(b.size()) - 3072);
       },
       kMtrlErr_Format},
      {"dialogue block beyond the end of the file", [](std::string& b) { b.resize(b.size() - 10); },
       kMtrlErr_Read},
  };
  CheckDamages(valid, cases);
}

TEST(FixedFileLoadError, DamagedBitmapMaterials) {
  const std::string valid = ValidBitmapFile();
  ASSERT_FALSE(valid.empty());
  // The bitmap store also starts 16 bytes into the dialogue block at 3072.
  const size_t store = 3088;
  // From the hand-built layout: store + 312 is the first record, and 1336 + 16 the second index
  // entry. Offset 36 holds the records' length and 48 the data offset. A cut at 200 falls short of
  // the 312-byte header.
  const std::vector<SDamage> cases = {
      {"bitmap store magic", [&](std::string& b) { b[store + 3] = 'X'; }, kMtrlErr_Format},
      {"bitmap store 1.1", [&](std::string& b) { Put16(b, store + 6, 1); }, kMtrlErr_Version},
      {"bitmap store header cut", [&](std::string& b) { b.resize(store + 200); }, kMtrlErr_Read},
      {"bitmap record cut", [&](std::string& b) { Put16(b, store + 10, 3); }, kMtrlErr_Format},
      {"bitmap record magic", [&](std::string& b) { b[store + 312] = 0; }, kMtrlErr_Format},
      {"bitmap index magic", [&](std::string& b) { b[store + 1336 + 16] = 0; }, kMtrlErr_Format},
      {"bitmap index cut", [&](std::string& b) { Put16(b, store + 18, 3); }, kMtrlErr_Format},
      {"dialogue area beyond the block", [&](std::string& b) { Put32(b, store + 36, 0x7FFFFF00); },
       kMtrlErr_Format},
      {"bitmap data offset negative", [&](std::string& b) { Put32(b, store + 48, -1); }, kMtrlErr_Format},
      {"bitmap data beyond the end of the file", [](std::string& b) { b.resize(b.size() - 5); },
       kMtrlErr_Read},
  };
  CheckDamages(valid, cases);
}

TEST(FixedFileLoadError, BitmapStoreWithoutDialoguesLoadsEmpty) {
  std::string bytes = ValidBitmapFile();
  // Offset 10 of the store is the dialogue count; 0 must still load.
  Put16(bytes, 3088 + 10, 0);
  QTemporaryDir dir;
  const QString path = dir.filePath("zero.mf2");
  WriteBytes(path, bytes);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  EXPECT_EQ(fixed.GetDilgMgr()->GetDilgType(), kDilgType_VobSub);
  EXPECT_EQ(fixed.GetDilgMgr()->GetDilgCount(), 0);
  const uint8_t* px = nullptr;
  // w starts at 1 so the check below sees that the failed image request resets it to 0.
  int w = 1, h = 1;
  EXPECT_EQ(fixed.GetDilgMgr()->GetDilgOrigImage(0, 300, px, w, h), -1);
  EXPECT_EQ(w, 0);
}

TEST(FixedFileLoadError, EmptyParagraphBlockGivesOneParagraph) {
  std::string bytes = ValidTxtFile();
  // With paragraph count 0, the load makes one paragraph covering the whole audio and both
  // dialogues.
  Put16(bytes, 1024 + 10, 0);
  QTemporaryDir dir;
  const QString path = dir.filePath("m.mf2");
  WriteBytes(path, bytes);
  CMtrlInfoFixedV2 fixed;
  ASSERT_EQ(fixed.LoadFromFixedFile(path), 0);
  ASSERT_EQ(fixed.GetPrgpCount(), 1);
  int b = -1, e = -1, first = -1, last = -1;
  fixed.GetPrgpTimeRange(0, b, e);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(e, 60000);  // an end of 0 stands for the end of the audio
  ASSERT_EQ(fixed.GetPrgpDilgRange(0, first, last), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
}

TEST(FixedFileLoadError, MissingAndReadOnlyFilesAndTheLog) {
  QTemporaryDir dir;
  const QString logPath = dir.filePath("appdbg.log");
  // The log is opened first so the failed load below leaves its messages in the file.
  ASSERT_EQ(NmDbg::DbgLog().OpenLogFile(QFile::encodeName(logPath).constData()), 0);

  CMtrlInfoFixedV2 fixed;
  EXPECT_EQ(fixed.LoadFromFixedFile(dir.filePath("none.mf2")), kMtrlErr_NotExist);

  // A read-only file is made writable, then loads.
  const QString path = dir.filePath("ro.mf2");
  ASSERT_EQ(MakeTxtMtrl(path, kDilgs, {{0, -1}}, 60000), 0);
  // Owner read only; the load turns owner write back on, as the next check shows.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
  EXPECT_EQ(fixed.LoadFromFixedFile(path), 0);
  EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);

  NmDbg::DbgLog().CloseLogFile();
  const std::string log = ReadBytes(logPath);
  // The missing-file load logs its qualified function name and "not exist!".
  EXPECT_NE(log.find("NmMtrlInfoV2::CMtrlInfoFixedV2::LoadFromFixedFile"), std::string::npos) << log;
  EXPECT_NE(log.find("not exist!"), std::string::npos) << log;
}

// Writes the fuzz seed corpus (valid files of both stores) into
// $VP_MTRL_SEED_DIR; does nothing without it.
TEST(FixedFileLoadError, WriteSeedCorpusWhenAsked) {
  const QString out = qEnvironmentVariable("VP_MTRL_SEED_DIR");
  // Without the variable the test reports skipped rather than passed.
  if (out.isEmpty()) GTEST_SKIP() << "VP_MTRL_SEED_DIR not set";
  QDir().mkpath(out);
  // The same valid files the damage tests start from.
  WriteBytes(out + "/text.mf2", ValidTxtFile());
  WriteBytes(out + "/bitmap.mf2", ValidBitmapFile());
}
