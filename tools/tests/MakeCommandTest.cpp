/*
 * Tests the tool's make command end to end. Each case runs the tool as a separate process and
 * reads the result back through its dump command, whose JSON dialogues are flattened into
 * "begin-end orig|tran" strings. Before each test the fixture makes a two-sentence spoken film in
 * a temporary folder, and Write puts subtitle files beside it. The cases cover subtitles in two
 * encodings, media matched to subtitles by base name, keeping and overwriting, refused input, and
 * a full or read-only library.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "foundation/fileio/testsupport/SmallDisk.h"
#include "tests/support/SpeechFixture.h"
#include "tools/tests/ToolRun.h"

namespace {

using SRun = NmToolTest::SToolRun;

SRun Tool(const QStringList& args) { return NmToolTest::RunTool(args); }

// Dialogues of a made material as "begin-end orig|tran".
QStringList Dialogues(const QString& mtrl) {
  // The dump status is not checked. A failed dump parses to an empty object, so the result is an
  // empty list.
  const SRun r = Tool({"dump", mtrl});
  QStringList out;
  // A dialogue with begin 200, end 1000, orig "Good morning." and no tran becomes "200-1000 Good
  // morning.|".
  for (const QJsonValue v : QJsonDocument::fromJson(r.out).object()["dialogues"].toArray()) {
    const QJsonObject d = v.toObject();
    out << QString("%1-%2 %3|%4")
               .arg(d["begin"].toInt())
               .arg(d["end"].toInt())
               .arg(d["orig"].toString(), d["tran"].toString());
  }
  return out;
}

class MakeCommandTest : public ::testing::Test {
 protected:
  // Runs before every test. The film is 22050 Hz mono in mkv, and its name Ep01 is the base name
  // that the subtitle files below match.
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    mMedia = NmTest::MakeSpeech(mDir.path(), "Ep01", "Good morning. See you later.", {22050, 1, "mkv"});
    ASSERT_FALSE(mMedia.isEmpty());
  }
  // Returns the full path even when opening fails; that failure shows only as a non-fatal
  // expectation.
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(mDir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  QString Lib() const { return mDir.filePath("lib"); }

  QTemporaryDir mDir;
  QString mMedia;
};

// Two target cues with LF line ends, at 200-1000 and 1200-2000 ms, one for each spoken sentence.
const QByteArray kEnSrt =
    "1\n00:00:00,200 --> 00:00:01,000\nGood morning.\n\n2\n00:00:01,200 --> 00:00:02,000\nSee you later.\n";

}  // namespace

TEST_F(MakeCommandTest, AFilmWithTwoSubtitleFilesInDifferentEncodings) {
  const QString en = Write("Ep01.en.srt", kEnSrt);
  // The native file in GBK, as many Chinese subtitle files are.
  QProcess iconv;
  // iconv reads UTF-8 text on standard input and writes GBK on standard output.
  iconv.start("iconv", {"-f", "UTF-8", "-t", "GBK"});
  // A few cues: the character set is told from the text, and one short cue is too little to tell.
  iconv.write(QString("1\n00:00:00,300 --> 00:00:01,100\n\u65e9\u4e0a\u597d\u3002\n\n"
                      "2\n00:00:05,000 --> "
                      "00:00:06,000\n\u6211\u4eec\u660e\u5929\u5728\u5b66\u6821\u89c1\u9762\u5427\u3002\n\n"
                      "3\n00:00:07,000 --> "
                      "00:00:08,"
                      "000\n\u4eca\u5929\u7684\u5929\u6c14\u975e\u5e38\u597d\uff0c\u6211\u4eec\u53bb\u516c"
                      "\u56ed\u6563\u6b65\u3002\n")
                  .toUtf8());
  // Closing the write channel gives iconv the end of its input, so it can finish.
  iconv.closeWriteChannel();
  ASSERT_TRUE(iconv.waitForFinished());
  const QString native = Write("Ep01.zh.srt", iconv.readAllStandardOutput());
  const SRun r = Tool({"make", "--media", mMedia, "--target", en, "--native", native, "--quality",
                       "Very Good", "--out", Lib()});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  EXPECT_TRUE(r.err.contains("Converting finished successful."));
  EXPECT_GT(QFile(Lib() + "/Ep01.ogg").size(), 1000);
  // Cues are paired by time. The native 300-1100 cue joins the English 200-1000 one, the second
  // English cue has no translation, and native-only cues keep their own times with an empty orig.
  EXPECT_EQ(
      Dialogues(Lib() + "/Ep01"),
      (QStringList{QString("200-1000 Good morning.|\u65e9\u4e0a\u597d\u3002"), "1200-2000 See you later.|",
                   QString("5000-6000 |\u6211\u4eec\u660e\u5929\u5728\u5b66\u6821\u89c1\u9762\u5427\u3002"),
                   QString("7000-8000 "
                           "|\u4eca\u5929\u7684\u5929\u6c14\u975e\u5e38\u597d\uff0c\u6211\u4eec\u53bb\u516c"
                           "\u56ed\u6563\u6b65\u3002")}));
}

TEST_F(MakeCommandTest, AGroupMatchedByBaseNames) {
  // Three media in three formats. Ep03 gets no subtitle file, and its speech text is never
  // checked.
  const QString ep02 = NmTest::MakeSpeech(mDir.path(), "Ep02", "One more.", {22050, 1, "mp3"});
  const QString ep03 = NmTest::MakeSpeech(mDir.path(), "Ep03", "Nothing.", {22050, 1, "wav"});
  ASSERT_FALSE(ep02.isEmpty());
  const QString en1 = Write("Ep01.en.srt", kEnSrt);
  const QString en2 = Write("Ep02.en.srt", "1\n00:00:00,100 --> 00:00:00,900\nOne more.\n");
  const SRun r = Tool({"make", "--media", mMedia, ep02, ep03, "--target", en1, en2, "--out", Lib()});
  ASSERT_EQ(r.status, 0) << r.err.constData();
  // The media without subtitles is reported and skipped, yet the run still exits 0; the totals
  // count only the two that were paired.
  EXPECT_TRUE(r.err.contains("Ep03.wav: not made")) << r.err.constData();
  EXPECT_TRUE(r.err.contains("2 finished, 2 in total")) << r.err.constData();
  EXPECT_EQ(Dialogues(Lib() + "/Ep02"), QStringList{"100-900 One more.|"});
  EXPECT_FALSE(QFile::exists(Lib() + "/Ep03.mf2"));
}

TEST_F(MakeCommandTest, AnExistingMaterialIsKeptUnlessOverwritten) {
  const QString en = Write("Ep01.en.srt", kEnSrt);
  // --name gives the material's files this name in place of the media's base name.
  ASSERT_EQ(Tool({"make", "--media", mMedia, "--target", en, "--out", Lib(), "--name", "Lesson"}).status, 0);
  const QString other = Write("other.srt", "1\n00:00:00,500 --> 00:00:00,900\nChanged.\n");
  SRun r = Tool({"make", "--media", mMedia, "--target", other, "--out", Lib(), "--name", "Lesson"});
  EXPECT_EQ(r.status, 0);
  // Without --overwrite, the second run still exits 0 but leaves the first material and its two
  // dialogues as they were.
  EXPECT_TRUE(r.err.contains("is kept")) << r.err.constData();
  EXPECT_EQ(Dialogues(Lib() + "/Lesson").size(), 2);
  r = Tool({"make", "--media", mMedia, "--target", other, "--out", Lib(), "--name", "Lesson", "--overwrite"});
  EXPECT_EQ(r.status, 0) << r.err.constData();
  EXPECT_EQ(Dialogues(Lib() + "/Lesson"), QStringList{"500-900 Changed.|"});
}

TEST_F(MakeCommandTest, BadInputFailsWithTheLibrariesTexts) {
  // A one-second film with a picture and no sound stream, so the audio conversion has nothing to
  // convert.
  const QString video = mDir.filePath("silent.mkv");
  QProcess ff;
  ff.start("ffmpeg",
           {"-loglevel", "error", "-f", "lavfi", "-i", "color=c=black:s=64x48:d=1", "-c:v", "mpeg4", video});
  ASSERT_TRUE(ff.waitForFinished(60000));
  // Thirteen bytes that do not parse as subtitles.
  const QString binary = Write("bad.srt", QByteArray("\x00\x01\x02\xff\xfe garbage", 13));
  const QString en = Write("Ep01.en.srt", kEnSrt);
  // Each case gives the arguments, the expected exit status (1 for a failed run, 2 for refused
  // arguments) and a text the standard error must contain. Refused cases include no --out, an
  // unknown quality, a second file after --media together with --name, and names that are not one
  // plain file name.
  const struct {
    QStringList args;
    int status;
    const char* text;
  } cases[] = {
      {{"make", "--media", video, "--target", en, "--out", Lib()}, 1, "AudioConvert: "},
      {{"make", "--media", mMedia, "--target", binary, "--out", Lib()}, 1, "Parsing subtitle file error!"},
      {{"make", "--media", mDir.filePath("none.avi"), "--out", Lib()}, 1, "No such file"},
      {{"make", "--media", mMedia}, 2, "usage"},
      {{"make", "--media", mMedia, "--out", Lib(), "--quality", "Superb"}, 2, "usage"},
      {{"make", "--media", mMedia, en, "--out", Lib(), "--name", "x"}, 2, "usage"},
      // A name is one plain file name inside the library folder.
      {{"make", "--media", mMedia, "--out", Lib(), "--name", ".."},
       2,
       "must be a file name, without a folder"},
      {{"make", "--media", mMedia, "--out", Lib(), "--name", ".hidden"}, 2, "must be a file name"},
      {{"make", "--media", mMedia, "--out", Lib(), "--name", ""}, 2, "must be a file name"},
      {{"make", "--media", mMedia, "--out", Lib(), "--name", "../up"}, 2, "must be a file name"},
  };
  for (const auto& c : cases) {
    const SRun r = Tool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.constData();
    EXPECT_TRUE(r.err.contains(c.text)) << r.err.constData();
  }
  // Nothing was written for the refused and failed runs, in the library or above it.
  EXPECT_EQ(QDir(Lib()).entryList(QDir::Files | QDir::Hidden), QStringList());
  for (const QString& f : QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_FALSE(f.endsWith(".mf2") || f.endsWith(".ogg")) << f.toStdString();
}

// A library on a full disk, with a material in it already: the run fails with
// the converter's text, leaves no partial file and keeps the material whole;
// a library folder that cannot be written fails the same way.
TEST_F(MakeCommandTest, AFullOrReadOnlyLibraryFailsCleanly) {
  const QString en = Write("Ep01.en.srt", kEnSrt);
  // A long sound (white noise compresses badly) that cannot fit.
  const QString big = mDir.filePath("Big.wav");
  QProcess ff;
  ff.start("ffmpeg",
           {"-loglevel", "error", "-f", "lavfi", "-i", "anoisesrc=d=60:r=44100:a=0.5", "-ac", "2", big});
  ASSERT_TRUE(ff.waitForFinished(60000));
  // A small tmpfs is the library. The test is skipped where it cannot be mounted.
  NmTestDisk::CSmallDisk disk(mDir.filePath("small"), 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  const QString lib = disk.Folder();
  ASSERT_EQ(Tool({"make", "--media", mMedia, "--target", en, "--out", lib, "--name", "Keep"}).status, 0);
  const QStringList kept = QDir(lib).entryList(QDir::Files | QDir::Hidden);
  // A made material is exactly one .mf2 and one .ogg file.
  ASSERT_EQ(kept, (QStringList{"Keep.mf2", "Keep.ogg"}));
  const QList<QStringList> runs = {
      {"make", "--media", big, "--target", en, "--quality", "Best", "--out", lib},
      {"make", "--media", big, "--target", en, "--quality", "Best", "--out", lib, "--name", "Keep",
       "--overwrite"},
  };
  // A new material and an overwrite of Keep must both fail. The unchanged listing proves that no
  // partial Big file was left and that Keep was not replaced.
  for (const QStringList& args : runs) {
    const SRun r = Tool(args);
    EXPECT_EQ(r.status, 1) << r.err.constData();
    EXPECT_TRUE(r.err.contains("AudioConvert: Write file error.")) << r.err.constData();
    EXPECT_EQ(QDir(lib).entryList(QDir::Files | QDir::Hidden), kept);
  }
  EXPECT_EQ(Dialogues(lib + "/Keep").size(), 2);
  // The same folder, made read-only, must then fail when the file is created rather than while it
  // is written.
  ASSERT_TRUE(disk.MakeReadOnly());
  const SRun r = Tool({"make", "--media", mMedia, "--target", en, "--out", lib, "--name", "New"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("AudioConvert: Cannot create audio file.")) << r.err.constData();
  EXPECT_EQ(QDir(lib).entryList(QDir::Files | QDir::Hidden), kept);
}
