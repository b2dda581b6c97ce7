/*
 * Tests the library-loading box texts and the folder settings, including the installed-copy marker
 * and the XDG rule. The tests change global state: the error box sink, the folders, and HOME and
 * XDG_DATA_HOME. The environment tests restore the variables they change.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/base/testsupport/RecordingErrorSink.h"

using namespace NmApp;

using NmTest::CRecordingErrorSink;

TEST(ErrorBox, DllLoadBoxTexts) {
  CRecordingErrorSink sink;
  ShowDllLoadErrorBox(kErr_DllLoad, "/app/Quorvel.so", 2, "No such file or directory", "F");
  ShowDllLoadErrorBox(kErr_DllVersion, "/app/Quorvel.so", 0, QString(), "F");
  ShowDllLoadErrorBox(kErr_DllIntf, "AudioGetIntf", 0, "undefined symbol: AudioGetIntf", "F");
  ShowDllLoadErrorBox(kErr_DllLoad, "x.so", 0x7e, "text", "F");
  // 0x10100004 is no library-loading code, so five calls give only four boxes.
  ShowDllLoadErrorBox(0x10100004, "x.so", 0, QString(), "F");  // not a library-loading code
  ASSERT_EQ(sink.boxes.size(), 4u);
  EXPECT_EQ(sink.boxes[0].title, "Error");
  // The error number 2 prints in hexadecimal as "2", followed by ":" and the text.
  EXPECT_EQ(sink.boxes[0].text, "Cannot load dll \"/app/Quorvel.so\"!\n2:No such file or directory");
  EXPECT_EQ(sink.boxes[1].text, "Incorrect version of dll \"/app/Quorvel.so\"!\n");
  EXPECT_EQ(sink.boxes[2].text, "Canot get interface \"AudioGetIntf\"!\nundefined symbol: AudioGetIntf");
  // 0x7e prints as upper-case "7E".
  EXPECT_EQ(sink.boxes[3].text, "Cannot load dll \"x.so\"!\n7E:text");
}

TEST(AppFolders, AllFoldersAreTheApplicationFolderWithOneSeparator) {
  // The doubled separator collapses, and exactly one trailing separator remains.
  SetAppFolders("/opt/vp//app/");
  EXPECT_EQ(AppFolder(), "/opt/vp/app/");
  EXPECT_EQ(LibFolder(), AppFolder());
  EXPECT_EQ(DataFolder(), AppFolder());
  EXPECT_EQ(UsrFolder(), AppFolder());
  EXPECT_EQ(WritableFolder(), AppFolder());
  SetAppFolders("/opt/vp/app");
  EXPECT_EQ(AppFolder(), "/opt/vp/app/");
}

// The user's data folder follows XDG_DATA_HOME when it is an absolute path and
// falls back to ~/.local/share otherwise.
TEST(AppFolders, UserDataFolderFollowsXdgDataHome) {
  const QByteArray savedHome = qgetenv("HOME");
  const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
  // Whether the variable was set has to be kept apart from an empty value, so that restoring can
  // unset it again.
  const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("HOME", "/home/learner");
  const struct {
    const char* xdg;  // nullptr: unset
    const char* expected;
  } cases[] = {
      {"/data/x//", "/data/x/VantreloPro/"},
      {nullptr, "/home/learner/.local/share/VantreloPro/"},
      {"", "/home/learner/.local/share/VantreloPro/"},
      {"relative/share", "/home/learner/.local/share/VantreloPro/"},
  };
  // An absolute value is used after normalising; an unset, empty or relative value falls back to
  // HOME's ".local/share".
  for (const auto& c : cases) {
    if (c.xdg) {
      qputenv("XDG_DATA_HOME", c.xdg);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(UserDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  qputenv("HOME", savedHome);
  if (hadXdg) {
    qputenv("XDG_DATA_HOME", savedXdg);
  } else {
    qunsetenv("XDG_DATA_HOME");
  }
}

// Only the marker of the install rules turns a program folder into an installed
// copy; a writable or read-only folder without it keeps every folder in place.
TEST(AppFolders, InstalledCopyWritesBelowTheUserDataFolder) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString app = tmp.path() + "/lib/vantrelopro/";
  ASSERT_TRUE(QDir().mkpath(app));
  const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
  const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  // Pointing XDG_DATA_HOME into the temporary folder keeps an installed copy's writable folder
  // inside the test.
  qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/share"));

  // Without the marker every folder stays the program folder.
  SetAppFoldersForProgram(app);
  EXPECT_FALSE(IsInstalledCopy(app));
  for (const QString& f : {LibFolder(), DataFolder(), WritableFolder(), UsrFolder()}) EXPECT_EQ(f, app);

  // app ends with "/", so appending the marker name gives the marker file's path.
  QFile marker(app + kInstalledMarker);
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  SetAppFoldersForProgram(app);
  EXPECT_TRUE(IsInstalledCopy(app));
  EXPECT_EQ(AppFolder(), app);
  EXPECT_EQ(LibFolder(), app);
  EXPECT_EQ(DataFolder(), app);
  EXPECT_EQ(WritableFolder(), tmp.path() + "/share/VantreloPro/");
  EXPECT_EQ(UsrFolder(), WritableFolder());

  if (hadXdg) {
    qputenv("XDG_DATA_HOME", savedXdg);
  } else {
    qunsetenv("XDG_DATA_HOME");
  }
}

TEST(AppFolders, CheckCreateDir) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString nested = tmp.path() + "/a/b/c";
  EXPECT_TRUE(CheckCreateDir(nested));
  EXPECT_TRUE(QDir(nested).exists());
  EXPECT_TRUE(CheckCreateDir(nested + "/"));  // already there

  QFile file(tmp.path() + "/plain");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // A path below a plain file cannot be created, so the call answers false.
  EXPECT_FALSE(CheckCreateDir(tmp.path() + "/plain/sub"));
  // An empty path is refused without calling mkpath.
  EXPECT_FALSE(CheckCreateDir(QString()));
}
