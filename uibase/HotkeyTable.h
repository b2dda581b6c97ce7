#pragma once
// The program-wide table of hotkeys: 54 entries, each an id (0..53), a key code
// and a display text. A key code is the toolkit's key value combined with its
// modifier bits (Ctrl 0x04000000, Shift 0x02000000, Alt 0x08000000); a key event
// matches an entry when that combination equals the entry's code exactly.
// Several entries may share a key: each user looks up only the ids it owns.
//
// Threads: Build() runs once on the event thread at start-up, after the
// translators are installed (the display texts are translated then); the table is
// read-only afterwards and may be read from any thread.

#include <QString>
#include <initializer_list>

class QKeyEvent;

namespace NmApp {

class CHotkeyTable {
 public:
  static constexpr int kCount = 54;
  static constexpr int kNoKey = 0xFFFFF;  // code of an entry without a key

  // Fills the codes and builds the display texts.
  static void Build();

  // The key code of an entry; kNoKey for an id outside 0..53.
  static int KeyCode(int id);
  // The display text, as "\"Ctrl+N\""; empty before Build() and for an unknown id.
  static QString KeyText(int id);
  // Whether key (key value | modifier bits) is the key of entry id.
  static bool IsHotkey(int id, int key);
  static bool IsHotkey(int id, const QKeyEvent* event);
  // A tool tip naming hotkeys: text, the translated "Hotkey: " (context QtAppBase)
  // and the display texts of ids separated by a blank.
  static QString ToolTip(const QString& text, std::initializer_list<int> ids);
};

}  // namespace NmApp
