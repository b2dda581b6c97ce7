/*
 * Holds the fixed default key code of every hotkey id in a constant array and, in a file-level
 * array that Build fills, their display texts. Each lookup first range-checks the id and then
 * reads these arrays. IsHotkey compares codes exactly, and ToolTip joins KeyText results. Key
 * codes are available at any time, but KeyText returns empty strings until Build has run.
 */
#include "uibase/HotkeyTable.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>

namespace NmApp {

namespace {

// The Qt modifier flag as an int, so that it can be OR-ed with key values inside the constexpr
// table.
constexpr int kCtrl = Qt::ControlModifier;

// Default keys, by id.
constexpr int kDefaultKeys[CHotkeyTable::kCount] = {
    kCtrl | Qt::Key_N,        // 0
    kCtrl | Qt::Key_O,        // 1
    kCtrl | Qt::Key_1,        // 2
    kCtrl | Qt::Key_2,        // 3
    kCtrl | Qt::Key_3,        // 4
    kCtrl | Qt::Key_9,        // 5
    Qt::Key_Home,             // 6
    Qt::Key_End,              // 7
    Qt::Key_Z,                // 8
    Qt::Key_B,                // 9
    Qt::Key_X,                // 10
    Qt::Key_C,                // 11
    Qt::Key_Space,            // 12
    Qt::Key_V,                // 13
    kCtrl | Qt::Key_Left,     // 14
    kCtrl | Qt::Key_Right,    // 15
    Qt::Key_Left,             // 16
    Qt::Key_Right,            // 17
    kCtrl | Qt::Key_Less,     // 18
    kCtrl | Qt::Key_Greater,  // 19
    kCtrl | Qt::Key_Q,        // 20
    Qt::Key_Up,               // 21
    Qt::Key_W,                // 22
    Qt::Key_Down,             // 23
    Qt::Key_S,                // 24
    Qt::Key_Comma,            // 25
    Qt::Key_Period,           // 26
    Qt::Key_PageUp,           // 27
    Qt::Key_PageDown,         // 28
    Qt::Key_A,                // 29
    Qt::Key_S,                // 30
    Qt::Key_D,                // 31
    Qt::Key_F,                // 32
    Qt::Key_G,                // 33
    Qt::Key_Q,                // 34
    Qt::Key_W,                // 35
    Qt::Key_E,                // 36
    Qt::Key_R,                // 37
    kCtrl | Qt::Key_Z,        // 38
    kCtrl | Qt::Key_Y,        // 39
    kCtrl | Qt::Key_S,        // 40
    Qt::Key_I,                // 41
    Qt::Key_O,                // 42
    Qt::Key_P,                // 43
    Qt::Key_Home,             // 44
    Qt::Key_End,              // 45
    Qt::Key_Z,                // 46
    Qt::Key_B,                // 47
    Qt::Key_A,                // 48
    Qt::Key_S,                // 49
    Qt::Key_D,                // 50
    Qt::Key_Q,                // 51
    Qt::Key_W,                // 52
    CHotkeyTable::kNoKey,     // 53
};

// The display texts by id; they stay empty QStrings until Build runs.
QString sTexts[CHotkeyTable::kCount];

QString KeyName(int key) {
  switch (key) {
    case Qt::Key_Space:
      return QCoreApplication::translate("CHotkeyTable", "Space");
    case Qt::Key_Home:
      return QStringLiteral("Home");
    case Qt::Key_End:
      return QStringLiteral("End");
    case Qt::Key_Left:
      return QCoreApplication::translate("CHotkeyTable", "Left Arrow");
    case Qt::Key_Up:
      return QCoreApplication::translate("CHotkeyTable", "Up Arrow");
    case Qt::Key_Right:
      return QCoreApplication::translate("CHotkeyTable", "Right Arrow");
    case Qt::Key_Down:
      return QCoreApplication::translate("CHotkeyTable", "Down Arrow");
    case Qt::Key_PageUp:
      return QStringLiteral("Pg Up");
    case Qt::Key_PageDown:
      return QStringLiteral("Pg Dn");
  }
  // Qt key values from 33 to 160 equal their character codes: Key_N (0x4E) gives "N" and Key_Less
  // gives "<". Every other value, kNoKey included, gets an empty name.
  if (key >= 33 && key <= 160) return QString(QChar(key));
  return QString();
}

// Builds the quoted text: the modifiers in the order Ctrl, Shift, Alt, then the key name. For
// example, Ctrl|Key_Left gives "\"Ctrl+Left Arrow\"".
QString DisplayText(int code) {
  QString text = QStringLiteral("\"");
  if (code & Qt::ControlModifier) text += QStringLiteral("Ctrl+");
  if (code & Qt::ShiftModifier) text += QStringLiteral("Shift+");
  if (code & Qt::AltModifier) text += QStringLiteral("Alt+");
  // The modifier bits are masked off so that KeyName sees only the key value.
  text += KeyName(code & ~Qt::KeyboardModifierMask);
  text += QStringLiteral("\"");
  return text;
}

}  // namespace

void CHotkeyTable::Build() {
  for (int id = 0; id < kCount; ++id) sTexts[id] = DisplayText(kDefaultKeys[id]);
  // Entry 29 shows a bare A without quotes, while entry 48, which has the same key, shows "\"A\"".
  sTexts[29] = QStringLiteral("A");
  // Without this line, the keyless entry would show an empty quoted pair.
  sTexts[53] = QStringLiteral("None");
}

int CHotkeyTable::KeyCode(int id) { return (id >= 0 && id < kCount) ? kDefaultKeys[id] : kNoKey; }

QString CHotkeyTable::KeyText(int id) { return (id >= 0 && id < kCount) ? sTexts[id] : QString(); }

// Equality is exact, so an extra or missing modifier fails. kNoKey passed as the key matches entry
// 53.
bool CHotkeyTable::IsHotkey(int id, int key) { return id >= 0 && id < kCount && kDefaultKeys[id] == key; }

bool CHotkeyTable::IsHotkey(int id, const QKeyEvent* event) {
  // Keypad and group-switch flags are not part of a hotkey.
  constexpr int kMods = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
  // A null event gives false. The event's modifiers are reduced to Ctrl, Shift, Alt and Meta, so
  // Left with KeypadModifier becomes plain Key_Left and matches entry 16.
  return event && IsHotkey(id, event->key() | (static_cast<int>(event->modifiers()) & kMods));
}

// For example, text "Pause.  " with ids {11, 12} gives "Pause.  Hotkey: \"C\" \"Space\"". An
// unknown id adds an empty text between the blanks.
QString CHotkeyTable::ToolTip(const QString& text, std::initializer_list<int> ids) {
  QStringList names;
  for (int id : ids) names << KeyText(id);
  return text + QCoreApplication::translate("QtAppBase", "Hotkey: ") + names.join(QLatin1Char(' '));
}

}  // namespace NmApp
