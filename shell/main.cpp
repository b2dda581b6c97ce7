// VantreloPro: start-up, event loop and shut-down.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <cstdio>
#include <ctime>

#include "foundation/base/AppFolders.h"
#include "foundation/base/DllModule.h"
#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/audiodll/AudioErrorBox.h"
#include "shell/MsgBoxErrorSink.h"
#include "shell/QuitOnSignal.h"
#include "shell/UiLanguage.h"
#include "shell/mainwnd/FormMain.h"
#include "uibase/HotkeyTable.h"
#include "uibase/LevelColors.h"

namespace {

// Function name used in this file's log lines.
constexpr char kMainFunc[] = "main";

void OpenDebugLog(const QString& path) {
  NmDbg::CDbgLogMain& log = NmDbg::DbgLog();
  // If the log file cannot be opened, nothing is written to it and start-up goes on.
  if (log.OpenLogFile(QFile::encodeName(path).constData()) != 0) return;  // messages are discarded
  const time_t now = time(nullptr);
  // Two blank lines and the start time (ctime's text ends in a newline) mark where this run's
  // lines begin.
  log.LogPlain(NmDbg::kLvl_Info, NmDbg::kCat_Main, "\n\n%s", ctime(&now));
  log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 0, kMainFunc, "VantreloPro start!\n");
  log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 1, kMainFunc, "Version:%s\n", VP_VERSION);
}

void LoadSoundLibrary() {
  const int res =
      NmDll::NmAudioDll::CAudioDllWrapper::Initialize(NmApp::LibFolder() + NmApp::DllFileName("Quorvel"));
  // Results 0 and -1 show no box. Any other result is shown to the user, and start-up continues.
  if (res != 0 && res != -1) NmDll::NmAudioDll::ShowAudioErrorBox(res, QString());
}

// Only records where the conversion and subtitle libraries are: the audio one under the library
// folder, and the two subtitle loaders under the data folder.
void SetCreationLibraryPaths() {
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(NmApp::LibFolder() + NmApp::DllFileName("Zendrof"));
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(NmApp::DataFolder() +
                                                              NmApp::DllFileName("Bexlin"));
  NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(NmApp::DataFolder() + NmApp::DllFileName("Tamrix"));
}

void SetStyle() {
  const QString style = QStringLiteral("windowsxp");
  // Applied only when this Qt build offers the style; otherwise Qt's default style stays.
  if (QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) QApplication::setStyle(style);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Parsed after QApplication is built, because QCoreApplication::arguments needs the application
  // object.
  const UIMain::SCmdLine cmdLine = UIMain::ParseCmdLine(QCoreApplication::arguments());
  // Command-line problems are printed, and start-up goes on.
  for (const QString& error : cmdLine.errors) fprintf(stderr, "VantreloPro: %s\n", qPrintable(error));
  // Help ends the program before any folder, log file or window is made.
  if (cmdLine.help) {
    fputs(qPrintable(cmdLine.helpText), stdout);
    return 0;
  }
  // Made right after the application object, and it lives until main returns.
  UIMain::CQuitOnSignal quitOnSignal;

  // Working folders. The log is opened before the folders are made so that a
  // folder that cannot be made is recorded. An installed copy writes below the
  // user's data folder, which the log needs in place on the first start; in a
  // build folder the writable folder is the application folder.
  NmApp::SetAppFoldersForProgram(QCoreApplication::applicationDirPath());
  const QString appFolder = NmApp::AppFolder();
  const QString writableFolder = NmApp::WritableFolder();
  if (writableFolder != appFolder) QDir().mkpath(writableFolder);
  OpenDebugLog(writableFolder + "appdbg.log");
  NmApp::CheckCreateDir(writableFolder);
  NmApp::CheckCreateDir(writableFolder + "output/");
  NmApp::CheckCreateDir(writableFolder + "materials");
  NmApp::CheckCreateDir(writableFolder + "tmp/");
  // From here on, relative paths resolve in the writable folder. The material path from the
  // command line was already made absolute against the folder the program was started in.
  QDir::setCurrent(writableFolder);

  // The language is chosen before any window exists; the main window reads the
  // same settings file again when it opens the user.
  const QString usrLang = UIMain::ReadUsrUiLanguage(NmApp::UsrFolder());
  const UIMain::EUiLang lang = UIMain::ChooseUiLang(QLocale::system().language(), usrLang, cmdLine.lang);
  // Declared before the main window and destroyed after it, so the translators stay installed
  // while any window shows text.
  UIMain::CUiTranslators translators;
  translators.Install(appFolder, lang);
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Main, 1, kMainFunc, "Interface language:%s\n",
                          lang == UIMain::kUiLang_Chinese ? "zh" : "en");

  // Built before the main window, because its buttons take their tool tips from this table.
  NmApp::CHotkeyTable::Build();

  UIMain::CMsgBoxErrorSink errorBoxes;
  // Error boxes go to this sink from here on, until it is cleared near the end of main.
  NmApp::SetErrorBoxSink(&errorBoxes);

  LoadSoundLibrary();
  SetCreationLibraryPaths();
  NmApp::InitLevelColors(NmApp::kLevelCount);
  SetStyle();

  // Created without a parent, so main deletes it itself after the event loop.
  auto* mainWindow = new UIMain::TFormMain(nullptr, cmdLine.mtrlPath);
  mainWindow->showMaximized();
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
  // If a signal came during start-up, the event loop is skipped and the program ends with 0.
  const int result = UIMain::CQuitOnSignal::QuitRequested() ? 0 : app.exec();

  // The window and its modes are deleted first, while the libraries, the error sink and the log
  // are still in place.
  delete mainWindow;
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
  NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
  NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
  NmApp::SetErrorBoxSink(nullptr);
  // Closed last, so that every shut-down step above can still write to the log.
  NmDbg::DbgLog().CloseLogFile();
  return result;
}
