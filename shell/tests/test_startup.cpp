// Starts the real program in a fresh application folder and ends it by signal.

#include <gmock/gmock.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"

namespace {

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mTmp.isValid());
    mApp = mTmp.path() + "/app/";
    ASSERT_TRUE(QDir().mkpath(mApp));
    for (const char* file : {"VantreloPro", "platsys_ch.qm", "plat_ch.qm"})
      ASSERT_TRUE(QFile::copy(NmTest::AppDir() + "/" + file, mApp + file)) << file;
  }

  void TearDown() override {
    if (mProc.state() != QProcess::NotRunning) {
      mProc.kill();
      mProc.waitForFinished();
    }
  }

  void Start() {
    mProc.setProgram(mApp + "VantreloPro");
    mProc.setWorkingDirectory(mTmp.path());  // the program must not depend on it
    mProc.setProcessChannelMode(QProcess::ForwardedChannels);
    mProc.start();
    ASSERT_TRUE(mProc.waitForStarted());
  }

  QByteArray Log() const {
    QFile f(mApp + "appdbg.log");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  bool WaitForLog(const QByteArray& text, int count = 1) {
    return NmTest::WaitFor([&] { return Log().count(text) >= count; });
  }

  // Ends the program with sig and expects a clean exit.
  void EndWith(int sig) {
    ASSERT_EQ(::kill(static_cast<pid_t>(mProc.processId()), sig), 0);
    ASSERT_TRUE(mProc.waitForFinished(20000));
    EXPECT_EQ(mProc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mProc.exitCode(), 0);
  }

  QTemporaryDir mTmp;
  QString mApp;
  QProcess mProc;
};

}  // namespace

TEST_F(StartUp, FreshFolderWithoutSoundLibrary) {
  Start();
  ASSERT_TRUE(WaitForLog("Cannot load dll ")) << Log().constData();
  const QByteArray log = Log();
  EXPECT_THAT(log.constData(), testing::HasSubstr("main:: VantreloPro start!\n"));
  EXPECT_THAT(log.constData(), testing::HasSubstr("\tmain:: Version:4.0\n"));
  EXPECT_THAT(log.constData(),
              testing::HasSubstr(QByteArray("Cannot load dll " + mApp.toUtf8() + "Quorvel.so!\n")));
  for (const char* dir : {"materials", "tmp", "output"}) EXPECT_TRUE(QFileInfo(mApp + dir).isDir()) << dir;
  EndWith(SIGTERM);
}

// A second start appends to the recent log; a wrong-version library and a folder
// that cannot be made are reported and start-up goes on.
TEST_F(StartUp, SecondStartWithWrongVersionAndBlockedFolder) {
  Start();
  ASSERT_TRUE(WaitForLog("Cannot load dll "));
  EndWith(SIGTERM);

  ASSERT_TRUE(QDir(mApp + "output").removeRecursively());
  QFile blocker(mApp + "output");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_TRUE(QFile::copy(QStringLiteral(VP_TESTLIB_DIR "/testlib_audio_v1.so"), mApp + "Quorvel.so"));

  Start();
  ASSERT_TRUE(WaitForLog("Incorrect version of dll ")) << Log().constData();
  const QByteArray log = Log();
  EXPECT_EQ(log.count("VantreloPro start!"), 2);
  EXPECT_THAT(log.constData(), testing::HasSubstr(QByteArray("CheckCreateDir:: mkpath(aDir(" + mApp.toUtf8() +
                                                             "output/) error.\n")));
  EXPECT_TRUE(QFileInfo(mApp + "materials").isDir());
  EndWith(SIGINT);  // while the error box is open
}

// A log file that cannot be opened loses the messages, nothing else.
TEST_F(StartUp, RunsWithoutItsLog) {
  ASSERT_TRUE(QDir().mkpath(mApp + "appdbg.log"));
  Start();
  ASSERT_TRUE(NmTest::WaitFor([&] {
    return QFileInfo(mApp + "materials").isDir() && QFileInfo(mApp + "tmp").isDir() &&
           QFileInfo(mApp + "output").isDir();
  }));
  EndWith(SIGTERM);
}
