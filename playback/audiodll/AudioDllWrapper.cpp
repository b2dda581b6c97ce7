/*
 * Keeps the loaded sound library, its entry table and the log sink given to it in file-level
 * statics, so every caller sees one library. Initialize fills them only after the export and
 * version checks pass, and unloads when any check fails. Uninitialize empties them in the reverse
 * order.
 */
#include "playback/audiodll/AudioDllWrapper.h"

#include "foundation/base/DllModule.h"
#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/CDllDbgLogCallback.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmDll {
namespace NmAudioDll {

namespace {

constexpr char kInitFunc[] = "NmDll::NmAudioDll::CAudioDllWrapper::Initialize";

// Built on first use, so the module exists before the first Load and lives for the rest of the
// run.
NmApp::CDllModule& Module() {
  static NmApp::CDllModule module(kInitFunc);
  return module;
}

const SAudioDllIntf* sIntf = nullptr;
NmObject::IDllDbgLogCallback* sLogSink = nullptr;

}  // namespace

int CAudioDllWrapper::Initialize(const QString& path) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_File, 0, kInitFunc, "++\n");
  if (sIntf) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 1, kInitFunc,
                            "sound library already loaded!\n");
    return -1;
  }
  if (Module().Load(path) != 0) return -1;

  auto getIntf = reinterpret_cast<PfnAudioGetIntf>(Module().Resolve("AudioGetIntf"));
  const SAudioDllIntf* intf = getIntf ? getIntf() : nullptr;
  if (!intf) {
    // A missing export has been reported by Resolve; an export that gives no table is reported here.
    if (getIntf) NmApp::ShowDllLoadErrorBox(NmApp::kErr_DllIntf, "AudioGetIntf", 0, QString(), kInitFunc);
    Module().Unload();
    return -1;
  }
  if (!intf->GetVersion || intf->GetVersion() != kAudioDllVersion) {
    NmApp::ShowDllLoadErrorBox(NmApp::kErr_DllVersion, path, 0, QString(), kInitFunc);
    Module().Unload();
    return -1;
  }

  // The table is kept before Init runs, so an Init that fails still leaves the library loaded, and
  // its code is returned to the caller.
  sIntf = intf;
  sLogSink = new NmObject::CDllDbgLogCallback(NmDbg::kCat_AudioDll);
  sIntf->SetLogCallback(sLogSink);
  const int res = sIntf->Init();
  if (res != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 1, kInitFunc,
                            "Init of sound library failed: 0x%X\n", static_cast<unsigned>(res));
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_File, 0, kInitFunc, "--\n");
  return res;
}

void CAudioDllWrapper::Uninitialize() {
  if (sIntf) {
    // Uninit runs before the sink is released and the module unloaded, so the library can still
    // log and its code is still mapped while it shuts down.
    sIntf->Uninit();
    sIntf = nullptr;
  }
  if (sLogSink) {
    sLogSink->Release();
    sLogSink = nullptr;
  }
  Module().Unload();
}

bool CAudioDllWrapper::IsLoaded() { return sIntf != nullptr; }

const SAudioDllIntf* CAudioDllWrapper::Intf() { return sIntf; }

}  // namespace NmAudioDll
}  // namespace NmDll
