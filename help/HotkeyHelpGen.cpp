// Writes the hotkey help page from the program's hotkey table, so the page
// always shows the keys the program really uses. Run by the build:
//   vantrelo-hotkeyhelp OUTPUT.html

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>

#include "uibase/HotkeyTable.h"

namespace {

// One row of the page: a hotkey table id, the heading it is listed under, and the action text. An
// id can appear under several headings, and two ids can share one action, as 11 and 12 do.
struct SHotkeyUse {
  int id;
  const char* where;
  const char* action;
};

// What each entry does, grouped by where it acts.
const SHotkeyUse kUses[] = {
    {0, "Main window", "Create new learning materials (library dialog)"},
    {1, "Main window", "Show or hide the material explorer"},
    {2, "Main window", "Extensive listening mode"},
    {3, "Main window", "Intensive listening mode"},
    {4, "Main window", "Imitation mode"},
    {5, "Main window", "Modification mode"},
    {6, "Playing", "Seek to the very beginning"},
    {7, "Playing", "Seek to the end"},
    {8, "Playing", "Seek to the begin of this paragraph"},
    {9, "Playing", "Seek to the end of this paragraph"},
    {10, "Playing", "Start learning (play)"},
    {11, "Playing", "Pause or resume learning"},
    {12, "Playing", "Pause or resume learning"},
    {13, "Playing", "Stop learning"},
    {14, "Playing", "Previous paragraph"},
    {15, "Playing", "Next paragraph"},
    {16, "Playing", "Previous dialogue (extensive listening: 5 seconds back)"},
    {17, "Playing", "Next dialogue (extensive listening: 5 seconds forward)"},
    {21, "Difficulty marks", "Raise the mark of the current dialogue"},
    {22, "Difficulty marks", "Raise the mark of the current dialogue"},
    {23, "Difficulty marks", "Lower the mark of the current dialogue"},
    {24, "Difficulty marks", "Lower the mark of the current dialogue"},
    {25, "Script view", "One dialogue up"},
    {26, "Script view", "One dialogue down"},
    {27, "Script view", "One page up"},
    {28, "Script view", "One page down"},
    {6, "Modification: dialogue page", "Go to the very beginning"},
    {7, "Modification: dialogue page", "Go to the end"},
    {10, "Modification: dialogue page", "Play the selected dialogue"},
    {11, "Modification: dialogue page", "Pause or resume"},
    {12, "Modification: dialogue page", "Pause or resume"},
    {13, "Modification: dialogue page", "Stop"},
    {16, "Modification: dialogue page", "Select the previous dialogue"},
    {17, "Modification: dialogue page", "Select the next dialogue"},
    {29, "Modification: dialogue page", "Play 500 ms before the selection"},
    {30, "Modification: dialogue page", "Play the first 500 ms of the selection"},
    {31, "Modification: dialogue page", "Play the last 500 ms of the selection"},
    {32, "Modification: dialogue page", "Play 500 ms after the selection"},
    {33, "Modification: dialogue page", "Play from the end of the selection to the end"},
    {34, "Modification: dialogue page", "Begin 500 ms earlier"},
    {35, "Modification: dialogue page", "Begin 500 ms later"},
    {36, "Modification: dialogue page", "End 500 ms earlier"},
    {37, "Modification: dialogue page", "End 500 ms later"},
    {41, "Modification: dialogue page", "Script panel: select mode"},
    {42, "Modification: dialogue page", "Script panel: edit text mode"},
    {43, "Modification: dialogue page", "Script panel: arrow (pairing) mode"},
    {44, "Modification: paragraphing page", "First paragraph delimiter"},
    {45, "Modification: paragraphing page", "Last paragraph delimiter"},
    {46, "Modification: paragraphing page", "Previous paragraph delimiter"},
    {47, "Modification: paragraphing page", "Next paragraph delimiter"},
    {48, "Modification: paragraphing page", "Play 2 s before and after the delimiter"},
    {49, "Modification: paragraphing page", "Play 5 s before and after the delimiter"},
    {50, "Modification: paragraphing page", "Play 10 s before and after the delimiter"},
    {10, "Modification: paragraphing page", "Play from the delimiter to the end"},
    {13, "Modification: paragraphing page", "Stop"},
    {51, "Modification: paragraphing page", "Delimiter 500 ms earlier"},
    {52, "Modification: paragraphing page", "Delimiter 500 ms later"},
    {38, "Modification: both pages", "Undo the latest modification"},
    {39, "Modification: both pages", "Redo the latest modification"},
    {40, "Modification: both pages", "Save the material"},
};

// Takes the key text from the hotkey table, strips one pair of enclosing double quotes, and
// escapes it for HTML.
QString Key(int id) {
  QString text = NmApp::CHotkeyTable::KeyText(id);
  // A lone '"' both starts and ends with a quote, so the size check leaves it as it is; for a text
  // of two or more characters wrapped in quotes, mid drops only the first and last.
  if (text.startsWith('"') && text.endsWith('"') && text.size() >= 2) text = text.mid(1, text.size() - 2);
  return text.toHtmlEscaped();
}

}  // namespace

// Exits with 2 on a wrong argument count, with 1 when the output cannot be opened or a write
// fails, and with 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.html\n", argv[0]);
    return 2;
  }
  // The table is built before Key reads it for any row.
  NmApp::CHotkeyTable::Build();
  QFile file(QString::fromLocal8Bit(argv[1]));
  // Truncate drops an older page, and Text mode writes the platform's line endings for each '\n'.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  QTextStream out(&file);
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>VantreloPro "
         "Hotkeys</title>"
         "<link rel=\"stylesheet\" href=\"style.css\"></head>\n<body>\n"
         "<nav><a href=\"index.html\">Contents</a><a href=\"quickstart.html\">Quick start</a>"
         "<a href=\"hotkeys.html\">Hotkeys</a></nav>\n<h1>Hotkeys</h1>\n"
         "<p>Hotkeys act in the part of the window named on the left; the same key may do different things "
         "in "
         "different modes. The main window's keys work everywhere. A button's tool tip also names its "
         "hotkey.</p>\n";
  // Null until the first row is written. A new heading and table start whenever a row's heading
  // text differs from the previous row's, so rows under one heading must stay contiguous in kUses;
  // a heading that comes back later would produce a second table with the same title.
  const char* group = nullptr;
  for (const SHotkeyUse& use : kUses) {
    // The headings are compared by their text, not by pointer, because equal string literals need
    // not share storage.
    if (!group || QString::fromUtf8(group) != QString::fromUtf8(use.where)) {
      if (group) out << "</table>\n";
      group = use.where;
      out << "<h2>" << QString::fromUtf8(group).toHtmlEscaped()
          << "</h2>\n<table>\n<tr><th>Key</th><th>Action</th></tr>\n";
    }
    out << "<tr><td><kbd>" << Key(use.id) << "</kbd></td><td>"
        << QString::fromUtf8(use.action).toHtmlEscaped() << "</td></tr>\n";
  }
  // Only a table that was opened is closed; an empty kUses would write no table at all.
  if (group) out << "</table>\n";
  out << "<p class=\"note\">The modification mode's keys act only while its page is shown; a key the "
         "waveform editor or the script panel uses itself is taken there first. See <a "
         "href=\"mode-modify.html\">Modification</a>.</p>\n";
  out << "</body>\n</html>\n";
  out.flush();
  // The stream buffers its output, so it is flushed before the file's error state is checked;
  // otherwise a failing write could go unreported.
  return file.error() == QFile::NoError ? 0 : 1;
}
