/*
 * Resolves the home page address from the application folder's ini file, with a built-in address
 * as the fallback. Links are opened through the desktop services, and each failure is logged. Help
 * pages come from help/ in the application folder: a missing file is reported in the error box,
 * and an existing one is passed to OpenLink as a file URL.
 */
#include "shell/mainwnd/internal/WebLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"

namespace UIMain {

const char* const kHomePageUrl = "https://www.vantrelo.org/";
const char* const kSupportMailUrl = "mailto:support@vantrelo.org";
const char* const kHelpIndexPage = "index.html";
const char* const kHelpQuickStartPage = "quickstart.html";

QString HomePageUrl() {
  // A missing ini file, a missing key or a value of only spaces all trim to empty, so the built-in
  // address is returned.
  const QSettings config(NmApp::AppFolder() + "VantreloPro.ini", QSettings::IniFormat);
  const QString url = config.value("Links/HomePage").toString().trimmed();
  return url.isEmpty() ? QString(kHomePageUrl) : url;
}

bool OpenLink(const QString& url) {
  if (QDesktopServices::openUrl(QUrl(url))) return true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Main, 0, "UIMain::OpenLink", "cannot open %s\n",
                          url.toUtf8().constData());
  return false;
}

bool OpenHelpPage(const QString& page) {
  const QString path = NmApp::AppFolder() + "help/" + page;
  if (!QFileInfo::exists(path)) {
    NmApp::ShowErrorBox(
        QCoreApplication::translate("QtAppBase", "The help page \"%1\" was not found.").arg(path));
    return false;
  }
  return OpenLink(QUrl::fromLocalFile(path).toString());
}

}  // namespace UIMain
