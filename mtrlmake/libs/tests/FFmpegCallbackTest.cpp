/*
 * Checks that the FFmpeg callback queues log, progress and finish calls made on another thread,
 * and logs only some levels. Also checks that the syslog-only variant answers each call with 0 and
 * still writes the log.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "mtrlmake/libs/FFmpegCallback.h"

using NmMtrlMake::CFFmpegCallback;
using NmMtrlMake::CFFmpegCallback_SysLogOnly;
using NmMtrlMake::SFFmpegCallbackRecord;

TEST(FFmpegCallback, QueuesCallsFromTheLibraryThreadAndLogsLevelOneAndAbove) {
  CFFmpegCallback cb;
  const std::string log = NmTest::CaptureLog([&] {
    std::thread library([&] {
      // Level 0 is queued like the other calls but stays out of the log, while level 4 reaches it.
      cb.Log(0, "fine detail\n");
      cb.Log(4, "cannot decode\n");
      cb.Progress(0.25);
      cb.Finished(0x3000013);
    });
    library.join();
  });
  const auto records = cb.TakeRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].kind, SFFmpegCallbackRecord::kLog);
  EXPECT_EQ(records[1].text, "cannot decode\n");
  EXPECT_EQ(records[2].kind, SFFmpegCallbackRecord::kProgress);
  // Progress 0.25 comes back as the percentage 25.
  EXPECT_FLOAT_EQ(records[2].value, 25.0f);
  EXPECT_EQ(records[3].kind, SFFmpegCallbackRecord::kFinished);
  EXPECT_EQ(records[3].code, 0x3000013);  // exact, whatever its size
  EXPECT_TRUE(cb.TakeRecords().empty());
  EXPECT_NE(log.find("cannot decode"), std::string::npos) << log;
  EXPECT_EQ(log.find("fine detail"), std::string::npos) << log;
}

TEST(FFmpegCallback, SysLogOnlyKeepsNothing) {
  CFFmpegCallback_SysLogOnly cb;
  const std::string log = NmTest::CaptureLog([&] {
    // No records are taken from this variant; only the return values and the logged text are
    // checked.
    EXPECT_EQ(cb.Log(2, "opened\n"), 0);
    EXPECT_EQ(cb.Progress(0.5), 0);
    EXPECT_EQ(cb.Finished(0), 0);
  });
  EXPECT_NE(log.find("opened"), std::string::npos) << log;
}
