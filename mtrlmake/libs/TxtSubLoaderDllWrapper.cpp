/*
 * Makes and ends text-subtitle loaders through the library's entry table, which Intf() loads on
 * first use.
 */
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"

namespace NmDll {
namespace NmTxtSubsLoader {

ITxtSubLoader* CTxtSubLoaderDllWrapper::CreateLoader() {
  const STxtSubDllIntf* intf = Intf();
  return intf ? intf->CreateLoader() : nullptr;
}

void CTxtSubLoaderDllWrapper::DestroyLoader(ITxtSubLoader* loader) {
  // A null loader returns before Intf() is called, so it never starts loading the library.
  if (!loader) return;
  const STxtSubDllIntf* intf = Intf();
  if (intf) intf->DestroyLoader(loader);
}

}  // namespace NmTxtSubsLoader
}  // namespace NmDll
