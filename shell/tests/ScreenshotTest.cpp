// Draws the main window (with a small material open) and the input page of the
// text-subtitle wizard in English and in Chinese, and keeps the pictures in the
// build folder's artifacts (mainwnd_en.png, mainwnd_zh.png, wizard_en.png,
// wizard_zh.png).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "material/facade/IMtrlInfo.h"
#include "mtrlmake/wizard/TSingle2SubsWizard.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "settings/ISetting.h"
#include "shell/UiLanguage.h"
#include "shell/mainwnd/FormMain.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"
#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"

namespace {

// One language to draw in: name goes into the picture names and the instance name, listen and
// wizardNext are the texts the mode button and the Next button must show.
struct SLang {
  UIMain::EUiLang lang;
  const char* name;
  const char* listen;      // the intensive-listening mode button
  const char* wizardNext;  // the toolkit's own wizard button
};

class Screenshots : public ::testing::TestWithParam<SLang> {
 protected:
  // Each run gets its own application folder in a temporary directory, with the images linked from
  // the build.
  void SetUp() override {
    ASSERT_TRUE(mTmp.isValid());
    mApp = mTmp.path() + "/";
    ASSERT_TRUE(QFile::link(NmTest::AppDir() + "/images", mApp + "images"));
    NmApp::SetAppFolders(mApp);
    NmApp::CHotkeyTable::Build();
    NmApp::InitLevelColors(NmApp::kLevelCount);
    mArtifacts = qEnvironmentVariable("VP_ARTIFACT_DIR");
    ASSERT_FALSE(mArtifacts.isEmpty());
    ASSERT_TRUE(QDir().mkpath(mArtifacts));
    // Install must report 2 translators for Chinese and none for English.
    ASSERT_EQ(mTranslators.Install(NmTest::AppDir() + "/", GetParam().lang),
              GetParam().lang == UIMain::kUiLang_Chinese ? 2 : 0);
  }

  // A material of three dialogues in the library, opened in intensive listening.
  void MakeEnvironment() {
    // A material of 1 paragraph and 3 dialogues timed 1.0 to 2.9 s, 3.3 to 5.2 s and 5.6 to 7.5 s.
    const QString path = mApp + "materials/Films/Station";
    ASSERT_TRUE(QDir().mkpath(mApp + "materials/Films"));
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    ASSERT_EQ(
        create->CreateMtrl(path, QFile::encodeName(path), 1, 3, "ogg", "mha", NmMtrlInfo::kDilgType_Txt), 0);
    const char* lines[][2] = {{"Where does this train go?", "Wohin fährt dieser Zug?"},
                              {"To the coast, in ten minutes.", "An die Küste, in zehn Minuten."},
                              {"Then I will wait here.", "Dann warte ich hier."}};
    for (int i = 0; i < 3; ++i) {
      create->GetFixedCreate()->setDilgBeginMs(i, 1000 + 2300 * i);
      create->GetFixedCreate()->setDilgEndMs(i, 2900 + 2300 * i);
      create->GetFixedCreate()->setDilgOrigTxt(i, QString::fromUtf8(lines[i][0]));
      create->GetFixedCreate()->setDilgTranTxt(i, QString::fromUtf8(lines[i][1]));
    }
    ASSERT_EQ(create->WriteMtrl(), 0);
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(mApp + "UsrInfo.mgr");
    // Recorded as the last material in mode 1 with tips off, so the window opens it at start-up
    // with no tip in front.
    usr->GetHist()->SetLastMtrlPath(QDir::toNativeSeparators(path));
    usr->GetHist()->SetLastLrnMode(1);
    ASSERT_EQ(usr->Save(), 0);
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(mApp + "Setting.sta");
    setting->GetGlbl()->SetShowTips(false);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
  }

  // The old picture is removed first so a failed grab cannot leave a stale one; the saved file is
  // read back and must be at least 400 wide.
  void Save(QWidget* w, const QString& name) {
    const QString file = mArtifacts + "/" + name + "_" + GetParam().name + ".png";
    QFile::remove(file);
    ASSERT_TRUE(w->grab().save(file)) << file.toStdString();
    const QImage shot(file);
    EXPECT_GE(shot.width(), 400);
  }

  QTemporaryDir mTmp;
  QString mApp;
  QString mArtifacts;
  UIMain::CUiTranslators mTranslators;
};

TEST_P(Screenshots, MainWindowAndWizardPage) {
  MakeEnvironment();
  {
    UIMain::TFormMain win;
    win.resize(1100, 640);
    win.show();
    // Waits until the window is in mode 1 with the material open, then lets it paint before the
    // text is checked.
    ASSERT_TRUE(NmTest::WaitFor([&] { return win.CurMode() == 1 && win.Mtrl()->IsOpened(); }));
    QApplication::processEvents();
    EXPECT_EQ(win.ModeButton(1)->text(), QString::fromUtf8(GetParam().listen));
    Save(&win, "mainwnd");
    win.hide();
  }

  // The wizard gets a manager over the test library and a fresh setting.
  std::unique_ptr<NmMtrlMgr::IMtrlMgr> mgr(NmMtrlMgr::CreateMtrlMgr());
  mgr->SetMtrlSuffix("mf2");
  mgr->AddRoot(QDir::toNativeSeparators(mApp + "materials"));
  std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
  NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard wizard;
  wizard.SetMtrlMgr(mgr.get());
  wizard.SetSetting(setting->GetMtrlMake());
  wizard.resize(640, 480);
  wizard.show();
  // One next() must reach the input page.
  wizard.next();
  ASSERT_EQ(wizard.currentPage(), wizard.InputPage());
  QApplication::processEvents();
  EXPECT_TRUE(wizard.buttonText(QWizard::NextButton).contains(QString::fromUtf8(GetParam().wizardNext)))
      << wizard.buttonText(QWizard::NextButton).toStdString();
  Save(&wizard, "wizard");
  wizard.hide();
}

// The instances are named en and zh after SLang::name.
INSTANTIATE_TEST_SUITE_P(Languages, Screenshots,
                         ::testing::Values(SLang{UIMain::kUiLang_English, "en", "Listen", "Next"},
                                           SLang{UIMain::kUiLang_Chinese, "zh", "精听", "下一步"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
