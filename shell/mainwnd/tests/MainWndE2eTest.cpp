// End-to-end run of the real program under a virtual X server: a demo library
// made with the creation facade, the last material reopened, modes switched by
// hotkeys, exit confirmed with Yes; then the saved user record and settings file
// are checked. The screenshot of the main window stays in the build folder.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "settings/ISetting.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(MainWndE2eTest, RealProgramRestoresSwitchesModesAndSavesOnExit) {
  const QString artifacts = qEnvironmentVariable("VP_ARTIFACT_DIR");
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString app = tmp.path() + "/app";
  ASSERT_TRUE(NmTest::CopyAppFolder(NmTest::AppDir(), app));
  for (QString f : {"VantreloPro", "Quorvel.so", "vantrelo-demo"})
    ASSERT_TRUE(QFileInfo::exists(app + "/" + f)) << f.toStdString();

  // A library made the way scripts/run makes it.
  QProcess demo;
  demo.start(app + "/vantrelo-demo", {app + "/materials/Demo"});
  ASSERT_TRUE(demo.waitForFinished(300000));
  ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
  const QString last = QDir::toNativeSeparators(app + "/materials/Demo/Travel/At the station");
  ASSERT_TRUE(QFileInfo::exists(last + ".mf2"));

  {
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(app + "/UsrInfo.mgr");
    usr->GetHist()->SetLastMtrlPath(last);
    usr->GetHist()->SetLastLrnMode(1);
    ASSERT_EQ(usr->Save(), 0);
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(app + "/Setting.sta");
    setting->GetGlbl()->SetShowTips(false);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
  }
  const QDateTime settingBefore = QFileInfo(app + "/Setting.sta").lastModified();

  QDir().mkpath(artifacts);
  QFile::remove(artifacts + "/mainwnd.png");
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start("xvfb-run", {"-a", "-s", "-screen 0 1280x900x24", qEnvironmentVariable("VP_E2E_DRIVER"), app,
                         artifacts, qEnvironmentVariable("VP_XCLOSE")});
  ASSERT_TRUE(run.waitForFinished(300000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

  // Mode 2 was the last one chosen (Ctrl+9, Ctrl+1, Ctrl+3) with the material open.
  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  ASSERT_EQ(usr->Load(app + "/UsrInfo.mgr"), 0);
  EXPECT_EQ(usr->GetHist()->GetLastMtrlPath(), last);
  EXPECT_EQ(usr->GetHist()->GetLastLrnMode(), 2);
  EXPECT_GT(QFileInfo(app + "/Setting.sta").lastModified(), settingBefore);

  // The audio duration measured at the open was saved into the fixed file.
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  ASSERT_EQ(mtrl->LoadFromMtrlFile(last, QFile::encodeName(last)), 0);
  EXPECT_GT(mtrl->GetFixed()->GetAudioDurMs(), 5000);

  QImage shot(artifacts + "/mainwnd.png");
  EXPECT_FALSE(shot.isNull());
  EXPECT_GT(shot.width(), 400);
}

}  // namespace
