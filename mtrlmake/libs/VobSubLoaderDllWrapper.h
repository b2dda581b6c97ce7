#pragma once
// The subtitle-bitmap and DVD library (Tamrix): loads VobSub .idx/.sub pairs and
// rips DVD titles. Start-up sets the path (data folder); see TCreationDll for
// when it loads. Threads: event thread only. Objects end with their own destroy
// operation.

#include "medialibs/include/CreationDllIntf.h"
#include "mtrlmake/libs/CreationDll.h"

namespace NmDll {
namespace NmVobSubDll {

struct SVobSubLoaderDllWrapperTraits {
  using TIntf = SVobSubDllIntf;
  static constexpr const char* kExport = "GetIntf";
  static constexpr int kLogCat = NmDbg::kCat_VobSubDll;
  static constexpr const char* kLoadFunc = "NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::LoadDll";
};

class CVobSubLoaderDllWrapper : public TCreationDllWrapper<SVobSubLoaderDllWrapperTraits> {
 public:
  // Null while the table is missing.
  static IVobSubLoader* CreateVobSubLoader();
  static IDVDSubRipper* CreateDvdRipper();
};

}  // namespace NmVobSubDll
}  // namespace NmDll
