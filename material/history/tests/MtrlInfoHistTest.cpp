/*
 * Tests CMtrlInfoHistV2 against history files written by hand in a temporary directory. It covers
 * fresh histories for missing files, reading and carrying records, dialogue-count mismatches,
 * refused files, study-time sums, one-byte marks, records following inserted and deleted
 * dialogues, and the neutral answers of an unloaded history. Saved files are checked as text and
 * by loading them again.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "material/history/MtrlInfoHistV2.h"

namespace {

using NmMtrlInfoV2::CMtrlInfoHistV2;

class HistTest : public ::testing::Test {
 protected:
  // The loader takes 8-bit paths, so names are encoded as QFile encodes them for the local file
  // system.
  QByteArray Path(const char* name) const { return QFile::encodeName(mDir.filePath(name)); }
  void Write(const QByteArray& path, const QByteArray& text) {
    QFile f(QFile::decodeName(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray Read(const QByteArray& path) {
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A history file with the given version text and dialogue count; the
  // records carry mark Ls = 10 + i.
  QByteArray HistXml(const char* ver, int count, int records) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // With ver null, no Ver element is written, which the loader reads as version 1.
    if (ver) x += QByteArray("<Ver>") + ver + "</Ver>\n";
    // Only Extn is complete; Modify carries LastPos -7 alone, and Listen and Imit are absent.
    x += "<Hdr><Extn><FrstTime>11</FrstTime><LastTime>12</LastTime><TotalDurS>13</TotalDurS>"
         "<LastPos>14</LastPos></Extn><Modify><LastPos>-7</LastPos></Modify></Hdr>\n";
    x += "<DilgSet><DilgCount>" + QByteArray::number(count) + "</DilgCount>";
    for (int i = 0; i < records; ++i)
      x += "<Dlg><Im>1</Im><Ls>" + QByteArray::number(10 + i) + "</Ls><Cmnt>c" + QByteArray::number(i) +
           "</Cmnt><Wrd/></Dlg><Other/>";
    x += "</DilgSet>\n";
    return x;
  }
  QTemporaryDir mDir;
};

TEST_F(HistTest, MissingFileGivesFreshHistoryUsableAtOnceAndWrittenAtSave) {
  CMtrlInfoHistV2 hist;
  const QByteArray path = Path("m.mha");
  ASSERT_EQ(hist.LoadFromMtrlHistFile(path, 3), 0);
  // A new material's marks and study times must not be dropped.
  EXPECT_EQ(hist.SetDilgHist(2, 1, 4), 0);
  EXPECT_EQ(hist.GetDilgHist(2, 1), 4);
  EXPECT_EQ(hist.BeginLrnMode(1, 1000), 0);
  EXPECT_EQ(hist.EndLrnMode(1, 1600), 0);
  // This succeeds because a fresh history counts as changed, even though the file did not exist
  // before.
  ASSERT_EQ(hist.UpdateToMtrlHistFile(), 0);

  const QByteArray text = Read(path);
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_TRUE(text.contains("<Ver>1</Ver>"));
  EXPECT_EQ(text.count("<Dlg>"), 3);
  EXPECT_TRUE(text.contains("<DilgCount>3</DilgCount>"));
  EXPECT_TRUE(text.contains("<Cmnt></Cmnt>") || text.contains("<Cmnt/>"));

  CMtrlInfoHistV2 again;
  ASSERT_EQ(again.LoadFromMtrlHistFile(path, 3), 0);
  EXPECT_FALSE(again.IsChanged());
  EXPECT_EQ(again.GetDilgHist(2, 1), 4);
  EXPECT_EQ(again.GetDilgHist(2, 0), 0);
  // 1600 - 1000 = 600 seconds, kept across the save.
  EXPECT_EQ(again.GetLrnTotalDurS(1), 600);
  EXPECT_EQ(again.GetLrnLastTime(1), 1600);
  EXPECT_EQ(again.GetLrnFrstTime(1), 1000);
}

TEST_F(HistTest, ReadsRecordsAndKeepsTextsAndMissingValues) {
  const QByteArray path = Path("m.mha");
  Write(path, HistXml(nullptr, 2, 2));
  CMtrlInfoHistV2 hist;
  ASSERT_EQ(hist.LoadFromMtrlHistFile(path, 2), 0);
  EXPECT_EQ(hist.GetLrnFrstTime(0), 11);
  EXPECT_EQ(hist.GetLrnLastTime(0), 12);
  EXPECT_EQ(hist.GetLrnTotalDurS(0), 13);
  int pos = 0;
  hist.GetLrnLastPos(0, &pos);
  EXPECT_EQ(pos, 14);
  // Mode 3 keeps its negative position as written.
  hist.GetLrnLastPos(3, &pos);
  EXPECT_EQ(pos, -7);
  EXPECT_EQ(hist.GetLrnTotalDurS(1), 0);  // missing mode record
  EXPECT_EQ(hist.GetDilgHist(1, 0), 1);
  EXPECT_EQ(hist.GetDilgHist(2, 1), 11);  // "Dlg" found past an element of another name
  EXPECT_EQ(hist.GetDilgHist(5, 1), 0);

  // The carried texts go back out unchanged.
  hist.SetLrnLastPos(2, 5);
  // The position change marks the history changed; without it, the save would return 0 without
  // writing.
  ASSERT_EQ(hist.UpdateToMtrlHistFile(), 0);
  EXPECT_TRUE(Read(path).contains("<Cmnt>c1</Cmnt>"));
}

TEST_F(HistTest, FewerRecordsThanCountLeavesDefaults) {
  const QByteArray path = Path("m.mha");
  Write(path, HistXml("1", 3, 1));
  CMtrlInfoHistV2 hist;
  ASSERT_EQ(hist.LoadFromMtrlHistFile(path, 3), 0);
  // The file holds one record for three dialogues: dialogue 0 gets Ls 10, and the other two stay
  // 0.
  EXPECT_EQ(hist.GetDilgHist(2, 0), 10);
  EXPECT_EQ(hist.GetDilgHist(2, 1), 0);
  EXPECT_EQ(hist.GetDilgHist(2, 2), 0);
}

TEST_F(HistTest, CountMismatchStartsAfreshAndIsReplacedAtSave) {
  const QByteArray path = Path("m.mha");
  Write(path, HistXml("1", 10, 10));
  CMtrlInfoHistV2 hist;
  // Ten records against twelve dialogues.
  ASSERT_EQ(hist.LoadFromMtrlHistFile(path, 12), 0);
  EXPECT_TRUE(hist.IsChanged());
  EXPECT_EQ(hist.GetDilgHistCount(), 12);
  EXPECT_EQ(hist.GetDilgHist(2, 3), 0);
  EXPECT_EQ(hist.GetLrnFrstTime(0), 0);
  ASSERT_EQ(hist.UpdateToMtrlHistFile(), 0);
  // All twelve fresh records are written, replacing the ten.
  EXPECT_EQ(Read(path).count("<Dlg>"), 12);
}

TEST_F(HistTest, RefusedFiles) {
  struct Case {
    const char* name;
    QByteArray text;
    int code;
  };
  const Case cases[] = {
      {"version 2", HistXml("2", 2, 2), 0x10000016},
      {"not XML", "<DilgSet><Dlg>", 0x10000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray path = Path("bad.mha");
    Write(path, c.text);
    CMtrlInfoHistV2 hist;
    EXPECT_EQ(hist.LoadFromMtrlHistFile(path, 2), c.code);
    EXPECT_FALSE(hist.IsUsable());
    // A failed load leaves the calls refused: the save gives 0x10000000 and Begin gives -1.
    EXPECT_EQ(hist.UpdateToMtrlHistFile(), 0x10000000);
    EXPECT_EQ(hist.BeginLrnMode(0, 5), -1);
  }
}

TEST_F(HistTest, StudyTimeArithmetic) {
  CMtrlInfoHistV2 hist;
  ASSERT_EQ(hist.LoadFromMtrlHistFile(Path("m.mha"), 1), 0);
  EXPECT_EQ(hist.EndLrnMode(1, 900), -1);  // nothing begun
  EXPECT_EQ(hist.BeginLrnMode(1, 1000), 0);
  EXPECT_EQ(hist.BeginLrnMode(1, 1300), 0);  // already current: start unchanged
  EXPECT_EQ(hist.EndLrnMode(2, 1500), -1);
  EXPECT_EQ(hist.EndLrnMode(1, 1600), 0);
  // The second Begin kept 1000 as the start, so 1600 - 1000 = 600.
  EXPECT_EQ(hist.GetLrnTotalDurS(1), 600);
  EXPECT_EQ(hist.GetLrnLastTime(1), 1600);
  EXPECT_EQ(hist.GetLrnFrstTime(1), 1000);
  EXPECT_EQ(hist.EndLrnMode(1, 1700), -1);

  EXPECT_EQ(hist.BeginLrnMode(1, 2000), 0);  // first time stays
  EXPECT_EQ(hist.EndLrnMode(1, 2100), 0);
  // 600 from the first session plus 2100 - 2000 = 100.
  EXPECT_EQ(hist.GetLrnTotalDurS(1), 700);
  EXPECT_EQ(hist.GetLrnFrstTime(1), 1000);

  // Modification mode keeps no times.
  EXPECT_EQ(hist.BeginLrnMode(3, 3000), 0);
  EXPECT_EQ(hist.EndLrnMode(3, 3500), 0);
  EXPECT_EQ(hist.GetLrnTotalDurS(3), 0);
  EXPECT_EQ(hist.GetLrnFrstTime(3), 0);
}

TEST_F(HistTest, MarksAreOneByte) {
  CMtrlInfoHistV2 hist;
  ASSERT_EQ(hist.LoadFromMtrlHistFile(Path("m.mha"), 2), 0);
  EXPECT_EQ(hist.SetDilgHist(2, 0, 300), 0);
  // 300 & 0xFF = 44; likewise, -1 is stored as 255.
  EXPECT_EQ(hist.GetDilgHist(2, 0), 44);
  EXPECT_EQ(hist.SetDilgHist(3, 1, -1), 0);
  EXPECT_EQ(hist.GetDilgHist(3, 1), 255);
  // Index 2 is out of range for two dialogues, as is -1.
  EXPECT_EQ(hist.SetDilgHist(2, 2, 1), -1);
  EXPECT_EQ(hist.SetDilgHist(2, -1, 1), -1);
  EXPECT_EQ(hist.SetDilgHist(6, 0, 9), 0);  // ignored
  EXPECT_EQ(hist.GetDilgHist(6, 0), 0);
  EXPECT_EQ(hist.GetDilgHist(2, 5), 0);
}

TEST_F(HistTest, RecordsFollowInsertedAndDeletedDialogues) {
  CMtrlInfoHistV2 hist;
  ASSERT_EQ(hist.LoadFromMtrlHistFile(Path("m.mha"), 3), 0);
  for (int i = 0; i < 3; ++i) hist.SetDilgHist(1, i, 10 + i);
  hist.InsertDilgHist(1);  // copy of the record pushed back
  ASSERT_EQ(hist.GetDilgHistCount(), 4);
  EXPECT_EQ(hist.GetDilgHist(1, 1), 11);
  // Records 10, 11, 12 became 10, 11, 11, 12.
  EXPECT_EQ(hist.GetDilgHist(1, 2), 11);
  hist.InsertDilgHist(99);  // clamped: appended as a fresh record
  EXPECT_EQ(hist.GetDilgHist(1, 4), 0);
  // Dropping the first record (10) leaves 11, 11, 12, 0.
  hist.DelDilgHist(0);
  EXPECT_EQ(hist.GetDilgHistCount(), 4);
  EXPECT_EQ(hist.GetDilgHist(1, 0), 11);
  hist.DelDilgHist(99);  // nothing there
  EXPECT_EQ(hist.GetDilgHistCount(), 4);
}

TEST_F(HistTest, UnloadedHistoryAnswersNeutrally) {
  // Before any load, the save gives 0x10000000, Begin and End give -1, the setters change nothing
  // and the getters give 0.
  CMtrlInfoHistV2 hist;
  EXPECT_EQ(hist.UpdateToMtrlHistFile(), 0x10000000);
  EXPECT_EQ(hist.BeginLrnMode(0, 1), -1);
  EXPECT_EQ(hist.EndLrnMode(0, 1), -1);
  EXPECT_EQ(hist.SetDilgHist(1, 0, 1), 0);
  EXPECT_EQ(hist.GetDilgHist(1, 0), 0);
  int pos = 99;
  EXPECT_EQ(hist.GetLrnLastPos(0, &pos), 0);
  EXPECT_EQ(pos, 0);

  ASSERT_EQ(hist.LoadFromMtrlHistFile(Path("m.mha"), 1), 0);
  // Clear also forgets the file name, so the history is unusable again.
  hist.Clear();
  EXPECT_EQ(hist.UpdateToMtrlHistFile(), 0x10000000);
  EXPECT_TRUE(hist.GetFileName().isEmpty());
}

}  // namespace
