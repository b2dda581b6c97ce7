/*
 * Tests CVobSubToMtrl, which turns a picture subtitle pair into a material. MakeMtrl1Sub takes the
 * .idx path and a target and native language index; with two languages, index 2 means None. An
 * in-memory loader serves the languages in mFiles, keyed by path. Dialogues reads the result back
 * and marks each side O or T when it has a picture index, or - when it has none.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmake/internal/CVobSubToMtrl.h"
#include "mtrlmake/testsupport/MemVobSubLoader.h"

using namespace NmMtrlMake;
using NmDll::NmVobSubDll::IVobSubLoader;

namespace {

using NmTestMake::CMemVobSubLoader;
using NmTestMake::SVobSubEntry;
using NmTestMake::SVobSubLang;
using NmTestMake::SVobSubPair;
using TSubs = std::vector<SVobSubEntry>;

// A subtitle with a small picture packet (size, control offset, one byte).
SVobSubEntry Sub(int begin, int end) { return {begin, end, std::string("\x00\x05\x00\x04\xff", 5)}; }

class VobSubToMtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    mOut = mDir.path() + "/";
  }
  // A pair of two languages, "en" (index 0) and "fr" (index 1).
  QString Pair(const QString& name, TSubs en, TSubs fr) {
    SVobSubPair pair;
    pair.langs = {{u"en", u"English", std::move(en)}, {u"fr", u"French", std::move(fr)}};
    const QString path = mOut + name;
    mFiles[path] = pair;
    return path;
  }
  std::unique_ptr<CVobSubToMtrl> Converter(int failCode = 0) {
    auto conv = std::make_unique<CVobSubToMtrl>(CVobSubToMtrl::SLoaderFactory{
        [this, failCode]() -> IVobSubLoader* { return new CMemVobSubLoader(&mFiles, failCode); },
        [](IVobSubLoader* l) { l->Destroy(); }});
    EXPECT_EQ(conv->Init(), 0);
    conv->SetOutDir(mOut);
    conv->SetAudioSuffix("ogg");
    return conv;
  }
  // Dialogues of the material as "begin-end O|T", "-" for a side without picture.
  std::vector<std::string> Dialogues(const QString& name) {
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
    const QString path = mOut + name;
    if (mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0) return {"<not opened>"};
    const NmMtrlInfo::IMtrlInfoFixed* f = mtrl->GetFixed();
    const NmMtrlInfo::IMtrlInfoModify* m = mtrl->GetModify();
    std::vector<std::string> out;
    for (int i = 0; i < f->GetDilgCount(); ++i)
      out.push_back(std::to_string(f->getDilgBeginMs(i)) + "-" + std::to_string(f->getDilgEndMs(i)) + " " +
                    (m->getDilgOrigBitmapIndx(i) >= 0 ? "O" : "-") + "|" +
                    (m->getDilgTranBitmapIndx(i) >= 0 ? "T" : "-"));
    return out;
  }

  QTemporaryDir mDir;
  QString mOut;
  NmTestMake::TVobSubFiles mFiles;
};

}  // namespace

// Target is language 0, native language 1 unless a case says otherwise.
TEST_F(VobSubToMtrlTest, SnapSpreadMergeAndPairTable) {
  // Worked ratios: native 600–1100 overlaps target 1000–2000 by 100 of its 500 ms (0.2), 1100–2100
  // by 900 of 1000 (0.9), and 1800–2300 by 200 of 500 (0.4). The 0.9 native keeps the target. The
  // other two move into the gaps around it: 500–1000 and 2000–5000.
  const struct {
    const char* what;
    TSubs en, fr;
    int target, native;
    std::vector<std::string> dialogues;
  } cases[] = {
      {"natives snap onto the target they overlap most",
       {Sub(1000, 2500), Sub(4000, 5000)},
       {Sub(1200, 2000), Sub(3000, 4500)},
       0,
       1,
       {"1000-2500 O|T", "4000-5000 O|T"}},
      {"native None: the target's times only",
       {Sub(1000, 2500), Sub(4000, 5000)},
       {Sub(1200, 2000)},
       0,
       2,
       {"1000-2500 O|-", "4000-5000 O|-"}},
      {"target None: the natives' own times",
       {Sub(1000, 2500)},
       {Sub(1200, 2000), Sub(3000, 4500)},
       2,
       1,
       {"1200-2000 -|T", "3000-4500 -|T"}},
      {"ratios 0.2, 0.9, 0.4 on one target: the best keeps it, the others fill the gaps",
       {Sub(0, 500), Sub(1000, 2000), Sub(5000, 5500)},
       {Sub(0, 500), Sub(600, 1100), Sub(1100, 2100), Sub(1800, 2300), Sub(5000, 5500)},
       0,
       1,
       {"0-500 O|T", "500-1000 -|T", "1000-2000 O|T", "2000-5000 -|T", "5000-5500 O|T"}},
      {"a native in the gap after a lone target is paired with it",
       {Sub(1000, 2000), Sub(5000, 6000)},
       {Sub(3000, 3500)},
       0,
       1,
       {"1000-2000 O|T", "5000-6000 O|-"}},
      {"a native before a lone target is paired with it and takes its times",
       {Sub(1000, 2000), Sub(5000, 6000)},
       {Sub(1000, 2000), Sub(3000, 3500)},
       0,
       1,
       {"1000-2000 O|T", "5000-6000 O|T"}},
      {"a native of 2 ms counts as wholly covered and wins the run opening the list",
       {Sub(1000, 2000)},
       {Sub(500, 1500), Sub(1999, 2001)},
       0,
       1,
       {"980-1000 -|T", "1000-2000 O|T"}},
      {"a run closing the list is laid after the last end in 20 ms slots",
       {},
       {Sub(1000, 2000), Sub(1000, 1500), Sub(1000, 1800)},
       0,
       1,
       {"1000-2000 -|T", "1800-1820 -|T", "1820-1840 -|T"}},
      {"a picture of no bytes gives that side none",
       {{1000, 2000, ""}},
       {Sub(1000, 2000)},
       0,
       1,
       {"1000-2000 -|T"}},
      {"a negative index and an index past None leave the side empty",
       {Sub(1000, 2000)},
       {Sub(1000, 2000)},
       -1,
       7,
       {}},
  };
  // One converter serves every case. Each case writes its own material, m0, m1 and so on, so
  // results never overwrite each other.
  auto conv = Converter();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QString("m%1").arg(n++);
    const QString idx = Pair(name + ".idx", c.en, c.fr);
    QString err;
    // A language index that is negative or past None writes no dialogues, yet the call still
    // returns 0.
    ASSERT_EQ(conv->MakeMtrl1Sub(idx, c.target, c.native, name, err), 0) << err.toStdString();
    EXPECT_EQ(Dialogues(name), c.dialogues);
  }
}

TEST_F(VobSubToMtrlTest, LoadFailuresShowTheLoadersText) {
  const QString idx = Pair("film.idx", {Sub(0, 900)}, {});
  const struct {
    int code;
    const char* text;
  } cases[] = {{0x40007, "Cannot load unrar.dll."}, {0x40003, "Open .idx file error."}, {0x7, ""}};
  for (const auto& c : cases) {
    NmTest::CRecordingErrorSink sink;
    QString err;
    // A code with a known loader text returns -1, puts the text in err and shows one box. A code
    // without text leaves err empty and shows no box. No material is written in any case.
    EXPECT_EQ(Converter(c.code)->MakeMtrl1Sub(idx, 0, 1, "bad", err), -1);
    EXPECT_EQ(err, c.text);
    EXPECT_EQ(sink.boxes.size(), *c.text ? 1u : 0u);
    EXPECT_FALSE(QFile::exists(mOut + "bad.mf2"));
  }
}

TEST_F(VobSubToMtrlTest, SaveFailureAndBackup) {
  const QString idx = Pair("film.idx", {Sub(0, 900)}, {});
  QFile plain(mOut + "film");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  auto conv = Converter();
  QString err;
  ASSERT_EQ(conv->MakeMtrl1Sub(idx, 0, 1, "film", err), 0);
  // A plain file already named "film" is kept as film.old, and the material is written anyway.
  EXPECT_TRUE(QFile::exists(mOut + "film.old"));
  EXPECT_EQ(Dialogues("film"), std::vector<std::string>{"0-900 O|-"});
  conv->SetOutDir(mOut + "missing/");
  // With an output folder that does not exist, the same conversion fails with -1 and an error
  // text.
  EXPECT_EQ(conv->MakeMtrl1Sub(idx, 0, 1, "film", err), -1);
  EXPECT_FALSE(err.isEmpty());
}
