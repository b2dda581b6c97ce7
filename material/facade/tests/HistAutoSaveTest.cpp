// The delayed save of the history: a burst of changes is one write of the
// history file alone, nothing is written while dialogues have unsaved
// changes, and a history that cannot be written is reported once and written
// by the next successful save.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "material/facade/HistAutoSave.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

using NmMtrlInfo::CHistAutoSave;

// The timer is the test's: it records its starts and fires when told.
class CTestSaveTimer : public NmMtrlInfo::IHistSaveTimer {
 public:
  void Start(int ms) override {
    active = true;
    starts.push_back(ms);
  }
  void Stop() override { active = false; }
  bool IsActive() const override { return active; }

  bool active = false;
  std::vector<int> starts;
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HistAutoSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Dir.isValid());
    m_Path = NmTestMtrl::MakeTextMtrl(m_Dir.path(), "saved", 23, 3, "mha");
    ASSERT_FALSE(m_Path.isEmpty());
    ASSERT_EQ(m_Mtrl->LoadFromMtrlFile(m_Path, QFile::encodeName(m_Path)), 0);
    m_Timer = new CTestSaveTimer;
    m_Save =
        std::make_unique<CHistAutoSave>(m_Mtrl.get(), std::unique_ptr<NmMtrlInfo::IHistSaveTimer>(m_Timer));
  }
  // The timer fires when it was started.
  void Fire() {
    ASSERT_TRUE(m_Timer->active);
    m_Timer->active = false;
    m_Save->Tick();
  }
  // The history as a fresh facade reads it from the files.
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> Reread() {
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> again(NmMtrlInfo::CreateMtrlInfo());
    EXPECT_EQ(again->LoadFromMtrlFile(m_Path, QFile::encodeName(m_Path)), 0);
    return again;
  }
  QString HistFile() const { return m_Path + ".mha"; }
  QString FixedFile() const { return m_Path + ".mf2"; }
  NmMtrlInfo::IMtrlInfoHist* Hist() { return m_Mtrl->GetHist(); }

  QTemporaryDir m_Dir;
  QString m_Path;
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Mtrl{NmMtrlInfo::CreateMtrlInfo()};
  CTestSaveTimer* m_Timer = nullptr;
  std::unique_ptr<CHistAutoSave> m_Save;
  NmTest::CRecordingErrorSink m_Boxes;
};

TEST_F(HistAutoSaveTest, BurstOfChangesIsOneWriteOfTheHistoryAlone) {
  const QByteArray fixedBefore = ReadAll(FixedFile());
  const QByteArray histBefore = ReadAll(HistFile());
  m_Mtrl->GetFixed()->SetAudioDurMs(77777);  // a header change does not hold the history back
  for (int i = 0; i < 100; ++i) Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, i % 23, i % 6);
  Hist()->SetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, 17);
  Hist()->BeginLrnMode(NmMtrlInfo::kLrnMode_Listen, 1000);
  Hist()->EndLrnMode(NmMtrlInfo::kLrnMode_Listen, 1250);
  ASSERT_EQ(m_Timer->starts, std::vector<int>({CHistAutoSave::kDelayMs}));
  EXPECT_EQ(ReadAll(HistFile()), histBefore);  // nothing before the delay
  Fire();
  EXPECT_EQ(m_Save->LastResult(), 0);
  EXPECT_EQ(ReadAll(FixedFile()), fixedBefore);  // the fixed file is never written
  EXPECT_TRUE(m_Boxes.boxes.empty());

  auto again = Reread();
  for (int i = 77; i < 100; ++i)  // the last of the burst for each dialogue
    EXPECT_EQ(again->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, i % 23), i % 6) << i;
  int pos = 0;
  again->GetHist()->GetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, &pos);
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(again->GetHist()->GetLrnTotalDurS(NmMtrlInfo::kLrnMode_Listen), 250);
  EXPECT_NE(again->GetFixed()->GetAudioDurMs(), 77777);

  // The next change starts the delay again; the write is then one more.
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Pr, 22, 4);
  EXPECT_EQ(m_Timer->starts.size(), 2u);
  Fire();
  EXPECT_EQ(Reread()->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Pr, 22), 4);
}

