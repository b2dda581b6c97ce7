#pragma once
// A library loaded at run time (QLibrary, dlopen). A failure to load the file or
// to find an export is logged and shown with the library-loading box
// (ShowDllLoadErrorBox) under the owner's function name.
// Threads: event thread only (the boxes are shown there). Not copyable.

#include <QLibrary>
#include <QString>

namespace NmApp {

// The file name of a run-time library: baseName and the platform's suffix
// ("Quorvel" gives "Quorvel.so" here).
QString DllFileName(const char* baseName);

class CDllModule {
 public:
  // func: the qualified name the log lines are written under.
  explicit CDllModule(const char* func);
  ~CDllModule();
  CDllModule(const CDllModule&) = delete;
  CDllModule& operator=(const CDllModule&) = delete;

  // Loads the file; 0, or -1 after the box with code 0x10100001 (name = path),
  // the system error number and the loader's text. A loaded module is unloaded first.
  int Load(const QString& path);
  // The export's address, or null after the box with code 0x10100003 (name = the export).
  QFunctionPointer Resolve(const char* exportName);
  // Unloads the file when loaded.
  void Unload();
  bool IsLoaded() const;
  QString Path() const;

 private:
  QLibrary mLib;
  const char* mFunc;
};

}  // namespace NmApp
