/*
 * Unit tests for the shared base helpers: the level colour table, the hotkey table's texts and
 * matching, the texts of library-loading error boxes, and the application folders. The colour and
 * hotkey tables are global state built by InitLevelColors and CHotkeyTable::Build. For that reason
 * the first level-colour test must run before any table is built. Error boxes go to a recording
 * sink, which keeps each box's title and text for the checks instead of showing it.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <vector>

#include "shell/base/AppFolders.h"
#include "shell/base/ErrorBox.h"
#include "shell/base/HotkeyTable.h"
#include "shell/base/LevelColors.h"
#include "shell/base/tests/RecordingErrorSink.h"

using namespace NmApp;

using NmTest::CRecordingErrorSink;

// Must run before any test builds the table.
TEST(LevelColors, BlackBeforeTheTableIsBuilt) {
  // Any level reads black until InitLevelColors has run.
  EXPECT_EQ(GetLevelColor(0), QColor(0, 0, 0));
  EXPECT_EQ(GetLevelColor(3), QColor(0, 0, 0));
}

TEST(LevelColors, TablesForEachLevelCount) {
  struct SCase {
    int n;
    std::vector<QColor> colors;
  };
  // Each table starts at black, raises red to full, then raises blue up to magenta at the top
  // level. A count outside 1..7 is clamped, so 0 behaves as 1 and 9 as 7. With n=6, red reaches
  // 255 at level 3, and blue then goes to 127 and 255.
  const SCase cases[] = {
      {0, {QColor(0, 0, 0)}},  // clamped to 1
      {1, {QColor(0, 0, 0)}},
      {2, {QColor(0, 0, 0), QColor(255, 0, 0)}},
      {3, {QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 0, 255)}},
      {5, {QColor(0, 0, 0), QColor(127, 0, 0), QColor(255, 0, 0), QColor(255, 0, 127), QColor(255, 0, 255)}},
      {9,  // clamped to 7
       {QColor(0, 0, 0), QColor(85, 0, 0), QColor(170, 0, 0), QColor(255, 0, 0), QColor(255, 0, 85),
        QColor(255, 0, 170), QColor(255, 0, 255)}},
      {6,
       {QColor(0, 0, 0), QColor(85, 0, 0), QColor(170, 0, 0), QColor(255, 0, 0), QColor(255, 0, 127),
        QColor(255, 0, 255)}},
  };
  for (const SCase& c : cases) {
    InitLevelColors(c.n);
    const int count = static_cast<int>(c.colors.size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(GetLevelColor(i), c.colors[i]) << "n=" << c.n << " level " << i;
    // One past the last level, and -1, are outside the table and read black.
    EXPECT_EQ(GetLevelColor(count), QColor(0, 0, 0)) << "n=" << c.n;
    EXPECT_EQ(GetLevelColor(-1), QColor(0, 0, 0)) << "n=" << c.n;
  }
}

TEST(HotkeyTable, DisplayTexts) {
  CHotkeyTable::Build();
  // Most key texts are quoted. Id 29 shows A unquoted and id 53 shows "None", while 54 and -1,
  // which lie outside the table, give an empty text.
  const std::pair<int, const char*> cases[] = {
      {0, "\"Ctrl+N\""},
      {5, "\"Ctrl+9\""},
      {6, "\"Home\""},
      {7, "\"End\""},
      {12, "\"Space\""},
      {14, "\"Ctrl+Left Arrow\""},
      {18, "\"Ctrl+<\""},
      {19, "\"Ctrl+>\""},
      {21, "\"Up Arrow\""},
      {23, "\"Down Arrow\""},
      {17, "\"Right Arrow\""},
      {25, "\",\""},
      {26, "\".\""},
      {27, "\"Pg Up\""},
      {28, "\"Pg Dn\""},
      {29, "A"},
      {48, "\"A\""},
      {53, "None"},
      {54, ""},
      {-1, ""},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(CHotkeyTable::KeyText(id), QString(text)) << "id " << id;
  // ToolTip appends "Hotkey: " and each id's text, separated by spaces, to the given text; the
  // caller supplies the spacing before it.
  EXPECT_EQ(CHotkeyTable::ToolTip("Pause learning.  ", {11, 12}), "Pause learning.  Hotkey: \"C\" \"Space\"");
}

TEST(HotkeyTable, MatchesExactKeyAndModifiers) {
  const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  auto matches = [](int key) {
    std::vector<int> ids;
    for (int id = 0; id < CHotkeyTable::kCount; ++id)
      if (CHotkeyTable::IsHotkey(id, key)) ids.push_back(id);
    return ids;
  };
  // Matching is exact: Ctrl+N matches only id 0, and adding Shift or dropping Ctrl matches
  // nothing.
  EXPECT_THAT(matches(ctrl | Qt::Key_N), testing::ElementsAre(0));
  EXPECT_THAT(matches(ctrl | shift | Qt::Key_N), testing::IsEmpty());
  EXPECT_THAT(matches(Qt::Key_N), testing::IsEmpty());
  // One key can belong to several ids: plain S matches 24, 30 and 49.
  EXPECT_THAT(matches(Qt::Key_S), testing::ElementsAre(24, 30, 49));
  EXPECT_THAT(matches(CHotkeyTable::kNoKey), testing::ElementsAre(53));
  // An id outside the table matches no key.
  EXPECT_FALSE(CHotkeyTable::IsHotkey(54, Qt::Key_S));
  EXPECT_EQ(CHotkeyTable::KeyCode(20), ctrl | Qt::Key_Q);

  // Key events: modifiers count, the keypad flag does not.
  QKeyEvent ctrlO(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
  QKeyEvent ctrlAltO(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  QKeyEvent keypadLeft(QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier);
  // The event overload compares modifiers as well: Ctrl+Alt+O fails where Ctrl+O matches. Left
  // with the keypad flag still matches id 16.
  EXPECT_TRUE(CHotkeyTable::IsHotkey(1, &ctrlO));
  EXPECT_FALSE(CHotkeyTable::IsHotkey(1, &ctrlAltO));
  EXPECT_TRUE(CHotkeyTable::IsHotkey(16, &keypadLeft));
}

TEST(ErrorBox, DllLoadBoxTexts) {
  CRecordingErrorSink sink;
  // Error numbers are printed in upper-case hex without a prefix: 2 gives "2" and 0x7e gives "7E".
  ShowDllLoadErrorBox(kErr_DllLoad, "/app/Quorvel.so", 2, "No such file or directory", "F");
  ShowDllLoadErrorBox(kErr_DllVersion, "/app/Quorvel.so", 0, QString(), "F");
  ShowDllLoadErrorBox(kErr_DllIntf, "AudioGetIntf", 0, "undefined symbol: AudioGetIntf", "F");
  ShowDllLoadErrorBox(kErr_DllLoad, "x.so", 0x7e, "text", "F");
  // A code that is not a library-loading one shows no box, so five calls are expected to give four
  // boxes.
  ShowDllLoadErrorBox(0x10100004, "x.so", 0, QString(), "F");  // not a library-loading code
  ASSERT_EQ(sink.boxes.size(), 4u);
  EXPECT_EQ(sink.boxes[0].title, "Error");
  EXPECT_EQ(sink.boxes[0].text, "Cannot load dll \"/app/Quorvel.so\"!\n2:No such file or directory");
  // Code 0 with an empty text leaves the line after the message empty.
  EXPECT_EQ(sink.boxes[1].text, "Incorrect version of dll \"/app/Quorvel.so\"!\n");
  EXPECT_EQ(sink.boxes[2].text, "Canot get interface \"AudioGetIntf\"!\nundefined symbol: AudioGetIntf");
  EXPECT_EQ(sink.boxes[3].text, "Cannot load dll \"x.so\"!\n7E:text");
}

TEST(AppFolders, AllFoldersAreTheApplicationFolderWithOneSeparator) {
  // Doubled separators are folded and a missing trailing slash is added. The library, data and
  // user folders all equal the application folder.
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
  // Every missing parent folder is made. A folder that already exists, with or without a trailing
  // slash, also gives true.
  EXPECT_TRUE(CheckCreateDir(nested));
  EXPECT_TRUE(QDir(nested).exists());
  EXPECT_TRUE(CheckCreateDir(nested + "/"));  // already there

  QFile file(tmp.path() + "/plain");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // A path below a plain file cannot be made, and neither can an empty path, so both give false.
  EXPECT_FALSE(CheckCreateDir(tmp.path() + "/plain/sub"));
  EXPECT_FALSE(CheckCreateDir(QString()));
}
