/*
 * Makes converter and provider objects through the library's entry table; Intf() loads the library
 * on first use, and null comes back while the table is missing.
 */
#include "mtrlmake/libs/FfmpegAudioWrapper.h"

namespace NmDll {
namespace NmFFmpeg {

IFFmpegConverter* CFfmpegAudioWrapper::CreateConverter() {
  const SFfmpegDllIntf* intf = Intf();
  return intf ? intf->CreateConverter() : nullptr;
}

IFFmpegAudioProvider* CFfmpegAudioWrapper::CreateAudioProvider() {
  const SFfmpegDllIntf* intf = Intf();
  return intf ? intf->CreateAudioProvider() : nullptr;
}

}  // namespace NmFFmpeg
}  // namespace NmDll
