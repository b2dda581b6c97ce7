/*
 * Forwards both factory calls to the interface table the base wrapper fetches through Intf(), and
 * returns null from either when Intf() yields no table.
 */
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

namespace NmDll {
namespace NmVobSubDll {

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
