/*
 * Loads lame_enc once per process, resolves its entry points into a table of function pointers,
 * and builds the encoder settings used for exports. LameEnc guards the one static loader with a
 * mutex, so concurrent first calls load only once and later calls return the same table.
 */
#include "export/engine/LameEncLib.h"

#include <QCoreApplication>
#include <cstring>
#include <mutex>

#include "foundation/base/AppFolders.h"
#include "foundation/base/DllModule.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmSoundExportMp3 {

namespace {

constexpr char kFn[] = "NmSoundExportMp3::CLameEncLib::Load";
constexpr uint32_t kBitrate = 128;

// Stores the resolved address or null, so a missing symbol leaves that field null.
template <typename T>
bool ResolveTo(QLibrary& lib, const char* name, T* fn) {
  *fn = reinterpret_cast<T>(lib.resolve(name));
  return *fn != nullptr;
}

}  // namespace

int CLameEncLib::Load(const QString& path, QString* error) {
  mLib.setFileName(path);
  if (!mLib.load()) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, kFn, "Error loading lame_enc.DLL\n");
    *error = QCoreApplication::translate("CLameEncLib", "Error loading lame_enc.DLL");
    return -1;
  }
  SLameEncFns f;
  // The && chain stops at the first missing name; if any required one is missing, the library is
  // unloaded and the table is not stored.
  const bool all = ResolveTo(mLib, "beInitStream", &f.beInitStream) &&
                   ResolveTo(mLib, "beEncodeChunk", &f.beEncodeChunk) &&
                   ResolveTo(mLib, "beDeinitStream", &f.beDeinitStream) &&
                   ResolveTo(mLib, "beCloseStream", &f.beCloseStream) &&
                   ResolveTo(mLib, "beVersion", &f.beVersion) &&
                   ResolveTo(mLib, "beWriteVBRHeader", &f.beWriteVBRHeader);
  if (!all) {
    mLib.unload();
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, kFn, "Unable to get LAME interfaces\n");
    *error = QCoreApplication::translate("CLameEncLib", "Unable to get LAME interfaces");
    return -1;
  }
  // Optional: its result is ignored, so a missing symbol leaves the field null, which Finish
  // checks before choosing beWriteVBRHeader instead.
  ResolveTo(mLib, "beWriteInfoTag", &f.beWriteInfoTag);
  mFns = f;
  return 0;
}

const SLameEncFns* LameEnc(QString* error) {
  static std::mutex lock;
  static CLameEncLib lib;
  std::lock_guard<std::mutex> guard(lock);
  if (!lib.IsLoaded() && lib.Load(NmApp::LibFolder() + NmApp::DllFileName("lame_enc"), error) != 0)
    return nullptr;
  return &lib.Fns();
}

NmDll::NmLameEnc::SLameConfig ExportLameConfig(int rate) {
  using namespace NmDll::NmLameEnc;
  SLameConfig c;
  // Zeroed first so every field not set below is 0.
  std::memset(&c, 0, sizeof c);
  c.configId = kLameConfigId;
  c.version = kLameConfigVersion;
  c.size = kLameConfigSize;
  c.sampleRate = static_cast<uint32_t>(rate);
  c.reSampleRate = 0;
  c.mode = kModeJointStereo;
  c.bitrate = kBitrate;
  c.preset = kPresetCbr;
  // kBitrate is 128, above 32, so MPEG-1 is chosen.
  c.mpegVersion = kBitrate > 32 ? kMpegVersion1 : kMpegVersion2;
  c.privateBit = 1;
  c.crc = 0;
  c.copyright = 1;
  c.original = 1;
  c.noBitReservoir = 1;
  return c;
}

}  // namespace NmSoundExportMp3
