// The choice of the interface language, the command line, the early read of the
// current user's setting and the two translators.

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "settings/ISetting.h"
#include "shell/UiLanguage.h"
#include "slib/libusrinfo/IUsrInfo.h"
#include "tests/support/TestSupport.h"

using namespace UIMain;

namespace {

// ChooseUiLang takes the first usable value in the order command line, setting, system locale.
// Only the exact strings "en" and "zh" count at each level, so "ZH", "fr" and "xx" fall through to
// the next one. A locale other than Chinese, including C, gives English. For example, an English
// locale with setting "zh" and command line "xx" yields Chinese, because "xx" is skipped and the
// setting decides.
TEST(UiLanguage, ChoiceOfLocaleSettingAndCommandLine) {
  const EUiLang en = kUiLang_English, zh = kUiLang_Chinese;
  const struct {
    QLocale::Language system;
    const char* setting;
    const char* cmdLine;
    EUiLang want;
  } cases[] = {
      // The system's choice.
      {QLocale::Chinese, "", "", zh},
      {QLocale::English, "", "", en},
      {QLocale::German, "", "", en},
      {QLocale::C, "", "", en},
      // The setting overrides the locale.
      {QLocale::Chinese, "en", "", en},
      {QLocale::English, "zh", "", zh},
      {QLocale::Chinese, "zh", "", zh},
      // An unknown setting counts as empty.
      {QLocale::Chinese, "fr", "", zh},
      {QLocale::English, "ZH", "", en},
      // The command line overrides both.
      {QLocale::Chinese, "zh", "en", en},
      {QLocale::English, "en", "zh", zh},
      {QLocale::English, "", "zh", zh},
      {QLocale::Chinese, "", "en", en},
      {QLocale::English, "zh", "xx", zh},
  };
  // The table has no index, so the failure message names the locale, setting and command line to
  // show which row broke.
  for (const auto& c : cases)
    EXPECT_EQ(ChooseUiLang(c.system, c.setting, c.cmdLine), c.want)
        << QLocale::languageToString(c.system).toStdString() << " setting=" << c.setting
        << " cmdLine=" << c.cmdLine;
}

// ParseCmdLine does not stop at a bad argument. It counts one error for each refused or missing
// --lang value, each unknown option and each stray argument, and it still takes a valid --lang
// that comes later. lang stays empty unless a value is accepted.
TEST(UiLanguage, CommandLine) {
  const struct {
    QStringList args;
    const char* lang;
    int errors;
    bool help;
  } cases[] = {
      {{"VantreloPro"}, "", 0, false},
      {{"VantreloPro", "--lang", "zh"}, "zh", 0, false},
      {{"VantreloPro", "--lang=en"}, "en", 0, false},
      {{"VantreloPro", "--lang", "fr"}, "", 1, false},                // refused
      {{"VantreloPro", "--lang", "ZH"}, "", 1, false},                // exact names only
      {{"VantreloPro", "--lang"}, "", 1, false},                      // no value
      {{"VantreloPro", "--colour", "--lang", "zh"}, "zh", 1, false},  // unknown option ignored
      {{"VantreloPro", "film.mkv", "--lang=zh"}, "zh", 1, false},     // stray argument ignored
      {{"VantreloPro", "--help"}, "", 0, true},
  };
  for (const auto& c : cases) {
    const SCmdLine got = ParseCmdLine(c.args);
    const std::string args = c.args.join(' ').toStdString();
    EXPECT_EQ(got.lang, c.lang) << args;
    EXPECT_EQ(got.errors.size(), c.errors) << args << ": " << got.errors.join(" | ").toStdString();
    EXPECT_EQ(got.help, c.help) << args;
  }
  // The refusal message quotes the rejected value, so a user can see which word was refused.
  EXPECT_THAT(ParseCmdLine({"VantreloPro", "--lang", "fr"}).errors.value(0).toStdString(),
              testing::HasSubstr("\"fr\""));
  EXPECT_THAT(ParseCmdLine({"VantreloPro", "--help"}).helpText.toStdString(), testing::HasSubstr("--lang"));
}

// A material argument loses a .mf2 suffix in any case. A path without the suffix is kept only when
// NAME.mf2 exists beside it. A .mf2 path is kept even when the file is missing. Relative paths are
// made absolute from the current folder and normalised.
TEST(UiLanguage, CommandLineMaterial) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString dir = tmp.path();
  for (const char* name : {"Film.mf2", "Film", "notes.txt"}) {
    QFile f(dir + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Sub is made current so that relative arguments climb out of it. For example,
  // "./../Sub/../Film" from dir/Sub resolves to dir/Film, where Film.mf2 exists.
  QDir().mkpath(dir + "/Sub");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir + "/Sub"));
  const struct {
    QStringList args;
    QString mtrl;
    int errors;
  } cases[] = {
      {{"VantreloPro", dir + "/Film.mf2"}, dir + "/Film", 0},
      {{"VantreloPro", dir + "/Film.MF2"}, dir + "/Film", 0},   // any case of the suffix
      {{"VantreloPro", dir + "/Film"}, dir + "/Film", 0},       // a .mf2 lies beside it
      {{"VantreloPro", "../Film.mf2"}, dir + "/Film", 0},       // made absolute
      {{"VantreloPro", "./../Sub/../Film"}, dir + "/Film", 0},  //
      {{"VantreloPro", dir + "/Gone.mf2"}, dir + "/Gone", 0},   // missing: the opener reports it
      {{"VantreloPro", "--lang=zh", "../Film.mf2"}, dir + "/Film", 0},
      {{"VantreloPro", dir + "/notes.txt"}, "", 1},                    // another kind of file
      {{"VantreloPro", dir + "/notes"}, "", 1},                        // no .mf2 beside it
      {{"VantreloPro", dir + "/.mf2"}, "", 1},                         // no name
      {{"VantreloPro", dir + "/Film.mf2", dir + "/Film.mf2"}, "", 2},  // several
  };
  for (const auto& c : cases) {
    const SCmdLine got = ParseCmdLine(c.args);
    const std::string args = c.args.join(' ').toStdString();
    EXPECT_EQ(got.mtrlPath, c.mtrl) << args;
    EXPECT_EQ(got.errors.size(), c.errors) << args << ": " << got.errors.join(" | ").toStdString();
  }
  // The help text must describe the material argument as well as --lang.
  EXPECT_THAT(ParseCmdLine({"VantreloPro", "--help"}).helpText.toStdString(), testing::HasSubstr("FILE.mf2"));
  QDir::setCurrent(before);
}

