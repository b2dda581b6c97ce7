#pragma once
// The program's working folders. Start-up sets them once from the program's own
// location; they never change afterwards. Each ends with the native separator.
// Reads are thread-safe after start-up.

#include <QString>

namespace NmApp {

// Sets the application folder (library, data and user folders become the same).
void SetAppFolders(const QString& appFolder);

QString AppFolder();
QString LibFolder();   // run-time libraries loaded from the library folder
QString DataFolder();  // images, "materials", "tmp/", "output/", subtitle libraries
QString UsrFolder();   // user records and settings files

// Creates the folder with all missing parents when it does not exist; logs
// "mkpath(aDir(%s) error.\n" when that fails. Normalises separators and the
// trailing separator first. Returns true when the folder exists afterwards.
bool CheckCreateDir(const QString& dir);

}  // namespace NmApp
