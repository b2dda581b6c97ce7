#pragma once
// The text-subtitle library (Bexlin): loads .srt, .ssa and .ass files.
// Static state; start-up sets the path (data folder), the library is loaded at
// the first object request and unloaded at exit (see TCreationDll for the rules).
// Threads: event thread only. A loader is ended with DestroyLoader.

#include <QString>

#include "medialibs/include/CreationDllIntf.h"

namespace NmDll {
namespace NmTxtSubsLoader {

class CTxtSubLoaderDllWrapper {
 public:
  static void SetDllPath(const QString& path);
  static QString DllPath();
  // Loads now; Init's result, or -1 when the file or its table is missing.
  static int LoadDll();
  static void UnloadDll();
  static bool IsLoaded();
  // The entry table, loaded on first use; null while missing.
  static const STxtSubDllIntf* Intf();

  // Null while the table is missing.
  static ITxtSubLoader* CreateLoader();
  static void DestroyLoader(ITxtSubLoader* loader);
};

}  // namespace NmTxtSubsLoader
}  // namespace NmDll
