// Entry point of the subtitle-bitmap and DVD library: the export "GetIntf" and its table.

#include <new>

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/tamrix/CDVDSubRipper.h"
#include "medialibs/tamrix/CVobSubLoader.h"
#include "medialibs/tamrix/TxLog.h"

namespace NmTamrix {
namespace {

using namespace NmDll::NmVobSubDll;

void SetLogCallback(NmObject::IDllDbgLogCallback* sink) { SetLogSink(sink); }

// The library keeps no global state besides the log sink.
int Init() { return 0; }
void Uninit() {}

IVobSubLoader* CreateVobSubLoader() { return new (std::nothrow) CVobSubLoader(); }
IDVDSubRipper* CreateDvdRipper() { return new (std::nothrow) CDVDSubRipper(); }

const SVobSubDllIntf kTable = {&SetLogCallback, &Init, &Uninit, &CreateVobSubLoader, &CreateDvdRipper};

}  // namespace
}  // namespace NmTamrix

extern "C" __attribute__((visibility("default"))) const NmDll::NmVobSubDll::SVobSubDllIntf* GetIntf() {
  return &NmTamrix::kTable;
}
