#pragma once
// Entry table of the sound library (Quorvel), returned by its export
// "AudioGetIntf". The object interfaces live in AudioObjectsIntf.h.

#include "medialibs/include/DllDbgLogIntf.h"

namespace NmDll {
namespace NmAudioDll {

class IAudioFilePlayer;
class IAudioProvider;
class IAudioOut;
class IAudioIn;

constexpr int kAudioDllVersion = 2;

struct SAudioDllIntf {
  int (*GetVersion)();                                         // 0
  void (*SetLogCallback)(NmObject::IDllDbgLogCallback* sink);  // 1
  int (*Init)();                                               // 2
  void (*Uninit)();                                            // 3
  IAudioFilePlayer* (*CreateFilePlayer)();                     // 4
  IAudioProvider* (*CreateAudioProvider)();                    // 5
  IAudioOut* (*CreateAudioOut)();                              // 6
  void* (*Reserved)();                                         // 7: kept null, never called
  IAudioIn* (*CreateAudioIn)();                                // 8
};

using PfnAudioGetIntf = const SAudioDllIntf* (*)();

}  // namespace NmAudioDll
}  // namespace NmDll
