/*
 * Tests the debug log through private CDbgLogMain instances that write into a temporary folder.
 * The cases cover line layout, the category filter, truncation of long fields, the
 * append-or-truncate rule, calls with no open file, draining on close, the pool limit, reopening,
 * the library callback and the process-wide default table. Most tests run their calls inside
 * Written, which opens the log, runs the body, closes the log and reads the file back. Every
 * queued line is therefore on disk when the text is compared.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/dbglog/CDllDbgLogCallback.h"
#include "foundation/dbglog/DbgLog.h"
#include "tests/support/TestSupport.h"

using NmDbg::CDbgLogMain;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class DbgLogTest : public ::testing::Test {
 protected:
  std::string Path() const { return mDir.filePath("appdbg.log").toStdString(); }
  // Opens a fresh private log, runs body, closes the log and answers the file.
  template <class F>
  std::string Written(F body) {
    // Each call uses a fresh private log, and each test gets its own folder from mDir.
    CDbgLogMain log;
    EXPECT_EQ(log.OpenLogFile(Path().c_str()), 0);
    body(log);
    log.CloseLogFile();
    return ReadAll(Path());
  }

  QTemporaryDir mDir;
};

TEST_F(DbgLogTest, LinesCarryErrPrefixTabsFunctionFieldAndMessage) {
  std::string text = Written([](CDbgLogMain& log) {
    EXPECT_EQ(log.LogFunc(4, 2, 5, "NmA::CB::Run", "failed %d\n", 7), 0);
    EXPECT_EQ(log.LogFunc(2, 4, 1, "NmA::CB::Run", "++\n"), 0);  // base indent 2
    EXPECT_EQ(log.LogFunc(2, 23, -1, "NmA::CB::Run", "neg\n"), 0);
    EXPECT_EQ(log.LogFunc(3, 15, 0, "", "no func\n"), 0);
    EXPECT_EQ(log.LogPlain(2, 4, "plain %s\n", "x"), 0);  // base indent not applied
    EXPECT_EQ(log.LogText(5, 9, 0, "text"), 0);           // no line break added
    EXPECT_EQ(log.LogText(2, 15, 0, "\n"), 0);
  });
  // Category 2 has base 0, so indent 5 gives five tabs after "Err: ". Category 4 gives 2 + 1 = 3
  // tabs, and category 23 gives 0 - 1, so no tabs. An empty function name leaves out the field.
  // Level 5 counts as an error, and the later "\n" ends that line.
  EXPECT_EQ(text,
            "Err: \t\t\t\t\tNmA::CB::Run:: failed 7\n"
            "\t\t\tNmA::CB::Run:: ++\n"
            "NmA::CB::Run:: neg\n"
            "no func\n"
            "plain x\n"
            "Err: \t\ttext\n");
}

TEST_F(DbgLogTest, MessagesBelowTheCategoryMinimumOrOutsideTheTableAreDropped) {
  struct {
    int level, cat, result;
  } cases[] = {{0, 0, -1},  {1, 0, 0},   {1, 9, -1},  {2, 9, 0},  {0, 3, 0},
               {1, 23, -1}, {9, 24, -1}, {9, -1, -1}, {-1, 3, -1}};
  std::string expected;
  std::string text = Written([&](CDbgLogMain& log) {
    for (const auto& c : cases) {
      EXPECT_EQ(log.LogPlain(c.level, c.cat, "%d/%d\n", c.level, c.cat), c.result) << c.level << "/" << c.cat;
      if (c.result == 0) expected += std::to_string(c.level) + "/" + std::to_string(c.cat) + "\n";
    }
  });
  EXPECT_EQ(text, expected);
}

TEST_F(DbgLogTest, PercentSignsAreWrittenExactlyAsFormatted) {
  std::string text = Written([](CDbgLogMain& log) {
    // Percent signs inside an argument are not formatted again. LogText writes its text literally,
    // and only the LogPlain format turns "%%" into "%".
    log.LogFunc(2, 2, 0, "NmF::Open", "open(%s)\n", "C:/films/100%d%s%n.avi");
    log.LogText(2, 2, 0, "50%% %s\n");
    log.LogPlain(2, 2, "%d%%\n", 5);
  });
  EXPECT_EQ(text, "NmF::Open:: open(C:/films/100%d%s%n.avi)\n50%% %s\n5%\n");
}

TEST_F(DbgLogTest, LongFieldsAreCutAndTheLineIsLimited) {
  const std::string func(300, 'f');
  const std::string msg(2000, 'm');
  std::string text = Written([&](CDbgLogMain& log) {
    log.LogFunc(2, 2, 0, func.c_str(), "%s", msg.c_str());
    // Ends the first long line so the two lines can be split at '\n'.
    log.LogText(2, 2, 0, "\n");
    log.LogFunc(4, 2, 40, func.c_str(), "%s", msg.c_str());
  });
  std::string first = text.substr(0, text.find('\n'));
  // The 300-character name becomes 242 'f' and loses its ":: ". The message keeps 1790 of its 2000
  // characters.
  EXPECT_EQ(first, std::string(242, 'f') + std::string(1790, 'm'));
  std::string second = text.substr(first.size() + 1);
  ASSERT_EQ(second.size(), 2047u);
  EXPECT_EQ(second.substr(0, 45), "Err: " + std::string(40, '\t'));
  // 5 + 40 tabs + 242 = 287 bytes, which leaves 1760 message bytes under the 2047-byte line cap.
  EXPECT_EQ(second.substr(45), std::string(242, 'f') + std::string(1760, 'm'));
}

TEST_F(DbgLogTest, FileWrittenWithinSixHoursIsAppendedOlderIsTruncated) {
  const std::time_t now = std::time(nullptr);
  struct {
    long ageSec;
    bool kept;
  } cases[] = {{5 * 3600, true}, {7 * 3600, false}, {-3600, true}};
  for (const auto& c : cases) {
    WriteFile(Path(), "old\n");
    struct utimbuf times = {now - c.ageSec, now - c.ageSec};
    ASSERT_EQ(utime(Path().c_str(), &times), 0);
    std::string text = Written([](CDbgLogMain& log) { log.LogPlain(2, 15, "new\n"); });
    EXPECT_EQ(text, c.kept ? "old\nnew\n" : "new\n") << c.ageSec;
  }
}

TEST_F(DbgLogTest, MessagesWithoutAnOpenFileAreDiscarded) {
  CDbgLogMain log;
  EXPECT_EQ(log.LogPlain(2, 15, "before\n"), -1);
  const std::string missing = mDir.filePath("no/such/folder/appdbg.log").toStdString();
  // fopen fails because the folder does not exist, so no writer starts.
  EXPECT_EQ(log.OpenLogFile(missing.c_str()), -1);
  EXPECT_EQ(log.LogPlain(2, 15, "after failure\n"), -1);
  ASSERT_EQ(log.OpenLogFile(Path().c_str()), 0);
  log.LogPlain(2, 15, "open\n");
  log.CloseLogFile();
  // After CloseLogFile, TakeFree refuses records again.
  EXPECT_EQ(log.LogPlain(2, 15, "closed\n"), -1);
  EXPECT_EQ(ReadAll(Path()), "open\n");
}

TEST_F(DbgLogTest, CloseWritesEverythingStillQueued) {
  std::string expected;
  std::string text = Written([&](CDbgLogMain& log) {
    // 90 stays under the pool of 100, so no call is dropped even before the writer runs.
    for (int i = 0; i < 90; ++i) {
      ASSERT_EQ(log.LogPlain(2, 15, "line %d\n", i), 0);
      expected += "line " + std::to_string(i) + "\n";
    }
  });
  EXPECT_EQ(text, expected);
}

// The log file is a pipe whose buffer is already full, so the writer blocks
// on its first line and no record comes back to the pool.
TEST_F(DbgLogTest, TheHundredAndFirstQueuedMessageIsDroppedWithoutBlocking) {
  ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
  // The reader is opened first, because a non-blocking write-only open of a FIFO with no reader
  // fails.
  int reader = open(Path().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int filler = open(Path().c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(filler, 0);
  size_t junk = 0;
  const char block[512] = {};
  // Writes 512-byte blocks and then single bytes until a write fails, so the pipe cannot take one
  // more byte. junk counts the bytes written.
  for (size_t size : {sizeof(block), size_t{1}}) {
    for (ssize_t n; (n = write(filler, block, size)) > 0;) junk += static_cast<size_t>(n);
  }
  close(filler);

  CDbgLogMain log;
  ASSERT_EQ(log.OpenLogFile(Path().c_str()), 0);
  // The writer pops "000" and blocks writing it, keeping that record, while the other 99 wait in
  // pending. All 100 records are then out of the free list.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(log.LogPlain(2, 15, "%03d\n", i), 0) << i;
  EXPECT_EQ(log.LogPlain(2, 15, "101st\n"), -1);

  // Let the writer go: the 100 queued lines all arrive, in order.
  std::string got;
  // Each "%03d\n" line is 4 bytes.
  const size_t want = junk + 100 * 4;
  EXPECT_TRUE(NmTest::WaitFor([&] {
    char buf[4096];
    for (ssize_t n; (n = read(reader, buf, sizeof(buf))) > 0;) got.append(buf, static_cast<size_t>(n));
    return got.size() >= want;
  }));
  log.CloseLogFile();
  close(reader);
  ASSERT_EQ(got.size(), want);
  std::string lines = got.substr(junk);
  EXPECT_EQ(lines.substr(0, 8), "000\n001\n");
  EXPECT_EQ(lines.substr(lines.size() - 4), "099\n");
}

TEST_F(DbgLogTest, ReopeningSwitchesFiles) {
  const std::string other = mDir.filePath("second.log").toStdString();
  CDbgLogMain log;
  ASSERT_EQ(log.OpenLogFile(Path().c_str()), 0);
  log.LogPlain(2, 15, "one\n");
  // Reopening first closes the first file, with "one" written to it.
  ASSERT_EQ(log.OpenLogFile(other.c_str()), 0);
  log.LogPlain(2, 15, "two\n");
  log.CloseLogFile();
  EXPECT_EQ(ReadAll(Path()), "one\n");
  EXPECT_EQ(ReadAll(other), "two\n");
}

TEST_F(DbgLogTest, LibraryCallbackWritesUnderItsCategoryWithIndentChangeTwo) {
  std::string text = Written([](CDbgLogMain& log) {
    auto* cb = new NmObject::CDllDbgLogCallback(NmDbg::kCat_AudioDll, log);
    NmObject::IDllDbgLogCallback* intf = cb;
    // The count starts at 1, so the first AddRef answers 2.
    EXPECT_EQ(intf->AddRef(), 2);
    intf->Log(2, "open", "a.ogg\n");
    intf->Log(1, "dropped below the minimum\n");
    intf->Log(4, "failed\n");
    intf->Log(2, nullptr, nullptr);
    EXPECT_EQ(intf->Release(), 1);
    EXPECT_EQ(intf->Release(), 0);  // deleted; the leak checker sees the rest
  });
  // Category 9 has base 2 and the callback adds 2, giving four tabs. The level-1 call is below the
  // minimum of 2. The two nulls leave only the joining blank, with no line break.
  EXPECT_EQ(text, "\t\t\t\topen a.ogg\nErr: \t\t\t\tfailed\n\t\t\t\t ");
}

TEST(DbgLogGlobal, TheProcessWideLogHasTheDefaultTable) {
  const NmDbg::SDbgCatInfo* cat = NmDbg::DbgLog().CatInfo(NmDbg::kCat_FfmpegDll);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->cat, 10);
  EXPECT_EQ(cat->minLevel, 1);
  EXPECT_EQ(cat->baseIndent, 2);
  EXPECT_STREQ(cat->label, "FFm: ");
  // Category 15 is not in the default table, so its label is empty.
  EXPECT_STREQ(NmDbg::DbgLog().CatInfo(NmDbg::kCat_Main)->label, "");
}

}  // namespace
