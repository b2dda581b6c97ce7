/*
 * Tests CTxtSubToMtrl, which loads target and native text subtitles through a loader made by a
 * factory, aligns them and writes a material into the output folder. The in-memory loader serves
 * the entries in mFiles, keyed by path. Init, SetOutDir and SetAudioSuffix come before
 * MakeMtrl2Sub. Each result is read back through IMtrlInfo as "begin-end target|native" strings.
 * The last test uses the real library instead of the in-memory loader.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/testsupport/RecordingErrorSink.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmake/internal/CTxtSubToMtrl.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/testsupport/MemTxtSubLoader.h"
#include "tests/support/TestSupport.h"

using namespace NmMtrlMake;
using NmDll::NmTxtSubsLoader::ITxtSubLoader;

namespace {

using NmTestMake::CMemTxtSubLoader;
using SEntry = NmTestMake::SSubEntry;

class TxtSubToMtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    mOut = mDir.path() + "/";
  }
  // A subtitle "file": the path exists on disk (empty) and its entries are given.
  QString Sub(const QString& name, std::vector<SEntry> entries) {
    const QString path = mOut + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    mFiles[path] = std::move(entries);
    return path;
  }
  std::unique_ptr<CTxtSubToMtrl> Converter(int failCode = 0) {
    // failCode is handed to every loader the factory makes, so a test can have loading fail. The
    // deleter casts back to the concrete type the factory created.
    auto conv = std::make_unique<CTxtSubToMtrl>(CTxtSubToMtrl::SLoaderFactory{
        [this, failCode]() -> ITxtSubLoader* { return new CMemTxtSubLoader(&mFiles, failCode); },
        [](ITxtSubLoader* l) { delete static_cast<CMemTxtSubLoader*>(l); }});
    EXPECT_EQ(conv->Init(), 0);
    conv->SetOutDir(mOut);
    conv->SetAudioSuffix("ogg");
    return conv;
  }
  // Dialogues of the material at mOut + name as "begin-end target|native".
  std::vector<std::string> Dialogues(const QString& name) {
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
    std::vector<std::string> out;
    const QString path = mOut + name;
    // A material that cannot be opened yields a single "<not opened>" entry, so the failure shows
    // up in the compared list.
    if (mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)) != 0) return {"<not opened>"};
    const NmMtrlInfo::IMtrlInfoFixed* f = mtrl->GetFixed();
    for (int i = 0; i < f->GetDilgCount(); ++i)
      out.push_back(std::to_string(f->getDilgBeginMs(i)) + "-" + std::to_string(f->getDilgEndMs(i)) + " " +
                    f->getDilgOrigTxt(i).toStdString() + "|" + f->getDilgTranTxt(i).toStdString());
    return out;
  }

  QTemporaryDir mDir;
  QString mOut;
  NmTestMake::TSubFiles mFiles;
};

}  // namespace

TEST_F(TxtSubToMtrlTest, PairsSnapsAndJoinsTexts) {
  const QString target = Sub("t.srt", {{1000, 3000, u"Hello there."}, {4000, 5000, u"Bye."}});
  const QString native = Sub("n.srt", {{1000, 2000, u"Hal"}, {2000, 3100, u"lo."}, {6000, 7000, u"Extra"}});
  QString err;
  ASSERT_EQ(Converter()->MakeMtrl2Sub(target, native, "film", err), 0) << err.toStdString();
  // Worked: "Hal" (1000–2000) and "lo." (2000–3100) both fall on the target entry 1000–3000. They
  // form one group, which takes the target's times, and their texts are joined with no separator.
  // "Extra" has no target and keeps its own times with an empty target text.
  EXPECT_EQ(Dialogues("film"), (std::vector<std::string>{"1000-3000 Hello there.|Hallo.", "4000-5000 Bye.|",
                                                         "6000-7000 |Extra"}));
}

TEST_F(TxtSubToMtrlTest, EitherSideMayBeMissing) {
  const QString target = Sub("t.srt", {{0, 900, u"A"}, {1000, 1800, u"B"}});
  const QString native = Sub("n.srt", {{0, 500, u"x"}, {0, 700, u"y"}});
  QString err;
  auto conv = Converter();
  // This native path has no file, so the material holds the target entries alone.
  ASSERT_EQ(conv->MakeMtrl2Sub(target, mOut + "none.srt", "only_target", err), 0);
  EXPECT_EQ(Dialogues("only_target"), (std::vector<std::string>{"0-900 A|", "1000-1800 B|"}));
  // An empty target path gives a natives-only material. The two entries begin at 0, so they merge:
  // "x"+"y" with the first entry's 0–500.
  ASSERT_EQ(conv->MakeMtrl2Sub(QString(), native, "only_native", err), 0);
  EXPECT_EQ(Dialogues("only_native"), (std::vector<std::string>{"0-500 |xy"}));
}

TEST_F(TxtSubToMtrlTest, AFileNamedLikeTheMaterialIsKeptAsOld) {
  const QString target = Sub("t.srt", {{0, 900, u"A"}});
  for (const char* name : {"film", "film.old"}) {
    QFile f(mOut + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(name);
  }
  QString err;
  // The plain file "film" is moved to film.old, replacing the earlier film.old. No file named
  // exactly "film" is left, yet the material loads by that name.
  ASSERT_EQ(Converter()->MakeMtrl2Sub(target, QString(), "film", err), 0);
  QFile old(mOut + "film.old");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "film");
  EXPECT_FALSE(QFile::exists(mOut + "film"));
  EXPECT_EQ(Dialogues("film").size(), 1u);
}

TEST_F(TxtSubToMtrlTest, LoadFailuresShowTheLoadersText) {
  const QString target = Sub("t.srt", {{0, 900, u"A"}});
  const struct {
    int code;
    const char* text;
  } cases[] = {{0x40002, "Parsing subtitle file error!"}, {0x40000, "Unknown error!"}, {0x7, ""}};
  for (const auto& c : cases) {
    NmTest::CRecordingErrorSink sink;
    QString err;
    // A code the loader has text for puts that text in err and shows one error box. A code without
    // text leaves err empty and shows no box. Either way the call returns -1 and writes no
    // material.
    EXPECT_EQ(Converter(c.code)->MakeMtrl2Sub(target, QString(), "bad", err), -1);
    EXPECT_EQ(err, c.text);
    EXPECT_EQ(sink.boxes.size(), *c.text ? 1u : 0u);
    EXPECT_FALSE(QFile::exists(mOut + "bad.mf2"));
  }
}

TEST_F(TxtSubToMtrlTest, AnUnwritableFolderGivesTheMaterialError) {
  const QString target = Sub("t.srt", {{0, 900, u"A"}});
  auto conv = Converter();
  conv->SetOutDir(mOut + "missing/");
  QString err;
  // A missing output folder makes the write fail with -1 and an error text.
  EXPECT_EQ(conv->MakeMtrl2Sub(target, QString(), "film", err), -1);
  EXPECT_FALSE(err.isEmpty());
}

// The real library: an SRT pair in two encodings becomes a material.
TEST_F(TxtSubToMtrlTest, ThroughTheTextSubtitleLibrary) {
  // The library path must be set before the converter is built with its default loader.
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(NmTest::AppDir() + "/Bexlin.so");
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(mOut + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return mOut + name;
  };
  const QString target = write("en.srt",
                               "1\r\n00:00:01,000 --> 00:00:02,500\r\nGood <i>morning</i>.\r\n\r\n"
                               "2\r\n00:00:03,000 --> 00:00:04,000\r\nSee you.\r\n");
  // The target uses CRLF line ends and an italic tag. The native starts with a byte-order mark and
  // carries non-ASCII bytes. The expected dialogues show the tag stripped, the bytes kept, and the
  // native's 1100–2400 snapped onto 1000–2500.
  const QString native = write("fr.srt", QByteArray("\xEF\xBB\xBF") +
                                             "1\n00:00:01,100 --> 00:00:02,400\nBonjour "
                                             "\xC3\xA0 tous.\n");
  CTxtSubToMtrl conv;
  ASSERT_EQ(conv.Init(), 0);
  conv.SetOutDir(mOut);
  conv.SetAudioSuffix("ogg");
  QString err;
  ASSERT_EQ(conv.MakeMtrl2Sub(target, native, "real", err), 0) << err.toStdString();
  EXPECT_EQ(Dialogues("real"), (std::vector<std::string>{"1000-2500 Good morning.|Bonjour \xC3\xA0 tous.",
                                                         "3000-4000 See you.|"}));
  // Uninit and UnloadDll release the library so later tests start without it loaded.
  conv.Uninit();
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
}
