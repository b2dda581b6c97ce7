/*
 * End-to-end tests of the command-line tool, each run through RunTool. The fixture helpers build
 * the inputs: text materials, and files of the previous version written as raw bytes. The tool's
 * dump, check and update-v1 commands then run on them, and the tests check the exit status, the
 * JSON or text output and the files left on disk. Across these tests, status 0 is success, 1 is a
 * material or file that cannot be handled, and 2 is a bad command line or a target name that is
 * refused. Each test's files live in mDir, which QTemporaryDir removes when the fixture is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "material/facade/IMtrlInfo.h"
#include "material/facade/testsupport/MtrlFixture.h"
#include "material/version1/testsupport/V1Writer.h"
#include "tools/tests/ToolRun.h"

namespace {

using ToolRun = NmToolTest::SToolRun;

ToolRun Tool(const QStringList& args) { return NmToolTest::RunTool(args); }

// Runs "dump" with the given arguments and parses standard output as one JSON object; on failure
// it prints the tool's standard error. Output that does not parse yields an empty object, so the
// field checks that follow fail rather than crash.
QJsonObject Dump(const QStringList& args) {
  const ToolRun r = Tool(QStringList{"dump"} + args);
  EXPECT_EQ(r.status, 0) << r.err.constData();
  return QJsonDocument::fromJson(r.out).object();
}

class ToolTest : public ::testing::Test {
 protected:
  // The per-test working folder: every material, sound file and update target is made under it.
  QTemporaryDir mDir;
};

TEST_F(ToolTest, DumpsATextMaterialWithItsHistory) {
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 3, 1, "mha");
  ASSERT_FALSE(path.isEmpty());
  {
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
    // This mark comes back in the dump as the 4 in marks[1], and the position set next comes back
    // as modes[3].pos.
    mtrl->GetHist()->SetDilgHist(NmMtrlInfo::kHist_Pr, 1, 4);
    mtrl->GetHist()->SetLrnLastPos(3, 1234);
    mtrl->SaveMtrl();
  }
  const QJsonObject d = Dump({path});
  const QJsonObject hdr = d["header"].toObject();
  EXPECT_EQ(hdr["major"].toInt(), 2);
  EXPECT_EQ(hdr["minor"].toInt(), 0);
  EXPECT_EQ(hdr["audio_ext"].toString(), QStringLiteral("ogg"));
  EXPECT_EQ(hdr["audio_ms"].toInt(), 0);
  EXPECT_EQ(hdr["prgp_offset"].toInt(), 1024);
  EXPECT_GT(hdr["dilg_length"].toInt(), 0);
  EXPECT_EQ(d["dialogue_type"].toInt(), 0);
  // A material of dialogue type 0 has no bitmap section, so the key holds null rather than an
  // object.
  EXPECT_TRUE(d["bitmaps"].isNull());
  const QJsonArray prgps = d["paragraphs"].toArray();
  ASSERT_EQ(prgps.size(), 1);
  EXPECT_EQ(prgps[0].toObject()["first"].toInt(), 0);
  EXPECT_EQ(prgps[0].toObject()["last"].toInt(), 2);
  const QJsonArray dilgs = d["dialogues"].toArray();
  ASSERT_EQ(dilgs.size(), 3);
  const QJsonObject d2 = dilgs[2].toObject();
  EXPECT_EQ(d2["begin"].toInt(), 3000);
  EXPECT_EQ(d2["end"].toInt(), 3600);
  EXPECT_EQ(d2["orig"].toString(), QStringLiteral("O2"));
  EXPECT_EQ(d2["tran"].toString(), QStringLiteral("T2"));
  EXPECT_EQ(d2["orig_bitmap"].toInt(), 0);
  const QJsonObject hist = d["history"].toObject();
  ASSERT_EQ(hist["modes"].toArray().size(), 4);
  EXPECT_EQ(hist["modes"].toArray()[3].toObject()["pos"].toInt(), 1234);
  EXPECT_EQ(hist["marks"].toArray()[1].toArray(), (QJsonArray{0, 0, 4, 0, 0}));

  // Another user's extension: no such history file.
  EXPECT_TRUE(Dump({path, "--hist-ext", "u2"})["history"].isNull());
  // On a readable material, check prints only "ok"; trimming removes the line end.
  EXPECT_EQ(Tool({"check", path}).out.trimmed(), QByteArray("ok"));
}

TEST_F(ToolTest, UpdatesAVersionOneBitmapMaterialAndDumpsIt) {
  NmTestV1::SV1Mtrl m;
  m.dilgType = 1;
  m.names = {"en", "English", "de", "Deutsch"};
  for (int k = 0; k < 16; ++k) m.palette[k] = k == 2 ? 0xFFFFFF : 0x10 * k;
  m.custom = {1, 2, 3, 4};
  m.customInUse = true;
  m.origPackets = {NmTestV1::TestPacket(100, 2)};
  m.tranPackets = {NmTestV1::TestPacket(90, 2)};
  // The last two values of each dialogue come back as orig_bitmap and tran_bitmap, so -1 and 0
  // must survive the update unchanged.
  m.dilgs = {{1000, 2000, {}, {}, 0, -1}, {3000, 4000, {}, {}, -1, 0}};
  const QString old = mDir.filePath("old"), fresh = mDir.filePath("new");
  ASSERT_TRUE(NmTestV1::WriteFile(old + ".mtf", NmTestV1::MtfBytes(m)));
  ASSERT_TRUE(NmTestV1::WriteFile(old + ".ogg", "sound"));
  // Names are given without extension: the tool reads old.mtf and writes new.mf2, with new.ogg
  // next to it.
  const ToolRun r = Tool({"update-v1", old, fresh});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  EXPECT_TRUE(QFile::exists(fresh + ".ogg")) << "the sound is copied with the material";

  const QJsonObject d = Dump({fresh});
  EXPECT_EQ(d["dialogue_type"].toInt(), 1);
  // The updated material has never been studied, so it has no history file.
  EXPECT_TRUE(d["history"].isNull());
  const QJsonObject bmp = d["bitmaps"].toObject();
  EXPECT_EQ(bmp["orig_count"].toInt(), 1);
  EXPECT_EQ(bmp["tran_count"].toInt(), 1);
  EXPECT_EQ(bmp["names"].toArray(), (QJsonArray{"en", "English", "de", "Deutsch"}));
  // toInteger is used because 0xFFFFFF is read as a whole number, not through toInt's default
  // path.
  EXPECT_EQ(bmp["palette"].toArray()[2].toInteger(), 0xFFFFFF);
  EXPECT_EQ(bmp["custom_colors"].toArray(), (QJsonArray{1, 2, 3, 4}));
  EXPECT_TRUE(bmp["custom_in_use"].toBool());
  EXPECT_EQ(bmp["ref_widths"].toArray().size(), 2);
  const QJsonArray dilgs = d["dialogues"].toArray();
  ASSERT_EQ(dilgs.size(), 2);
  EXPECT_EQ(dilgs[0].toObject()["orig_bitmap"].toInt(), 0);
  EXPECT_EQ(dilgs[0].toObject()["tran_bitmap"].toInt(), -1);
  EXPECT_EQ(dilgs[1].toObject()["tran_bitmap"].toInt(), 0);
  // A single paragraph whose open end shows the audio length (none stored yet).
  const QJsonArray prgps = d["paragraphs"].toArray();
  ASSERT_EQ(prgps.size(), 1);
  EXPECT_EQ(prgps[0].toObject()["end"].toInt(), d["header"].toObject()["audio_ms"].toInt());
}

// The update copies the sound as the wizard does: a copy that fails fails the
// material, nothing of a failed material stays, and an existing material is
// replaced only on request and only by a complete one.
TEST_F(ToolTest, UpdateFailuresLeaveNothingAndLoseNothing) {
  NmTestV1::SV1Mtrl m;
  m.dilgs = {{1000, 2000, "Hello", "Hallo"}};
  // There are three sources: a complete one, one whose sound file is missing, and one whose .mtf
  // is not a material but which has a sound file.
  const QString good = mDir.filePath("good"), noSound = mDir.filePath("nosound"), bad = mDir.filePath("bad");
  ASSERT_TRUE(NmTestV1::WriteFile(good + ".mtf", NmTestV1::MtfBytes(m)));
  ASSERT_TRUE(NmTestV1::WriteFile(good + ".ogg", "good sound"));
  ASSERT_TRUE(NmTestV1::WriteFile(noSound + ".mtf", NmTestV1::MtfBytes(m)));
  ASSERT_TRUE(NmTestV1::WriteFile(bad + ".mtf", "not a material"));
  ASSERT_TRUE(NmTestV1::WriteFile(bad + ".ogg", "bad sound"));
  // Nested, so that a name that climbs out still lands in the temporary folder.
  QDir().mkpath(mDir.filePath("up/lib"));
  const QString lib = mDir.filePath("up/lib") + "/";
  // Hidden files are listed too, so a leftover name starting with a dot would show up.
  const auto files = [&] { return QDir(lib).entryList(QDir::Files | QDir::Hidden); };
  const auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  };

  ToolRun r = Tool({"update-v1", noSound, lib + "A"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("Cannot copy the audio file")) << r.err.constData();
  r = Tool({"update-v1", bad, lib + "A"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("is not a material of the previous version.")) << r.err.constData();
  // Both failures above left nothing in the folder, not even the copied sound.
  EXPECT_EQ(files(), QStringList()) << "no sound file without its material";
  // As in the wizard, a material's folder that does not exist yet is made.
  ASSERT_EQ(Tool({"update-v1", good, lib + "new/deeper/C"}).status, 0);
  EXPECT_EQ(read(lib + "new/deeper/C.ogg"), "good sound");
  EXPECT_TRUE(QFile::exists(lib + "new/deeper/C.mf2"));
  // A name starting with a dot and ".." are refused as usage errors (status 2) before anything is
  // written; ".." from lib would still lie inside mDir.
  EXPECT_EQ(Tool({"update-v1", good, lib + ".A"}).status, 2);
  EXPECT_EQ(Tool({"update-v1", good, lib + ".."}).status, 2);
  EXPECT_EQ(files(), QStringList());

  ASSERT_EQ(Tool({"update-v1", good, lib + "A"}).status, 0);
  // A lone sound file is an existing material too.
  ASSERT_TRUE(NmTestV1::WriteFile(lib + "B.ogg", "orphan"));
  // Even with only B.ogg present, B counts as existing, so the update is refused unless
  // --overwrite is given.
  r = Tool({"update-v1", good, lib + "B"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("--overwrite")) << r.err.constData();
  EXPECT_EQ(Tool({"update-v1", good, lib + "B", "--overwrite"}).status, 0);
  EXPECT_EQ(read(lib + "B.ogg"), "good sound");
  // Replacing with one that fails keeps the old material whole.
  const QByteArray aFixed = read(lib + "A.mf2");
  r = Tool({"update-v1", bad, lib + "A", "--overwrite"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(read(lib + "A.ogg"), "good sound");
  EXPECT_EQ(read(lib + "A.mf2"), aFixed);
  // entryList sorts by name, so this exact list also proves that no temporary or partial file is
  // left behind.
  EXPECT_EQ(files(), (QStringList{"A.mf2", "A.ogg", "B.mf2", "B.ogg"}));
  // Updated in its own folder, the material keeps its sound file.
  EXPECT_EQ(Tool({"update-v1", good, good}).status, 0);
  EXPECT_EQ(read(good + ".ogg"), "good sound");
  EXPECT_TRUE(QFile::exists(good + ".mf2"));
}

TEST_F(ToolTest, BrokenInputFailsCleanly) {
  const QString path = NmTestMtrl::MakeTextMtrl(mDir.path(), "m", 3);
  QFile file(path + ".mf2");
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Truncating to 40 bytes leaves a file that exists but cannot be loaded.
  file.resize(40);
  file.close();

  const ToolRun check = Tool({"check", path});
  EXPECT_EQ(check.status, 1);
  // check reports on standard output: the error code in hex, then the quoted file name followed by
  // "error!".
  EXPECT_TRUE(check.out.startsWith("0x10000009 ")) << check.out.constData();
  EXPECT_TRUE(check.out.contains("m.mf2\" error!"));

  const ToolRun dump = Tool({"dump", path});
  EXPECT_EQ(dump.status, 1);
  // On failure, dump writes no JSON; the error code goes to standard error instead.
  EXPECT_TRUE(dump.out.isEmpty());
  EXPECT_TRUE(dump.err.startsWith("0x10000009"));

  EXPECT_EQ(Tool({"dump", mDir.filePath("none")}).status, 1);
  // No command, a command without its path, an unknown command, or --hist-ext without a value are
  // all usage errors.
  EXPECT_EQ(Tool({}).status, 2);
  EXPECT_EQ(Tool({"dump"}).status, 2);
  EXPECT_EQ(Tool({"frobnicate", path}).status, 2);
  EXPECT_EQ(Tool({"dump", path, "--hist-ext"}).status, 2);
  const ToolRun update = Tool({"update-v1", mDir.filePath("none"), mDir.filePath("x")});
  EXPECT_EQ(update.status, 1);
  EXPECT_FALSE(update.err.isEmpty());
}

}  // namespace
