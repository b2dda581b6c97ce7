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
  ShowDllLoadErrorBox(0x10100004, "x.so", 0, QString(), "F");  // not a library-loading code
  ASSERT_EQ(sink.boxes.size(), 4u);
  EXPECT_EQ(sink.boxes[0].title, "Error");
  EXPECT_EQ(sink.boxes[0].text, "Cannot load dll \"/app/Quorvel.so\"!\n2:No such file or directory");
  EXPECT_EQ(sink.boxes[1].text, "Incorrect version of dll \"/app/Quorvel.so\"!\n");
  EXPECT_EQ(sink.boxes[2].text, "Canot get interface \"AudioGetIntf\"!\nundefined symbol: AudioGetIntf");
  EXPECT_EQ(sink.boxes[3].text, "Cannot load dll \"x.so\"!\n7E:text");
}

TEST(AppFolders, AllFoldersAreTheApplicationFolderWithOneSeparator) {
  SetAppFolders("/opt/vp//app/");
  EXPECT_EQ(AppFolder(), "/opt/vp/app/");
  EXPECT_EQ(LibFolder(), AppFolder());
  EXPECT_EQ(DataFolder(), AppFolder());
  EXPECT_EQ(UsrFolder(), AppFolder());
  SetAppFolders("/opt/vp/app");
  EXPECT_EQ(AppFolder(), "/opt/vp/app/");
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
  EXPECT_FALSE(CheckCreateDir(tmp.path() + "/plain/sub"));
  EXPECT_FALSE(CheckCreateDir(QString()));
}
