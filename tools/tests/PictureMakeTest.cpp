/*
 * Tests make on picture subtitles: a VobSub idx/sub pair beside a film, and a DVD given as a
 * folder or an ISO image. A bash script named by VP_DVD_FIXTURES makes the input files once per
 * test program, into a static temporary folder, and every SetUp fails when that script failed.
 * Results are read back through the dump command. Dialogue times are compared within a tolerance,
 * picture indexes are compared exactly, and speech alignment is checked against tone starts found
 * by ffmpeg's silence detection. Rip files appear in a tmp folder beside the tool binary named by
 * VP_TOOL, which the tests inspect and empty.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "tools/tests/ToolRun.h"

namespace {

using SRun = NmToolTest::SToolRun;

SRun Tool(const QStringList& args) { return NmToolTest::RunTool(args); }

// A film with two subtitle streams (en at 1.0-2.5 and 4.0-5.0 s, fr at 1.2-2.0
// and 3.0-4.5 s, a tone with the first English line), its VobSub pair and a
// DVD of it as a folder and an ISO image, made once per test program.
const QString& Fixtures() {
  // Static locals are set up once. The folder lives until the program ends, so every test reuses
  // the same files.
  static QTemporaryDir dir;
  static const bool made = [] {
    QProcess p;
    // Standard error is merged into the output, so a failing script's messages appear in the
    // failure text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {qEnvironmentVariable("VP_DVD_FIXTURES"), dir.path()});
    const bool ok = p.waitForFinished(120000) && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << "fixtures not made: " << p.readAll().toStdString();
    return ok;
  }();
  // After a failed script the path stays empty. Only the first caller records the failure, and
  // later SetUps fail on the empty path.
  static const QString path = made ? dir.path() : QString();
  return path;
}

// The dump status is not checked; a failed dump gives an empty object.
QJsonObject Dump(const QString& mtrl) { return QJsonDocument::fromJson(Tool({"dump", mtrl}).out).object(); }

// Where the tone of a sound file starts, in ms.
std::vector<int> ToneStarts(const QString& file) {
  QProcess p;
  // silencedetect logs to standard error, with a -30 dB threshold and 0.3 s as the shortest
  // silence. Each silence_end is where sound resumes, so "silence_end: 1.004" gives 1004 ms. The
  // decoded output is discarded.
  p.start("ffmpeg",
          {"-hide_banner", "-nostats", "-i", file, "-af", "silencedetect=n=-30dB:d=0.3", "-f", "null", "-"});
  p.waitForFinished(60000);
  std::vector<int> starts;
  const QString log = p.readAllStandardError();
  QRegularExpressionMatchIterator it = QRegularExpression("silence_end: ([0-9.]+)").globalMatch(log);
  while (it.hasNext()) starts.push_back(int(it.next().captured(1).toDouble() * 1000));
  return starts;
}

class PictureMakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    ASSERT_FALSE(Fixtures().isEmpty());
  }
  QString Fx(const QString& name) const { return Fixtures() + "/" + name; }
  QString Lib() const { return mDir.filePath("lib"); }
  // The rip files the tool left in the application's tmp/ folder.
  static QStringList RipLeftovers() {
    // The tmp folder sits beside the tool binary named by VP_TOOL.
    const QDir tmp(QFileInfo(qEnvironmentVariable("VP_TOOL")).dir().filePath("tmp"));
    return tmp.entryList({"*.vob", "*.idx", "*.sub"}, QDir::Files);
  }

  QTemporaryDir mDir;
};

// A dialogue as {begin, end, orig picture, tran picture}.
std::vector<std::vector<int>> Dialogues(const QJsonObject& dump) {
  // Picture indexes are -1 where a dialogue has no picture on that side.
  std::vector<std::vector<int>> out;
  for (const QJsonValue v : dump["dialogues"].toArray()) {
    const QJsonObject d = v.toObject();
    out.push_back({d["begin"].toInt(), d["end"].toInt(), d["orig_bitmap"].toInt(), d["tran_bitmap"].toInt()});
  }
  return out;
}

// Begins may differ by up to 40 ms and ends by up to 60 ms, while picture indexes must match
// exactly. A size mismatch stops the comparison.
void ExpectNear(const std::vector<std::vector<int>>& got, const std::vector<std::vector<int>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i][0], want[i][0], 40) << i;
    EXPECT_NEAR(got[i][1], want[i][1], 60) << i;
    EXPECT_EQ(got[i][2], want[i][2]) << i;
    EXPECT_EQ(got[i][3], want[i][3]) << i;
  }
}

}  // namespace

TEST_F(PictureMakeTest, AVobSubPairWithItsPaletteAndSpeech) {
  const SRun r = Tool({"make", "--media", Fx("film.mpg"), "--vobsub", Fx("pair.idx"), "--out", Lib()});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  const QJsonObject dump = Dump(Lib() + "/film");
  EXPECT_EQ(dump["dialogue_type"].toInt(), 1);
  // The French lines snap onto the English ones they overlap most.
  ExpectNear(Dialogues(dump), {{1000, 2500, 0, 0}, {4000, 5000, 1, 1}});
  const QJsonObject bitmaps = dump["bitmaps"].toObject();
  // The names come in pairs, code and then name, for each of the two languages.
  EXPECT_EQ(bitmaps["names"].toArray(), (QJsonArray{"en", "English", "fr", "French"}));
  EXPECT_EQ(bitmaps["palette"].toArray()[3].toInteger(), 0xff0000);
  EXPECT_EQ(bitmaps["palette"].toArray()[15].toInteger(), 0x707070);
  // Custom colours are off, as the fixture's idx has them.
  EXPECT_FALSE(bitmaps["custom_in_use"].toBool());
  // The first picture shows with its speech.
  const std::vector<int> tones = ToneStarts(Lib() + "/film.ogg");
  ASSERT_FALSE(tones.empty());
  // The first dialogue must begin within 60 ms of where the first tone starts.
  EXPECT_NEAR(Dialogues(dump)[0][0], tones[0], 60);
}

TEST_F(PictureMakeTest, LanguagesNoneAndCustomColours) {
  QFile in(Fx("pair.idx"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray idx = in.readAll();
  // Only the custom-colour line of a copy of the idx is changed, turning custom colours on with
  // four colours.
  idx.replace(QByteArray("custom colors: OFF, tridx: 0000, colors: 000000, ffffff, 808080, 000000"),
              QByteArray("custom colors: ON, tridx: 1000, colors: 102030, 405060, 708090, a0b0c0"));
  QFile out(mDir.filePath("pair.idx"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(idx);
  out.close();
  // The sub file is copied beside the edited idx so that the pair is complete in one folder.
  ASSERT_TRUE(QFile::copy(Fx("pair.sub"), mDir.filePath("pair.sub")));
  // French as target, no native language (2, the number of languages).
  const SRun r = Tool({"make", "--media", Fx("film.mpg"), "--vobsub", mDir.filePath("pair.idx"),
                       "--target-lang", "1", "--native-lang", "2", "--name", "fr_only", "--out", Lib()});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  const QJsonObject dump = Dump(Lib() + "/fr_only");
  // The native language is none, so every translation picture index is -1.
  ExpectNear(Dialogues(dump), {{1200, 2000, 0, -1}, {3000, 4500, 1, -1}});
  const QJsonObject bitmaps = dump["bitmaps"].toObject();
  EXPECT_EQ(bitmaps["tran_count"].toInt(), 0);
  // With no native language, the second name pair is empty.
  EXPECT_EQ(bitmaps["names"].toArray(), (QJsonArray{"fr", "French", "", ""}));
  EXPECT_TRUE(bitmaps["custom_in_use"].toBool());
  EXPECT_EQ(bitmaps["custom_colors"].toArray(), (QJsonArray{0x102030, 0x405060, 0x708090, 0xa0b0c0}));
}

TEST_F(PictureMakeTest, ADvdFolderAndImageAreRippedConvertedAndTheRipDeleted) {
  // Both discs convert to the same name, dvd, so --overwrite lets the second run replace the
  // first.
  for (const QString& disc : {Fx("disc"), Fx("disc.iso")}) {
    SCOPED_TRACE(disc.toStdString());
    const SRun r = Tool({"make", "--dvd", disc, "--out", Lib(), "--name", "dvd", "--overwrite"});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.err.contains("ripping 100%")) << r.err.constData();
    const QJsonObject dump = Dump(Lib() + "/dvd");
    // The film twice: its first English line with its tone in both copies.
    const std::vector<std::vector<int>> dilgs = Dialogues(dump);
    ASSERT_EQ(dilgs.size(), 4u);
    const std::vector<int> tones = ToneStarts(Lib() + "/dvd.ogg");
    ASSERT_GE(tones.size(), 2u);  // the silence at the end may count as well
    EXPECT_NEAR(dilgs[0][0], tones[0], 60);
    EXPECT_NEAR(dilgs[2][0], tones[1], 60);
    // The translation picture index runs 0 to 3 through both copies of the film.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dilgs[i][3], i);
    // Without --keep-rip, no rip files are left behind.
    EXPECT_TRUE(RipLeftovers().isEmpty()) << RipLeftovers().join(' ').toStdString();
  }
  // Kept on request, under the disc's name.
  const SRun r = Tool({"make", "--dvd", Fx("disc.iso"), "--title", "0", "--pgc", "0", "--angle", "0", "--out",
                       Lib(), "--keep-rip"});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  EXPECT_TRUE(QFile::exists(Lib() + "/TESTDISC.mf2"));
  EXPECT_EQ(RipLeftovers(), (QStringList{"TESTDISC.idx", "TESTDISC.sub", "TESTDISC.vob"}));
  // A second rip does not write over the kept one: it takes the next free name.
  const QString keptIdx = QFileInfo(qEnvironmentVariable("VP_TOOL")).dir().filePath("tmp/TESTDISC.idx");
  QFile kept(keptIdx);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  const QByteArray keptBytes = kept.readAll();
  kept.close();
  // --overwrite only lets the material be replaced; the rip still avoids the kept files by taking
  // the next free name.
  const SRun again = Tool({"make", "--dvd", Fx("disc.iso"), "--out", Lib(), "--keep-rip", "--overwrite"});
  ASSERT_EQ(again.status, 0) << again.err.constData();
  EXPECT_TRUE(again.err.contains("TESTDISC-2")) << again.err.constData();
  EXPECT_TRUE(QFile::exists(Lib() + "/TESTDISC.mf2"));
  EXPECT_EQ(RipLeftovers(), (QStringList{"TESTDISC-2.idx", "TESTDISC-2.sub", "TESTDISC-2.vob", "TESTDISC.idx",
                                         "TESTDISC.sub", "TESTDISC.vob"}));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), keptBytes);
  // The tmp folder is shared with every other test and run, so the kept rips are removed here to
  // keep later RipLeftovers checks empty.
  for (const QString& f : RipLeftovers())
    QFile::remove(QFileInfo(qEnvironmentVariable("VP_TOOL")).dir().filePath("tmp/" + f));
}

TEST_F(PictureMakeTest, BadInputGivesTheLibrariesTexts) {
  QFile rar(mDir.filePath("subs.rar"));
  ASSERT_TRUE(rar.open(QIODevice::WriteOnly));
  // A six-byte file with a .rar name for the loader to refuse.
  rar.write("Rar!\x1a\x07");
  rar.close();
  // Every case is run as make, plus its arguments, plus --out. The refused cases include a
  // language index beyond 2, where 2 means none, none on both sides, --title without --pgc and
  // --angle, --vobsub together with --target, and --target-lang without --vobsub.
  const struct {
    QStringList args;
    int status;
    const char* text;
  } cases[] = {
      {{"--media", Fx("film.mpg"), "--vobsub", rar.fileName()}, 1, "Cannot load unrar.dll."},
      {{"--media", Fx("film.mpg"), "--vobsub", Fx("pair.idx"), "--target-lang", "3"}, 2, "beyond 2 (None)"},
      {{"--media", Fx("film.mpg"), "--vobsub", Fx("pair.idx"), "--target-lang", "2", "--native-lang", "2"},
       2,
       "Select a target or a native language."},
      {{"--dvd", Fx("disc"), "--title", "1", "--pgc", "0", "--angle", "0"}, 1, "No subtitle stream exist!"},
      {{"--dvd", mDir.path()}, 1, "It is not a valid DVD-Video disk."},
      {{"--dvd", Fx("disc"), "--title", "0"}, 2, "usage"},
      {{"--media", Fx("film.mpg"), "--vobsub", Fx("pair.idx"), "--target", Fx("en.srt")}, 2, "usage"},
      {{"--media", Fx("film.mpg"), "--target-lang", "0"}, 2, "usage"},
  };
  for (const auto& c : cases) {
    const SRun r = Tool(QStringList{"make"} + c.args + QStringList{"--out", Lib()});
    EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.constData();
    EXPECT_TRUE(r.err.contains(c.text)) << r.err.constData();
  }
  // Runs that fail or are refused must leave no rip files either.
  EXPECT_TRUE(RipLeftovers().isEmpty());
}
