#pragma once
// The program's working folders. Start-up sets them once from the program's own
// location; they never change afterwards. Each ends with the native separator.
// Reads are thread-safe after start-up.
//
// Run from a build folder (or any self-contained copy), every folder is the
// application folder. An installed copy keeps the library folder and the data
// folder's read-only parts (images, subtitle libraries) beside the program, and
// writes everything else (the data folder's "materials", "tmp/" and "output/",
// the user folder, the debug log) below the user's data folder.

#include <QString>

namespace NmApp {

// The file that the install rules lay beside an installed program (and that a
// build folder never holds).
inline constexpr char kInstalledMarker[] = "vantrelopro.installed";

// Sets the application folder (library, data, user and writable folders become the same).
void SetAppFolders(const QString& appFolder);
// Sets the folders of an installed copy: the library folder and the data folder's
// read-only parts stay appFolder; the writable and user folders become writableFolder.
void SetAppFolders(const QString& appFolder, const QString& writableFolder);
// Start-up of the program and its tools: the one or the other form above,
// depending on IsInstalledCopy(programFolder).
void SetAppFoldersForProgram(const QString& programFolder);

// True when programFolder holds kInstalledMarker.
bool IsInstalledCopy(const QString& programFolder);
// "$XDG_DATA_HOME/VantreloPro/" ("~/.local/share/VantreloPro/" when the variable
// is unset, empty or not an absolute path).
QString UserDataFolder();

QString AppFolder();       // translations, help, VantreloPro.ini
QString LibFolder();       // run-time libraries loaded from the library folder
QString DataFolder();      // the data folder's read-only parts: images, subtitle libraries
QString WritableFolder();  // the data folder's "materials", "tmp/", "output/"; the debug log
QString UsrFolder();       // user records and settings files

// Creates the folder with all missing parents when it does not exist; logs
// "mkpath(aDir(%s) error.\n" when that fails. Normalises separators and the
// trailing separator first. Returns true when the folder exists afterwards.
bool CheckCreateDir(const QString& dir);

}  // namespace NmApp
