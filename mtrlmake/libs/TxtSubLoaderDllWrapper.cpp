#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"

#include "mtrlmake/libs/CreationDll.h"

namespace NmDll {
namespace NmTxtSubsLoader {

namespace {

TCreationDll<STxtSubDllIntf>& Dll() {
  static TCreationDll<STxtSubDllIntf> dll("GetIntf", NmDbg::kCat_TxtSubDll,
                                          "NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::LoadDll");
  return dll;
}

}  // namespace

void CTxtSubLoaderDllWrapper::SetDllPath(const QString& path) { Dll().SetPath(path); }
QString CTxtSubLoaderDllWrapper::DllPath() { return Dll().Path(); }
int CTxtSubLoaderDllWrapper::LoadDll() { return Dll().LoadDll(); }
void CTxtSubLoaderDllWrapper::UnloadDll() { Dll().UnloadDll(); }
bool CTxtSubLoaderDllWrapper::IsLoaded() { return Dll().IsLoaded(); }
const STxtSubDllIntf* CTxtSubLoaderDllWrapper::Intf() { return Dll().Intf(); }

ITxtSubLoader* CTxtSubLoaderDllWrapper::CreateLoader() {
  const STxtSubDllIntf* intf = Intf();
  return intf ? intf->CreateLoader() : nullptr;
}

void CTxtSubLoaderDllWrapper::DestroyLoader(ITxtSubLoader* loader) {
  if (!loader) return;
  const STxtSubDllIntf* intf = Intf();
  if (intf) intf->DestroyLoader(loader);
}

}  // namespace NmTxtSubsLoader
}  // namespace NmDll
