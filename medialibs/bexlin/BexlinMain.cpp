// Entry point of the text-subtitle library: the export "GetIntf" and its table.

#include "medialibs/bexlin/BxLog.h"
#include "medialibs/bexlin/CTxtSubLoader.h"
#include "medialibs/include/CreationDllIntf.h"

#include <new>

namespace NmBexlin {
namespace {

using namespace NmDll::NmTxtSubsLoader;

void SetLogCallback(NmObject::IDllDbgLogCallback* sink) { SetLogSink(sink); }

// The library keeps no global state besides the log sink.
int Init() { return 0; }
void Uninit() {}

ITxtSubLoader* CreateLoader() { return new (std::nothrow) CTxtSubLoader(); }
void DestroyLoader(ITxtSubLoader* loader) { delete static_cast<CTxtSubLoader*>(loader); }

const STxtSubDllIntf kTable = {&SetLogCallback, &Init, &Uninit, &CreateLoader, &DestroyLoader};

}  // namespace
}  // namespace NmBexlin

extern "C" __attribute__((visibility("default"))) const NmDll::NmTxtSubsLoader::STxtSubDllIntf* GetIntf() {
  return &NmBexlin::kTable;
}
