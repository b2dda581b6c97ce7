/*
 * Tests of the level colour table and the hotkey table. They read the shared file-level tables
 * directly, so the black-before-build test relies on running before the others.
 */
#include <gmock/gmock.h>

#include <QColor>
#include <QKeyEvent>
#include <vector>

#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"

using namespace NmApp;

// Must run before any test builds the table.
TEST(LevelColors, BlackBeforeTheTableIsBuilt) {
  EXPECT_EQ(GetLevelColor(0), QColor(0, 0, 0));
  EXPECT_EQ(GetLevelColor(3), QColor(0, 0, 0));
}

// Each case rebuilds the table from scratch, checks every entry, then checks that the entry just
// past the end and level -1 read black.
TEST(LevelColors, TablesForEachLevelCount) {
  struct SCase {
    int n;
    std::vector<QColor> colors;
  };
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
    // With n = 5, c = 2: red climbs 0, 127, 255, then blue rises 127, 255 over the remaining 5-2-1
    // = 2 steps.
    for (int i = 0; i < count; ++i) EXPECT_EQ(GetLevelColor(i), c.colors[i]) << "n=" << c.n << " level " << i;
    EXPECT_EQ(GetLevelColor(count), QColor(0, 0, 0)) << "n=" << c.n;
    EXPECT_EQ(GetLevelColor(-1), QColor(0, 0, 0)) << "n=" << c.n;
  }
}

TEST(HotkeyTable, DisplayTexts) {
  CHotkeyTable::Build();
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
  // Ids 54 and -1 are out of range and give empty text.
  for (const auto& [id, text] : cases) EXPECT_EQ(CHotkeyTable::KeyText(id), QString(text)) << "id " << id;
  EXPECT_EQ(CHotkeyTable::ToolTip("Pause learning.  ", {11, 12}), "Pause learning.  Hotkey: \"C\" \"Space\"");
}

// The table's codes are constant, so these checks need no Build.
TEST(HotkeyTable, MatchesExactKeyAndModifiers) {
  const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  auto matches = [](int key) {
    std::vector<int> ids;
    for (int id = 0; id < CHotkeyTable::kCount; ++id)
      if (CHotkeyTable::IsHotkey(id, key)) ids.push_back(id);
    return ids;
  };
  EXPECT_THAT(matches(ctrl | Qt::Key_N), testing::ElementsAre(0));
  EXPECT_THAT(matches(ctrl | shift | Qt::Key_N), testing::IsEmpty());
  EXPECT_THAT(matches(Qt::Key_N), testing::IsEmpty());
  // Entries 24, 30 and 49 share plain S, so one key may match several ids.
  EXPECT_THAT(matches(Qt::Key_S), testing::ElementsAre(24, 30, 49));
  EXPECT_THAT(matches(CHotkeyTable::kNoKey), testing::ElementsAre(53));
  EXPECT_FALSE(CHotkeyTable::IsHotkey(54, Qt::Key_S));
  EXPECT_EQ(CHotkeyTable::KeyCode(20), ctrl | Qt::Key_Q);

  // Key events: modifiers count, the keypad flag does not.
  QKeyEvent ctrlO(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
  QKeyEvent ctrlAltO(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  QKeyEvent keypadLeft(QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier);
  EXPECT_TRUE(CHotkeyTable::IsHotkey(1, &ctrlO));
  EXPECT_FALSE(CHotkeyTable::IsHotkey(1, &ctrlAltO));
  // Left with only the keypad flag matches entry 16, because IsHotkey drops that flag.
  EXPECT_TRUE(CHotkeyTable::IsHotkey(16, &keypadLeft));
}
