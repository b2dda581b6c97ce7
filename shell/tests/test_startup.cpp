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

  void Start(const QStringList& args = {}, const QString& lang = QString()) {
    mProc.setProgram(mApp + "VantreloPro");
    mProc.setArguments(args);
    mProc.setWorkingDirectory(mTmp.path());  // the program must not depend on it
    mProc.setProcessChannelMode(lang.isEmpty() ? QProcess::ForwardedChannels : QProcess::SeparateChannels);
    if (!lang.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(var);
      env.insert("LANG", lang);
      mProc.setProcessEnvironment(env);
    }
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

// The interface language is chosen at start-up from the system locale, the
// current user's setting (read before the main window opens the user) and the
// command line; a --lang value that names no language and an unknown option are
// reported on stderr and the program runs on.
TEST_F(StartUp, InterfaceLanguage) {
  const struct {
    const char* locale;
    const char* setting;  // nullptr: no settings file
    QStringList args;
    const char* want;
    const char* stderrText;
  } cases[] = {
      {"zh_CN.UTF-8", nullptr, {}, "zh", ""},
      {"en_US.UTF-8", nullptr, {}, "en", ""},
      {"zh_CN.UTF-8", "en", {}, "en", ""},
      {"de_DE.UTF-8", "zh", {}, "zh", ""},
      {"zh_CN.UTF-8", "zh", {"--lang", "en"}, "en", ""},
      {"C", "", {"--lang=zh"}, "zh", ""},
      {"C", "zh", {"--lang", "fr"}, "zh", "Unknown language \"fr\" for --lang: use en or zh."},
      {"zh_CN.UTF-8", "", {"--fullscreen"}, "zh", "Unknown option 'fullscreen'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " setting=" + (c.setting ? c.setting : "none") + " " +
                 c.args.join(' ').toStdString());
    QFile::remove(mApp + "appdbg.log");
    QFile::remove(mApp + "Setting.sta");
    if (c.setting) {
      QFile f(mApp + "Setting.sta");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(
          QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Ver>1</Ver><Glbl><ShowTips>false</ShowTips>"
                     "<UiLanguage>") +
          c.setting + "</UiLanguage></Glbl>");
    }
    Start(c.args, c.locale);
    ASSERT_TRUE(WaitForLog("Interface language:")) << Log().constData();
    EXPECT_THAT(Log().constData(), testing::HasSubstr(std::string("Interface language:") + c.want + "\n"));
    EndWith(SIGTERM);
    // The first start made the user records that the next ones read early.
    ASSERT_TRUE(QFileInfo::exists(mApp + "UsrInfo.mgr"));
    const QByteArray err = mProc.readAllStandardError();
    if (*c.stderrText)
      EXPECT_THAT(err.constData(), testing::HasSubstr(std::string("VantreloPro: ") + c.stderrText));
    else
      EXPECT_FALSE(err.contains("VantreloPro: ")) << err.constData();
  }
}

// A material named on the command line (relative to the folder the program was
// started in) is opened in place of the last one and remembered at the end.
TEST_F(StartUp, OpensTheMaterialGivenOnTheCommandLine) {
  ASSERT_TRUE(QFile::copy(NmTest::AppDir() + "/Quorvel.so", mApp + "Quorvel.so"));  // no error box first
  ASSERT_TRUE(QDir().mkpath(mApp + "materials/Films"));
  for (const char* name : {"Films/Talk.mf2", "Other.mf2"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(VP_MTRL_SAMPLE), mApp + "materials/" + name)) << name;
  ASSERT_TRUE(QFile::copy(QStringLiteral(VP_AUDIO_SAMPLE), mApp + "materials/Films/Talk.ogg"));
  Start({"app/materials/Films/Talk.MF2"});
  const QByteArray want = QFile::encodeName(mApp + "materials/Films/Talk");
  ASSERT_TRUE(WaitForLog("Open given material " + want + "\n")) << Log().constData();
  EndWith(SIGTERM);
  // The user records hold the last material's path in UTF-16LE.
  QFile usr(mApp + "UsrInfo.mgr");
  ASSERT_TRUE(usr.open(QIODevice::ReadOnly));
  const QString path = mApp + "materials/Films/Talk";
  const QByteArray utf16(reinterpret_cast<const char*>(path.utf16()), path.size() * 2);
  EXPECT_TRUE(usr.readAll().contains(utf16));
}
