// Small run-time libraries built only for the tests of the library wrappers. One
// source, built once per entry table (TESTLIB_AUDIO, TESTLIB_FFMPEG,
// TESTLIB_TXTSUB, TESTLIB_VOBSUB, or none for a library without an entry point).
// The factories hand out addresses inside the state record: the wrappers pass
// them through without touching them.

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/testlibs/TestLibState.h"

#define TESTLIB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

STestLibState sState;

template <class T, int N>
T* Object() {
  return reinterpret_cast<T*>(&sState.objects[N]);
}

[[maybe_unused]] void SetLogCallback(NmObject::IDllDbgLogCallback* sink) {
  ++sState.setLogCalls;
  sState.logSink = sink;
}

[[maybe_unused]] int Init() {
  ++sState.initCalls;
  return sState.initResult;
}

[[maybe_unused]] void Uninit() { ++sState.uninitCalls; }

}  // namespace

TESTLIB_EXPORT STestLibState* TestLibGetState() { return &sState; }

#if defined(TESTLIB_AUDIO)
namespace {
using namespace NmDll::NmAudioDll;
int GetVersion() { return TESTLIB_AUDIO; }
const SAudioDllIntf kIntf = {
    GetVersion,
    SetLogCallback,
    Init,
    Uninit,
    [] { return Object<IAudioFilePlayer, 0>(); },
    [] { return Object<IAudioProvider, 1>(); },
    nullptr,
    nullptr,
    nullptr,
};
}  // namespace
TESTLIB_EXPORT const SAudioDllIntf* AudioGetIntf() { return &kIntf; }

#elif defined(TESTLIB_FFMPEG)
namespace {
using namespace NmDll::NmFFmpeg;
const SFfmpegDllIntf kIntf = {SetLogCallback, Init, Uninit, [] { return Object<IFFmpegConverter, 0>(); },
                              [] { return Object<IFFmpegAudioProvider, 1>(); }};
}  // namespace
TESTLIB_EXPORT const SFfmpegDllIntf* GetConverterIntf() { return &kIntf; }

#elif defined(TESTLIB_TXTSUB)
namespace {
using namespace NmDll::NmTxtSubsLoader;
const STxtSubDllIntf kIntf = {SetLogCallback, Init, Uninit, [] { return Object<ITxtSubLoader, 0>(); },
                              [](ITxtSubLoader* loader) {
                                if (loader == Object<ITxtSubLoader, 0>()) sState.objects[1] = 1;
                              }};
}  // namespace
TESTLIB_EXPORT const STxtSubDllIntf* GetIntf() { return &kIntf; }

#elif defined(TESTLIB_VOBSUB)
namespace {
using namespace NmDll::NmVobSubDll;
const SVobSubDllIntf kIntf = {SetLogCallback, Init, Uninit, [] { return Object<IVobSubLoader, 0>(); },
                              [] { return Object<IDVDSubRipper, 1>(); }};
}  // namespace
TESTLIB_EXPORT const SVobSubDllIntf* GetIntf() { return &kIntf; }
#endif
