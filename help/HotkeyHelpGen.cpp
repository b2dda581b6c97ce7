// Writes the hotkey help page from the program's hotkey table, so the page
// always shows the keys the program really uses. Run by the build:
//   vantrelo-hotkeyhelp OUTPUT.html

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>

#include "uibase/HotkeyTable.h"

namespace {

struct SHotkeyUse {
  int id;
  const char* where;
  const char* action;
};

// What each entry does, grouped by where it acts. The entries of the
// modification mode (29 to 52) are left out while that mode is not available.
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
};

QString Key(int id) {
  QString text = NmApp::CHotkeyTable::KeyText(id);
  if (text.startsWith('"') && text.endsWith('"') && text.size() >= 2) text = text.mid(1, text.size() - 2);
  return text.toHtmlEscaped();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.html\n", argv[0]);
    return 2;
  }
  NmApp::CHotkeyTable::Build();
  QFile file(QString::fromLocal8Bit(argv[1]));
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
  const char* group = nullptr;
  for (const SHotkeyUse& use : kUses) {
    if (!group || QString::fromUtf8(group) != QString::fromUtf8(use.where)) {
      if (group) out << "</table>\n";
      group = use.where;
      out << "<h2>" << QString::fromUtf8(group).toHtmlEscaped()
          << "</h2>\n<table>\n<tr><th>Key</th><th>Action</th></tr>\n";
    }
    out << "<tr><td><kbd>" << Key(use.id) << "</kbd></td><td>"
        << QString::fromUtf8(use.action).toHtmlEscaped() << "</td></tr>\n";
  }
  if (group) out << "</table>\n";
  out << "<p class=\"note\">The modification mode is not available in this version yet; the keys the hotkey "
         "table keeps for it do nothing for now. See <a href=\"mode-modify.html\">Modification</a>.</p>\n";
  out << "</body>\n</html>\n";
  out.flush();
  return file.error() == QFile::NoError ? 0 : 1;
}
