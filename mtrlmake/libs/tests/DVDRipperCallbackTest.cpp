/*
 * Drives a DVD-ripper callback from a second thread. It then checks what the callback queued for
 * the event thread and how each message kind was written to the log.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "mtrlmake/libs/DVDRipperCallback.h"

using NmMtrlMake::CDVDRipperCallback;
using NmMtrlMake::SDVDRipperCallbackRecord;

TEST(DVDRipperCallback, QueuesCallsFromTheRipperThreadAndLogsMessagesByKind) {
  CDVDRipperCallback cb;
  const std::string log = NmTest::CaptureLog([&] {
    // The ripper thread is joined inside the capture, so every call has been queued and logged
    // before TakeRecords and the log checks run.
    std::thread ripper([&] {
      cb.Message(0, 0, "note line\n");
      cb.Message(1, 7, "warning line\n");
      cb.Message(2, 266257, "error line\n");
      cb.Message(3, 0, "fatal line\n");
      cb.Message(9, 0, "odd kind line\n");
      cb.Progress(0.375);
      cb.Finished(266241);
    });
    ripper.join();
  });
  // Seven calls give seven records in call order. Progress(0.375) is stored as the percentage
  // 37.5, and a second TakeRecords finds the queue already drained.
  const auto records = cb.TakeRecords();
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[1].kind, SDVDRipperCallbackRecord::kMessage);
  EXPECT_EQ(records[1].msgKind, 1);
  EXPECT_EQ(records[1].code, 7);
  EXPECT_EQ(records[1].text, "warning line\n");
  EXPECT_EQ(records[5].kind, SDVDRipperCallbackRecord::kProgress);
  EXPECT_FLOAT_EQ(records[5].value, 37.5f);
  EXPECT_EQ(records[6].kind, SDVDRipperCallbackRecord::kFinished);
  EXPECT_EQ(records[6].code, 266241);
  EXPECT_TRUE(cb.TakeRecords().empty());
  // Errors and fatal errors are written as errors; notes, warnings and other
  // kinds below them.
  for (const char* line : {"note line", "warning line", "odd kind line"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find(std::string("Err: ") + line), std::string::npos) << line << "\n" << log;
  }
  for (const char* line : {"error line", "fatal line"})
    EXPECT_NE(log.find(std::string("Err: ") + line), std::string::npos) << line << "\n" << log;
}
