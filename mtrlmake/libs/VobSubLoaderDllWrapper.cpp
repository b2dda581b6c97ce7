#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

#include "mtrlmake/libs/CreationDll.h"

namespace NmDll {
namespace NmVobSubDll {

namespace {

TCreationDll<SVobSubDllIntf>& Dll() {
  static TCreationDll<SVobSubDllIntf> dll("GetIntf", NmDbg::kCat_VobSubDll,
                                          "NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::LoadDll");
  return dll;
}

}  // namespace

void CVobSubLoaderDllWrapper::SetDllPath(const QString& path) { Dll().SetPath(path); }
QString CVobSubLoaderDllWrapper::DllPath() { return Dll().Path(); }
int CVobSubLoaderDllWrapper::LoadDll() { return Dll().LoadDll(); }
void CVobSubLoaderDllWrapper::UnloadDll() { Dll().UnloadDll(); }
bool CVobSubLoaderDllWrapper::IsLoaded() { return Dll().IsLoaded(); }
const SVobSubDllIntf* CVobSubLoaderDllWrapper::Intf() { return Dll().Intf(); }

IVobSubLoader* CVobSubLoaderDllWrapper::CreateVobSubLoader() {
  const SVobSubDllIntf* intf = Intf();
  return intf ? intf->CreateVobSubLoader() : nullptr;
}

IDVDSubRipper* CVobSubLoaderDllWrapper::CreateDvdRipper() {
  const SVobSubDllIntf* intf = Intf();
  return intf ? intf->CreateDvdRipper() : nullptr;
}

}  // namespace NmVobSubDll
}  // namespace NmDll
