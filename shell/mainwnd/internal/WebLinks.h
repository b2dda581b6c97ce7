#pragma once
// Links the program opens in the desktop's browser or mail program: its home
// page, its support address and its help pages (help/ in the application
// folder). Threads: event thread only.

#include <QString>

namespace UIMain {

// The project's home page when the application folder's "VantreloPro.ini" does
// not name another one ([Links] HomePage=...), and the support address.
extern const char* const kHomePageUrl;
extern const char* const kSupportMailUrl;

// The home page Home and the About box open.
QString HomePageUrl();

// Help pages in the application folder's "help/".
extern const char* const kHelpIndexPage;
extern const char* const kHelpQuickStartPage;

// Asks the desktop to open the link; false when it could not.
bool OpenLink(const QString& url);
// Opens a help page; a missing page is reported in the error box.
bool OpenHelpPage(const QString& page);

}  // namespace UIMain
