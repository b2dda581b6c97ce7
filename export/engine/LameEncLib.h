#pragma once
// The MP3 encoder library lame_enc, loaded at run time.
//
// LameEnc() loads LibFolder() + "lame_enc" once for the whole process, under a
// global lock, and keeps it loaded; a failed load is tried again on the next
// call. CLameEncLib::Load loads one private copy from any path (tests).
// Threads: LameEnc() from any thread; the functions of a loaded library from any
// thread (see LameEncIntf.h for its stream rules).

#include <QLibrary>
#include <QString>

#include "medialibs/include/LameEncIntf.h"

namespace NmSoundExportMp3 {

struct SLameEncFns {
  NmDll::NmLameEnc::PfnBeInitStream beInitStream = nullptr;
  NmDll::NmLameEnc::PfnBeEncodeChunk beEncodeChunk = nullptr;
  NmDll::NmLameEnc::PfnBeDeinitStream beDeinitStream = nullptr;
  NmDll::NmLameEnc::PfnBeCloseStream beCloseStream = nullptr;
  NmDll::NmLameEnc::PfnBeVersion beVersion = nullptr;
  NmDll::NmLameEnc::PfnBeWriteVBRHeader beWriteVBRHeader = nullptr;
  NmDll::NmLameEnc::PfnBeWriteInfoTag beWriteInfoTag = nullptr;
};

class CLameEncLib {
 public:
  // 0, or -1 with *error set (translated, context CLameEncLib): "Error loading
  // lame_enc.DLL" when the file does not load, "Unable to get LAME interfaces"
  // (and the file unloaded) when one of the first six exports is missing.
  int Load(const QString& path, QString* error);
  bool IsLoaded() const { return mLib.isLoaded(); }
  const SLameEncFns& Fns() const { return mFns; }

 private:
  QLibrary mLib;
  SLameEncFns mFns;
};

// The process-wide library, loaded on the first call; null with *error set
// when it cannot be loaded.
const SLameEncFns* LameEnc(QString* error);
// The configuration the export encodes with: 16-bit stereo PCM at rate, joint
// stereo, 128 kbit/s constant bit rate, no bit reservoir.
NmDll::NmLameEnc::SLameConfig ExportLameConfig(int rate);

}  // namespace NmSoundExportMp3
