// Entry point of the sound library: the export "AudioGetIntf" and its table.

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/quorvel/CAudioFilePlayer.h"
#include "medialibs/quorvel/CAudioIn.h"
#include "medialibs/quorvel/CAudioOut.h"
#include "medialibs/quorvel/CAudioProvider.h"
#include "medialibs/quorvel/QvLog.h"
#include "medialibs/quorvel/QvSdlAudio.h"

namespace NmQuorvel {
namespace {

using namespace NmDll::NmAudioDll;

int GetVersion() { return kAudioDllVersion; }

void SetLogCallback(NmObject::IDllDbgLogCallback* sink) { SetLogSink(sink); }

int Init() {
  if (SdlAudioInit() != 0) return kAudioErrNoDevice;
  return 0;
}

void Uninit() {
  SdlAudioQuit();
  SetLogSink(nullptr);
}

// Each object starts with one reference, which the caller drops with Release(1).
IAudioFilePlayer* CreateFilePlayer() { return new CAudioFilePlayer(); }
IAudioProvider* CreateAudioProvider() { return new CAudioProvider(); }
IAudioOut* CreateAudioOut() { return new CAudioOut(); }
IAudioIn* CreateAudioIn() { return new CAudioIn(); }

// The initialisers are positional, so their order must match the fields of SAudioDllIntf; the slot
// between CreateAudioOut and CreateAudioIn is left null.
const SAudioDllIntf kTable = {&GetVersion,     &SetLogCallback,   &Init,
                              &Uninit,         &CreateFilePlayer, &CreateAudioProvider,
                              &CreateAudioOut, nullptr,           &CreateAudioIn};

}  // namespace
}  // namespace NmQuorvel

// C linkage and default visibility let the loader find this function by name; it answers a static
// table that lives as long as the library.
extern "C" __attribute__((visibility("default"))) const NmDll::NmAudioDll::SAudioDllIntf* AudioGetIntf() {
  return &NmQuorvel::kTable;
}
