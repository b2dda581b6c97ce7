#pragma once
// The audio-conversion library (Zendrof): converts a media file's audio into the
// material's Ogg file and decodes audio for the creation wizards' preview.
// Start-up sets the path (library folder); see TCreationDll for when it loads.
// Threads: event thread only. Objects end with their own destroy operation.

#include "medialibs/include/CreationDllIntf.h"
#include "mtrlmake/libs/CreationDll.h"

namespace NmDll {
namespace NmFFmpeg {

struct SFfmpegAudioWrapperTraits {
  using TIntf = SFfmpegDllIntf;
  static constexpr const char* kExport = "GetConverterIntf";
  static constexpr int kLogCat = NmDbg::kCat_FfmpegDll;
  static constexpr const char* kLoadFunc = "NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll";
};

class CFfmpegAudioWrapper : public TCreationDllWrapper<SFfmpegAudioWrapperTraits> {
 public:
  // Null while the table is missing.
  static IFFmpegConverter* CreateConverter();
  static IFFmpegAudioProvider* CreateAudioProvider();
};

}  // namespace NmFFmpeg
}  // namespace NmDll
