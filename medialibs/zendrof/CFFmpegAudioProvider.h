#pragma once
// IFFmpegAudioProvider: one audio stream of a media file decoded to interleaved
// 16-bit PCM on the film's timeline (contract in FfmpegConverterIntf.h). Every
// call holds the object's lock.

#include <memory>
#include <mutex>

#include "medialibs/include/FfmpegConverterIntf.h"

namespace NmZendrof {

class CAudioSource;

class CFFmpegAudioProvider final : public NmDll::NmFFmpeg::IFFmpegAudioProvider {
 public:
  CFFmpegAudioProvider();

  void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* callback) override;
  int OpenFile(const char* path) override;
  void CloseFile() override;
  int GetAudioStreamCount() override;
  int GetDecodableTrackCount() override;
  int SelectStream(int index) override;
  double GetDuration() override;
  int SetOutputFormat(int rate, int channels) override;
  int GetOutputFormat(int* rate, int* channels, int* bits) override;
  int Seek(double seconds) override;
  int Reserved10() override { return 0; }
  int Read(char* buffer, int size) override;
  void Destroy() override;

 private:
  ~CFFmpegAudioProvider();

  std::mutex m_Lock;
  NmDll::NmFFmpeg::IFFmpegCallback* m_Callback = nullptr;
  std::unique_ptr<CAudioSource> m_Source;
  int m_Rate = 0;
  int m_Channels = 0;
};

}  // namespace NmZendrof
