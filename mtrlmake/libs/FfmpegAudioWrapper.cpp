#include "mtrlmake/libs/FfmpegAudioWrapper.h"

#include "mtrlmake/libs/CreationDll.h"

namespace NmDll {
namespace NmFFmpeg {

namespace {

TCreationDll<SFfmpegDllIntf>& Dll() {
  static TCreationDll<SFfmpegDllIntf> dll("GetConverterIntf", NmDbg::kCat_FfmpegDll,
                                          "NmDll::NmFFmpeg::CFfmpegAudioWrapper::LoadDll");
  return dll;
}

}  // namespace

void CFfmpegAudioWrapper::SetDllPath(const QString& path) { Dll().SetPath(path); }
QString CFfmpegAudioWrapper::DllPath() { return Dll().Path(); }
int CFfmpegAudioWrapper::LoadDll() { return Dll().LoadDll(); }
void CFfmpegAudioWrapper::UnloadDll() { Dll().UnloadDll(); }
bool CFfmpegAudioWrapper::IsLoaded() { return Dll().IsLoaded(); }
const SFfmpegDllIntf* CFfmpegAudioWrapper::Intf() { return Dll().Intf(); }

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
