#pragma once
// The text-subtitle library (Bexlin): loads .srt, .ssa and .ass files.
// Start-up sets the path (data folder); see TCreationDll for when it loads.
// Threads: event thread only. A loader is ended with DestroyLoader.

#include "medialibs/include/CreationDllIntf.h"
#include "mtrlmake/libs/CreationDll.h"

namespace NmDll {
namespace NmTxtSubsLoader {

struct STxtSubLoaderDllWrapperTraits {
  using TIntf = STxtSubDllIntf;
  static constexpr const char* kExport = "GetIntf";
  static constexpr int kLogCat = NmDbg::kCat_TxtSubDll;
  static constexpr const char* kLoadFunc = "NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::LoadDll";
};

class CTxtSubLoaderDllWrapper : public TCreationDllWrapper<STxtSubLoaderDllWrapperTraits> {
 public:
  // Null while the table is missing.
  static ITxtSubLoader* CreateLoader();
  static void DestroyLoader(ITxtSubLoader* loader);
};

}  // namespace NmTxtSubsLoader
}  // namespace NmDll