// A user folder whose current user (the second, settings extension "stb") says
// lang in the settings file.
class UsrFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mTmp.isValid()); }
  // The trailing slash lets callers append file names directly.
  QString Folder() const { return mTmp.path() + "/"; }
  // Load on a missing UsrInfo.mgr creates it with one default user. AddUser then appends a second
  // user with extension "stb" and makes it current, and Save writes the file because AddUser
  // marked it changed.
  void WriteUsers() {
    std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
    usr->Load(Folder() + "UsrInfo.mgr");
    ASSERT_EQ(usr->AddUser(), 0);  // extension "stb", made current
    ASSERT_EQ(usr->GetGnrl()->GetSettingExt(), "stb");
    ASSERT_EQ(usr->Save(), 0);
  }
  // Writes lang into the settings file of the user whose extension is ext, whether or not that
  // user is current.
  void WriteSetting(const QString& ext, const char* lang) {
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(Folder() + "Setting." + ext);
    setting->GetGlbl()->SetUiLanguage(lang);
    ASSERT_EQ(setting->UpdateToSettingFile(), 0);
  }
  QTemporaryDir mTmp;
};

// ReadUsrUiLanguage must create nothing, unlike IUsrInfo::Load, which creates a missing user file.
// It reads only the settings file named by the current user's extension, so the "en" in
// Setting.sta is ignored while user "stb" is current.
TEST_F(UsrFolder, CurrentUsersSettingIsReadEarlyWithoutMakingFiles) {
  EXPECT_EQ(ReadUsrUiLanguage(Folder()), "");
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList());  // nothing made
  WriteUsers();
  EXPECT_EQ(ReadUsrUiLanguage(Folder()), "");  // no settings file yet
  WriteSetting("sta", "en");                   // another user's file
  WriteSetting("stb", "zh");
  EXPECT_EQ(ReadUsrUiLanguage(Folder()), "zh");
  WriteSetting("stb", "");
  EXPECT_EQ(ReadUsrUiLanguage(Folder()), "");
}

// Install returns how many translation files it installed. Chinese installs two, plat_ch and
// platsys_ch, and the toolkit's own strings are translated as well. The placeholder case checks
// that a translated text keeps %1 and %2 in the order arg() fills them.
TEST(UiTranslators, ChineseInstallsBothFilesAndEnglishNone) {
  const QString app = NmTest::AppDir() + "/";
  auto text = [](const char* ctx, const char* src) { return QCoreApplication::translate(ctx, src); };
  CUiTranslators translators;
  EXPECT_EQ(translators.Install(app, kUiLang_Chinese), 2);
  EXPECT_EQ(text("TFormMain", "New"), QString::fromUtf8("新建"));          // plat_ch
  EXPECT_EQ(text("QtAppBase", "Error"), QString::fromUtf8("错误"));        // platsys_ch
  EXPECT_EQ(text("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));  // the toolkit's own
  EXPECT_EQ(text("TConvertPage", "%1 finished, %2 in total").arg(3).arg(7),
            QString::fromUtf8("已完成 3 个，共 7 个"));
  // Installing English on the same object gives 0 and removes the earlier Chinese translations, so
  // source texts come back.
  EXPECT_EQ(translators.Install(app, kUiLang_English), 0);
  EXPECT_EQ(text("TFormMain", "New"), "New");
  EXPECT_EQ(text("QPlatformTheme", "Cancel"), "Cancel");

  // A folder without the files: nothing installed, English stays.
  QTemporaryDir empty;
  // When the files are absent, the Chinese request installs nothing and the texts stay English.
  EXPECT_EQ(translators.Install(empty.path() + "/", kUiLang_Chinese), 0);
  EXPECT_EQ(text("TFormMain", "New"), "New");
}

}  // namespace
