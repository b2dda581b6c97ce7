// The install rules laid into a scratch prefix, then the installed program
// started from its launcher on the PATH with a scratch home: it must find its
// run-time libraries in the install tree, keep its log, settings, user records
// and library below the user's data folder, and write nothing into the tree.

#include <gmock/gmock.h>
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"

namespace {

// Every entry below root with its size, time and link target, to tell whether
// anything was written there.
QMap<QString, QString> Snapshot(const QString& root) {
  QMap<QString, QString> entries;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo fi(it.next());
    entries.insert(fi.filePath(), QString("%1 %2 %3")
                                      .arg(fi.size())
                                      .arg(fi.lastModified().toMSecsSinceEpoch())
                                      .arg(fi.symLinkTarget()));
  }
  return entries;
}

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mTmp.isValid());
    mPrefix = mTmp.path() + "/root/usr";
    mHome = mTmp.path() + "/home";
    mData = mHome + "/.local/share/VantreloPro/";
    ASSERT_TRUE(QDir().mkpath(mHome));
    mEnv = QProcessEnvironment::systemEnvironment();
    mEnv.insert("HOME", mHome);
    mEnv.remove("XDG_DATA_HOME");  // the default, ~/.local/share
    mEnv.insert("QT_QPA_PLATFORM", "offscreen");
    mEnv.insert("SDL_AUDIODRIVER", "dummy");
  }

  void TearDown() override {
    if (mProc.state() != QProcess::NotRunning) {
      mProc.kill();
      mProc.waitForFinished();
    }
  }

  // Runs program to its end; returns its exit code, -1 when it did not end normally.
  int Run(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessEnvironment(mEnv);
    p.setWorkingDirectory(mHome);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ended = p.waitForFinished(300000);
    *output = QString::fromLocal8Bit(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QString Log() const { return ReadAll(mData + "appdbg.log"); }

  QTemporaryDir mTmp;
  QString mPrefix;
  QString mHome;
  QString mData;
  QProcessEnvironment mEnv;
  QProcess mProc;
};

TEST_F(InstalledProgram, RunsFromTheInstallTreeAndWritesOnlyIntoTheUserDataFolder) {
  QString out;
  ASSERT_EQ(Run(qEnvironmentVariable("VP_CMAKE"),
                {"--install", qEnvironmentVariable("VP_BUILD_DIR"), "--prefix", mPrefix}, &out),
            0)
      << out.toStdString();

  // The layout a desktop expects.
  const QString lib = mPrefix + "/lib/vantrelopro/";
  for (const char* file :
       {"lib/vantrelopro/VantreloPro", "lib/vantrelopro/vantrelo-tool", "lib/vantrelopro/Quorvel.so",
        "lib/vantrelopro/Tamrix.so", "lib/vantrelopro/vantrelopro.installed", "lib/vantrelopro/images",
        "lib/vantrelopro/help/index.html", "share/applications/org.vantrelo.VantreloPro.desktop",
        "share/metainfo/org.vantrelo.VantreloPro.metainfo.xml", "share/mime/packages/vantrelopro.xml",
        "share/icons/hicolor/scalable/apps/org.vantrelo.VantreloPro.svg",
        "share/icons/hicolor/48x48/apps/org.vantrelo.VantreloPro.png", "share/doc/vantrelopro/copyright"})
    EXPECT_TRUE(QFileInfo::exists(mPrefix + "/" + file)) << file;
  for (const char* dir : {"materials", "tmp", "output"}) EXPECT_FALSE(QFileInfo::exists(lib + dir)) << dir;
  const QFileInfo launcher(mPrefix + "/bin/vantrelopro");
  ASSERT_TRUE(launcher.isSymLink());
  EXPECT_EQ(launcher.canonicalFilePath(), QFileInfo(lib + "VantreloPro").canonicalFilePath());

  // A demo library in the data folder, made by the installed helper, and the
  // learner's last material recorded there.
  const QMap<QString, QString> tree = Snapshot(mTmp.path() + "/root");
  ASSERT_EQ(Run(mPrefix + "/bin/vantrelo-demo", {mData + "materials/Demo"}, &out), 0) << out.toStdString();
  const QString last = mData + "materials/Demo/Travel/At the station";
  ASSERT_TRUE(QFileInfo::exists(last + ".mf2")) << out.toStdString();
  {
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(mData + "UsrInfo.mgr");
    usr->GetHist()->SetLastMtrlPath(last);
    usr->GetHist()->SetLastLrnMode(1);
    ASSERT_EQ(usr->Save(), 0);
  }

  mProc.setProcessEnvironment(mEnv);
  mProc.setWorkingDirectory(mHome);
  mProc.setProcessChannelMode(QProcess::ForwardedChannels);
  mProc.start(mPrefix + "/bin/vantrelopro");
  ASSERT_TRUE(mProc.waitForStarted());
  // The sound library from the install tree opens the last material's sound,
  // found through the user records in the data folder.
  const QString sound = "OpenFile:: " + last + ".ogg";
  ASSERT_TRUE(NmTest::WaitFor([&] { return Log().contains(sound); }, 60000)) << Log().toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(mProc.processId()), SIGTERM), 0);
  ASSERT_TRUE(mProc.waitForFinished(20000));
  EXPECT_EQ(mProc.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(mProc.exitCode(), 0);

  const QString log = Log();
  EXPECT_THAT(log.toStdString(), testing::HasSubstr("main:: VantreloPro start!\n"));
  EXPECT_THAT(log.toStdString(), testing::HasSubstr("quit on signal 15"));
  EXPECT_THAT(log.toStdString(), testing::Not(testing::HasSubstr("Cannot load dll")));
  for (const char* dir : {"materials", "tmp", "output"}) EXPECT_TRUE(QFileInfo(mData + dir).isDir()) << dir;
  // The shut-down saved the settings and the user records beside the log.
  EXPECT_EQ(QDir(mData).entryList({"Setting.*"}, QDir::Files).size(), 1);
  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  ASSERT_EQ(usr->Load(mData + "UsrInfo.mgr"), 0);
  EXPECT_EQ(usr->GetHist()->GetLastMtrlPath(), last);
  EXPECT_EQ(Snapshot(mTmp.path() + "/root"), tree);
}

}  // namespace