TEST_F(HistAutoSaveTest, NothingIsWrittenWhileDialoguesHaveUnsavedChanges) {
  NmMtrlInfo::IMtrlInfoModify* modify = m_Mtrl->GetModify();
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 5, 3);
  modify->BeginCommand();
  modify->InsertDialogue(2, 2700, 2900);
  modify->EndCommand();
  const QByteArray histBefore = ReadAll(HistFile());
  Fire();
  EXPECT_EQ(m_Save->LastResult(), NmMtrlInfo::kHistSave_FixedPending);
  EXPECT_EQ(ReadAll(HistFile()), histBefore);
  // Reloading, as the modification mode's cancel does, keeps the file's word.
  ASSERT_EQ(m_Mtrl->ReloadMtrl(), 0);
  EXPECT_EQ(Hist()->GetDilgHist(NmMtrlInfo::kHist_Ls, 5), 0);
  EXPECT_EQ(m_Mtrl->GetFixed()->GetDilgCount(), 23);

  // Once the material is saved, the history is written with each change.
  modify->BeginCommand();
  modify->DelDialogue(0);
  modify->EndCommand();
  ASSERT_EQ(m_Mtrl->SaveMtrl(), 0);
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 0, 5);
  Fire();
  EXPECT_EQ(m_Save->LastResult(), 0);
  auto again = Reread();
  EXPECT_EQ(again->GetFixed()->GetDilgCount(), 22);
  EXPECT_EQ(again->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, 0), 5);
  EXPECT_TRUE(m_Boxes.boxes.empty());
}

TEST_F(HistAutoSaveTest, UnwritableHistoryWarnsOnceKeepsTheMarksAndWritesThemLater) {
  // A folder in the history file's place: no write can succeed.
  ASSERT_TRUE(QFile::remove(HistFile()));
  ASSERT_TRUE(QDir().mkdir(HistFile()));
  for (int round = 0; round < 3; ++round) {
    Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, round, round + 1);
    Fire();
    EXPECT_NE(m_Save->LastResult(), 0);
  }
  ASSERT_EQ(m_Boxes.boxes.size(), 1u);
  EXPECT_EQ(m_Boxes.boxes[0].title, "Error");
  EXPECT_TRUE(m_Boxes.boxes[0].text.contains("unwritable")) << m_Boxes.boxes[0].text.toStdString();
  EXPECT_TRUE(m_Boxes.boxes[0].text.contains(m_Path)) << m_Boxes.boxes[0].text.toStdString();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Hist()->GetDilgHist(NmMtrlInfo::kHist_Ls, i), i + 1);

  // The place is free again: the next change writes everything kept.
  ASSERT_TRUE(QDir().rmdir(HistFile()));
  Hist()->SetLrnLastPos(NmMtrlInfo::kLrnMode_Imit, 9);
  Fire();
  EXPECT_EQ(m_Save->LastResult(), 0);
  auto again = Reread();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(again->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, i), i + 1);
  EXPECT_EQ(m_Boxes.boxes.size(), 1u);

  // A new failure after a success is reported again, once.
  ASSERT_TRUE(QFile::remove(HistFile()));
  ASSERT_TRUE(QDir().mkdir(HistFile()));
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 7, 2);
  Fire();
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 8, 2);
  Fire();
  EXPECT_EQ(m_Boxes.boxes.size(), 2u);
}

TEST_F(HistAutoSaveTest, ClosedMaterialAndDestroyedSaverWriteNothing) {
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 1, 1);
  m_Mtrl->CloseMtrl();
  Fire();
  EXPECT_EQ(m_Save->LastResult(), 0);
  EXPECT_EQ(Reread()->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, 1), 0);
  // Without the saver the facade calls nobody.
  m_Save.reset();
  ASSERT_EQ(m_Mtrl->LoadFromMtrlFile(m_Path, QFile::encodeName(m_Path)), 0);
  Hist()->SetDilgHist(NmMtrlInfo::kHist_Ls, 1, 1);
  EXPECT_EQ(Reread()->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, 1), 0);
}

}  // namespace
