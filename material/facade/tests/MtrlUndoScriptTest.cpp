// A random script of edits through the modification interface: undoing every
// step must give back the material's file byte for byte, and redoing every
// step the file of the edited material.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"

namespace {

constexpr int kDilgs = 12;
constexpr int kPrgps = 4;
constexpr int kAudioMs = 1000 + 1000 * kDilgs;
constexpr int kSteps = 300;

QByteArray FileBytes(const QString& path) {
  QFile file(path + ".mf2");
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty when equal, else where the two files first differ.
std::string Diff(const QByteArray& got, const QByteArray& want) {
  if (got == want) return std::string();
  qsizetype at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
         ", first difference at byte " + std::to_string(at);
}

// Plays the script of one seed on one material. The choices depend only on
// the seed and the material's state, so two equal materials get equal scripts.
class CScript {
 public:
  CScript(uint32_t seed, NmMtrlInfo::IMtrlInfo& mtrl)
      : mRng(seed), f(*mtrl.GetFixed()), m(*mtrl.GetModify()) {}

  void Run() {
    for (int step = 0; step < kSteps; ++step) Step();
    m.setDilgBeginMs(0, 123);  // ends on an edit, so nothing is left to redo
  }

 private:
  int Rand(int n) { return static_cast<int>(mRng() % static_cast<uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Rand(hi - lo + 1); }
  bool Chance(int percent) { return Rand(100) < percent; }
  // Half the time the index of the last edit (so that edits merge), else any
  // index including a few beyond either end.
  int Indx(int count) {
    if (Chance(50)) return mLast;
    mLast = Between(-2, count + 1);
    return mLast;
  }
  int Ms() { return Between(-300, kAudioMs + 2000); }

  void Step() {
    const int dilgs = f.GetDilgCount();
    const int prgps = f.GetPrgpCount();
    bool more = false;
    int at = 0;
    switch (Rand(17)) {
      case 0: {
        const int i = Indx(dilgs);
        const int begin = Ms();
        m.InsertDialogue(i, begin, begin + Between(0, 900));
        break;
      }
      case 1:
        m.DelDialogue(Indx(dilgs));
        break;
      case 2:
        m.setDilgBeginMs(Indx(dilgs), Ms());
        break;
      case 3:
        m.setDilgEndMs(Indx(dilgs), Ms());
        break;
      case 4: {
        const int first = Indx(dilgs);
        m.AdjustGroupTime(first, first + Between(-1, 4), Between(-400, 400));
        break;
      }
      case 5:
        m.setDilgOrigTxt(Indx(dilgs), QStringLiteral("o%1").arg(Rand(1000)));
        break;
      case 6:
        m.setDilgTranTxt(Indx(dilgs), Chance(20) ? QString() : QStringLiteral("t%1").arg(Rand(1000)));
        break;
      case 7:
        m.setDilgOrigBitmapIndx(Indx(dilgs), Between(-1, 30));
        break;
      case 8:
        m.setDilgTranBitmapIndx(Indx(dilgs), Between(-1, 30));
        break;
      case 9:
        m.InsertPrgp(Ms());
        break;
      case 10: {
        const int first = Between(-1, prgps);
        m.MergePrgp(first, first + Between(-1, 3));
        break;
      }
      case 11:
        m.SetPrgpDelimitMs(Indx(prgps), Ms());
        break;
      case 12:
      case 13:
        if (Chance(50)) {
          m.BeginCommand();
        } else {
          m.EndCommand();
        }
        break;
      case 14:
        m.Undo(&more, &at);
        break;
      case 15:
        m.Redo(&more, &at);
        break;
      default:  // a run of changes on one target
        for (int k = Between(2, 5); k > 0; --k) m.setDilgEndMs(mLast, Ms());
        break;
    }
  }

  std::mt19937 mRng;
  NmMtrlInfo::IMtrlInfoFixed& f;
  NmMtrlInfo::IMtrlInfoModify& m;
  int mLast = 0;
};

// Undo or Redo until its list is empty; the number of steps taken.
int All(NmMtrlInfo::IMtrlInfoModify& m, bool undo) {
  int steps = 0;
  for (bool more = true; more; ++steps) {
    int ms = 0;
    if (undo) {
      m.Undo(&more, &ms);
    } else {
      m.Redo(&more, &ms);
    }
  }
  return steps;
}

// {bitmap material, seed}
class UndoScriptTest : public ::testing::TestWithParam<std::tuple<bool, uint32_t>> {
 protected:
  QString Make(const QTemporaryDir& dir) const {
    return std::get<0>(GetParam()) ? NmTestMtrl::MakeBitmapMtrl(dir.path(), "m", kDilgs, kPrgps)
                                   : NmTestMtrl::MakeTextMtrl(dir.path(), "m", kDilgs, kPrgps);
  }
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> Open(const QString& path) const {
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
    EXPECT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    return mtrl;
  }
};

TEST_P(UndoScriptTest, UndoAllGivesTheOriginalFileAndRedoAllTheEditedOne) {
  const uint32_t seed = std::get<1>(GetParam());
  QTemporaryDir dirEdited, dirUndone;
  const QString edited = Make(dirEdited), undone = Make(dirUndone);
  ASSERT_FALSE(edited.isEmpty());
  ASSERT_FALSE(undone.isEmpty());
  const QByteArray original = FileBytes(undone);
  ASSERT_EQ(FileBytes(edited), original);

  // The edited file: the script saved over the original.
  auto a = Open(edited);
  CScript(seed, *a).Run();
  ASSERT_EQ(a->SaveMtrl(), 0);
  const QByteArray editedBytes = FileBytes(edited);
  ASSERT_NE(editedBytes, original);

  // The same script on the twin, every step taken back, then redone.
  auto b = Open(undone);
  CScript(seed, *b).Run();
  EXPECT_GT(All(*b->GetModify(), true), 1);
  ASSERT_EQ(b->SaveMtrl(), 0);
  EXPECT_EQ(Diff(FileBytes(undone), original), "");
  All(*b->GetModify(), false);
  ASSERT_EQ(b->SaveMtrl(), 0);
  EXPECT_EQ(Diff(FileBytes(undone), editedBytes), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoScriptTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(1u, 2u, 3u, 42u, 2024u, 65537u)));

}  // namespace
