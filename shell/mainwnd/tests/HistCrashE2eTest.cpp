// End-to-end: marks and positions changed with hotkeys in the real program
// survive its being killed (SIGKILL) 2.5 s later, and no file is damaged.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "material/facade/IMtrlInfo.h"
#include "settings/ISetting.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"

namespace {

std::unique_ptr<NmMtrlInfo::IMtrlInfo> OpenMtrl(const QString& path) {
  std::unique_ptr<NmMtrlInfo::IMtrlInfo> mtrl(NmMtrlInfo::CreateMtrlInfo());
  EXPECT_EQ(mtrl->LoadFromMtrlFile(path, QFile::encodeName(path)), 0);
  return mtrl;
}

TEST(HistCrashE2eTest, MarksAndPositionSurviveAKillAndNoFileIsDamaged) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString app = tmp.path() + "/app";
  ASSERT_TRUE(NmTest::CopyAppFolder(NmTest::AppDir(), app));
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
    usr->GetHist()->SetLastLrnMode(1);  // intensive listening
    ASSERT_EQ(usr->Save(), 0);
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(app + "/Setting.sta");
    setting->GetGlbl()->SetShowTips(false);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
  }
  int before[3];
  {
    auto mtrl = OpenMtrl(last);
    ASSERT_GE(mtrl->GetFixed()->GetDilgCount(), 3);
    for (int i = 0; i < 3; ++i) before[i] = mtrl->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, i);
    int pos = -1;
    mtrl->GetHist()->GetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, &pos);
    ASSERT_EQ(pos, 0);
  }
  const QByteArray fixedBefore = [&] {
    QFile f(last + ".mf2");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();

  // Dialogue 0 up twice, dialogue 1 up once, dialogue 2 up then down: the
  // learner stops at dialogue 2.
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start("xvfb-run", {"-a", "-s", "-screen 0 1280x900x24", qEnvironmentVariable("VP_HIST_CRASH_DRIVER"),
                         app, "Up", "Up", "Right", "Up", "Right", "Up", "Down"});
  ASSERT_TRUE(run.waitForFinished(300000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

  auto mtrl = OpenMtrl(last);
  ASSERT_TRUE(mtrl->IsOpened());
  const int expected[3] = {std::min(before[0] + 2, 5), std::min(before[1] + 1, 5), before[2]};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(mtrl->GetHist()->GetDilgHist(NmMtrlInfo::kHist_Ls, i), expected[i]) << i;
  int pos = -1;
  mtrl->GetHist()->GetLrnLastPos(NmMtrlInfo::kLrnMode_Listen, &pos);
  EXPECT_EQ(pos, 2);
  // The fixed file was not written by the program that died; the user records
  // and the settings still read.
  QFile fixed(last + ".mf2");
  ASSERT_TRUE(fixed.open(QIODevice::ReadOnly));
  EXPECT_EQ(fixed.readAll(), fixedBefore);
  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  EXPECT_EQ(usr->Load(app + "/UsrInfo.mgr"), 0);
  std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
  EXPECT_EQ(setting->LoadFromSettingFile(app + "/Setting.sta"), 0);
  // No half-written history is left beside the material.
  const QStringList left = QDir(QFileInfo(last).path())
                               .entryList({QFileInfo(last).fileName() + ".mha*"}, QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, QStringList({QFileInfo(last).fileName() + ".mha"}));
}

}  // namespace
