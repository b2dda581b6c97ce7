#pragma once
// The subtitle-bitmap and DVD library (Tamrix): loads VobSub .idx/.sub pairs and
// rips DVD titles. Static state; start-up sets the path (data folder), the library
// is loaded at the first object request and unloaded at exit (see TCreationDll for
// the rules). Threads: event thread only. Objects end with their own destroy
// operation.

#include <QString>

#include "medialibs/include/CreationDllIntf.h"

namespace NmDll {
namespace NmVobSubDll {

class CVobSubLoaderDllWrapper {
 public:
  static void SetDllPath(const QString& path);
  static QString DllPath();
  // Loads now; Init's result, or -1 when the file or its table is missing.
  static int LoadDll();
  static void UnloadDll();
  static bool IsLoaded();
  // The entry table, loaded on first use; null while missing.
  static const SVobSubDllIntf* Intf();

  // Null while the table is missing.
  static IVobSubLoader* CreateVobSubLoader();
  static IDVDSubRipper* CreateDvdRipper();
};

}  // namespace NmVobSubDll
}  // namespace NmDll
