#pragma once
// Entry tables of the three material-creation libraries. Every table starts with
// the same three entries; entries 3 and 4 are the library's factories. The object
// interfaces are declared in each library's own header.

#include "medialibs/include/DllDbgLogIntf.h"

namespace NmDll {

namespace NmFFmpeg {
class IFFmpegConverter;
class IFFmpegAudioProvider;

// Zendrof, export "GetConverterIntf".
struct SFfmpegDllIntf {
  void (*SetLogCallback)(NmObject::IDllDbgLogCallback* sink);  // 0
  int (*Init)();                                               // 1
  void (*Uninit)();                                            // 2
  IFFmpegConverter* (*CreateConverter)();                      // 3
  IFFmpegAudioProvider* (*CreateAudioProvider)();              // 4
};
using PfnGetConverterIntf = const SFfmpegDllIntf* (*)();
}  // namespace NmFFmpeg

namespace NmTxtSubsLoader {
class ITxtSubLoader;

// Bexlin, export "GetIntf".
struct STxtSubDllIntf {
  void (*SetLogCallback)(NmObject::IDllDbgLogCallback* sink);  // 0
  int (*Init)();                                               // 1
  void (*Uninit)();                                            // 2
  ITxtSubLoader* (*CreateLoader)();                            // 3
  void (*DestroyLoader)(ITxtSubLoader* loader);                // 4
};
using PfnGetIntf = const STxtSubDllIntf* (*)();
}  // namespace NmTxtSubsLoader

namespace NmVobSubDll {
class IVobSubLoader;
class IDVDSubRipper;

// Tamrix, export "GetIntf".
struct SVobSubDllIntf {
  void (*SetLogCallback)(NmObject::IDllDbgLogCallback* sink);  // 0
  int (*Init)();                                               // 1
  void (*Uninit)();                                            // 2
  IVobSubLoader* (*CreateVobSubLoader)();                      // 3
  IDVDSubRipper* (*CreateDvdRipper)();                         // 4
};
using PfnGetIntf = const SVobSubDllIntf* (*)();
}  // namespace NmVobSubDll

}  // namespace NmDll
