// The export's pieces without sound: selection, file names, the encoder
// configuration, PCM conversion and the loading of lame_enc.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "export/engine/CPlayCtrlExportMp3.h"
#include "export/engine/ExportFileName.h"
#include "export/engine/LameEncLib.h"
#include "export/engine/internal/PcmConvert.h"
#include "tests/support/TestSupport.h"

namespace NmSoundExportMp3 {
namespace {

// Each entry is begin ms, end ms and mark; dialogue k has mark k.
std::vector<SExportDilg> Dilgs() {
  // marks 0..5; gaps after each dialogue: 0, 3, 5, -100 (overlap), 1
  return {{0, 1000, 0}, {1000, 2000, 1}, {2003, 3000, 2}, {3005, 4000, 3}, {3900, 5000, 4}, {5001, 6000, 5}};
}

// The indices the selector keeps when comparing each mark with num by relation rltn.
std::vector<int> Selected(int rltn, int num) {
  CPlayCtrlExportMp3 sel;
  SExportChoices c;
  c.cmpRltn = rltn;
  c.cmpNum = num;
  sel.SetDilgs(Dilgs(), c);
  return sel.GetSelected();
}

// By the expectations, relations 0 to 4 keep marks >= num, > num, == num, <= num and < num; none
// is below 0, so Selected(4, 0) is empty.
TEST(ExportSelection, KeepsTheDialoguesInScopeInOrder) {
  EXPECT_EQ(Selected(0, 3), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Selected(1, 3), (std::vector<int>{4, 5}));
  EXPECT_EQ(Selected(2, 3), (std::vector<int>{3}));
  EXPECT_EQ(Selected(3, 2), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Selected(4, 2), (std::vector<int>{0, 1}));
  EXPECT_EQ(Selected(4, 0), (std::vector<int>{}));
}

// The opers of the whole walk through a selection of everything.
std::vector<int> Opers(int repeatIndx, int intervalIndx) {
  CPlayCtrlExportMp3 sel;
  SExportChoices c;
  c.cmpRltn = 0;
  c.repeatIndx = repeatIndx;
  c.intervalIndx = intervalIndx;
  sel.SetDilgs(Dilgs(), c);
  std::vector<int> opers{sel.FirstItem().oper};
  for (int k = 0; k < 6; ++k) opers.push_back(sel.NextItem().oper);
  return opers;
}

// 2 marks a dialogue joined to the one before: with intervalIndx 4 the gaps 0, 3 and 1 join and 5
// does not; the -100 overlap never joins, and repeatIndx 0 joins nothing.
TEST(ExportSelection, JoinsOnlyGapsBelowTheIntervalIndexWithRepeatIndexOne) {
  EXPECT_EQ(Opers(0, 0), (std::vector<int>{1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(Opers(0, 4), (std::vector<int>{1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(Opers(1, 0), (std::vector<int>{1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(Opers(1, 1), (std::vector<int>{1, 2, 1, 1, 1, 1, 3}));
  EXPECT_EQ(Opers(1, 4), (std::vector<int>{1, 2, 2, 1, 1, 2, 3}));
}

// Only dialogue 5 has mark 5; after it every NextItem keeps answering the end, and with no mark
// equal to 9 the first item already is the end.
TEST(ExportSelection, StaysOnTheLastEntryPastTheEnd) {
  CPlayCtrlExportMp3 sel;
  SExportChoices c;
  c.cmpRltn = 2;
  c.cmpNum = 5;
  sel.SetDilgs(Dilgs(), c);
  const SExportItem first = sel.FirstItem();
  EXPECT_EQ(first.oper, kOper_Seek);
  EXPECT_EQ(first.dilg, 5);
  EXPECT_EQ(first.beginMs, 5001);
  EXPECT_EQ(first.endMs, 6000);
  EXPECT_EQ(sel.NextItem().oper, kOper_End);
  EXPECT_EQ(sel.NextItem().oper, kOper_End);
  c.cmpNum = 9;
  sel.SetDilgs(Dilgs(), c);
  EXPECT_EQ(sel.FirstItem().oper, kOper_End);
}

// Only the last extension is dropped ("Film.part1"); each existing file moves the name on to the
// next number, _0 then _1.
TEST(ExportFileName, AddsANumberWhileTheFileExists) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  const QString audio = "/any/where/Film.part1.ogg";
  EXPECT_EQ(MakeExportFileName(folder, audio, 3, "2"), folder + "Film.part1_SE2.mp3");
  for (const char* name : {"Film.part1_SE2.mp3", "Film.part1_SE2_0.mp3"}) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(MakeExportFileName(folder, audio, 3, "2"), folder + "Film.part1_SE2_1.mp3");
  EXPECT_EQ(MakeExportFileName(folder, audio, 0, "0"), folder + "Film.part1_BE0.mp3");
  EXPECT_EQ(MakeExportFileName(folder, audio, 4, "5"), folder + "Film.part1_S5.mp3");
}

// A 32-bit word of the record at a byte offset, in host byte order.
uint32_t Word(const NmDll::NmLameEnc::SLameConfig& c, int offset) {
  uint32_t w;
  std::memcpy(&w, reinterpret_cast<const char*>(&c) + offset, 4);
  return w;
}

// Pins every word of the first 96 bytes, among them the rate passed in at offset 12 and 128 at
// offset 24; every byte from 96 up to 331 must be zero.
TEST(ExportLameConfig, HoldsTheRecordWords) {
  const NmDll::NmLameEnc::SLameConfig c = ExportLameConfig(22050);
  const std::vector<std::pair<int, uint32_t>> words = {
      {0, 256}, {4, 1},  {8, 331}, {12, 22050}, {16, 0}, {20, 1}, {24, 128}, {28, 0},
      {32, 12}, {36, 1}, {40, 0},  {44, 0},     {48, 1}, {52, 0}, {56, 1},   {60, 1},
      {64, 0},  {68, 0}, {72, 0},  {76, 0},     {80, 0}, {84, 1}, {88, 0},   {92, 0}};
  for (const auto& [offset, value] : words) EXPECT_EQ(Word(c, offset), value) << "offset " << offset;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
  for (int k = 96; k < 331; ++k) ASSERT_EQ(bytes[k], 0) << k;
}

// Mono is written to both channels; 1 gives (1 - 128) * 256 = -32512; 5 bytes of 16-bit PCM hold
// two whole samples and the last byte is dropped.
TEST(ExportPcmConvert, MakesSixteenBitStereo) {
  std::vector<int16_t> out;
  const unsigned char u8[] = {0, 128, 255, 1};
  ConvertToS16Stereo(reinterpret_cast<const char*>(u8), 4, 1, 8, &out);
  EXPECT_EQ(out, (std::vector<int16_t>{-32768, -32768, 0, 0, 32512, 32512, -32512, -32512}));
  ConvertToS16Stereo(reinterpret_cast<const char*>(u8), 4, 2, 8, &out);
  EXPECT_EQ(out, (std::vector<int16_t>{-32768, 0, 32512, -32512}));
  const int16_t s16[] = {-5, 7, 32767};
  ConvertToS16Stereo(reinterpret_cast<const char*>(s16), 6, 1, 16, &out);
  EXPECT_EQ(out, (std::vector<int16_t>{-5, -5, 7, 7, 32767, 32767}));
  ConvertToS16Stereo(reinterpret_cast<const char*>(s16), 5, 2, 16, &out);
  EXPECT_EQ(out, (std::vector<int16_t>{-5, 7}));
}

TEST(ExportLameLoad, ReportsAMissingFileAndMissingExports) {
  QTemporaryDir dir;
  QString error;
  CLameEncLib missing;
  // The folder is empty, so the file itself cannot load.
  EXPECT_EQ(missing.Load(dir.path() + "/lame_enc.so", &error), -1);
  EXPECT_EQ(error, "Error loading lame_enc.DLL");
  // A loadable library without the encoder's exports.
  const QString other = dir.path() + "/lame_enc.so";
  // A real library under the encoder's name: it loads but lacks the exports, and after the failure
  // it is unloaded again.
  ASSERT_TRUE(QFile::copy(NmTest::AppDir() + "/Quorvel.so", other));
  CLameEncLib wrong;
  EXPECT_EQ(wrong.Load(other, &error), -1);
  EXPECT_EQ(error, "Unable to get LAME interfaces");
  EXPECT_FALSE(wrong.IsLoaded());
  CLameEncLib real;
  ASSERT_EQ(real.Load(NmTest::AppDir() + "/lame_enc.so", &error), 0);
  EXPECT_TRUE(real.IsLoaded());
  EXPECT_NE(real.Fns().beWriteInfoTag, nullptr);
}

}  // namespace
}  // namespace NmSoundExportMp3
