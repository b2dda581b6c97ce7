#pragma once
// IFFmpegConverter: the selected audio stream of a media file into an Ogg Vorbis
// file, converted on a thread of its own (contract in FfmpegConverterIntf.h).

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "medialibs/include/FfmpegConverterIntf.h"

namespace NmZendrof {

class CAudioSource;
class COggWriter;

class CFFmpegConverter final : public NmDll::NmFFmpeg::IFFmpegConverter {
 public:
  CFFmpegConverter();

  void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* callback) override;
  int Reserved1() override { return 0; }
  int Reserved2() override { return 0; }
  void SetSampleRate(int rate) override;
  void SetChannels(int channels) override;
  int Reserved5() override { return 0; }
  void SetQuality(double quality) override;
  void Reset() override;
  int SetInputFile(const char* path) override;
  int SetOutputFile(const char* path) override;
  int SelectAudioStream(int index) override;
  int Start() override;
  void Stop() override;
  int Reserved13() override { return 0; }
  double GetProgress() override;
  bool IsFinished() override;
  void Destroy() override;

 private:
  ~CFFmpegConverter();
  bool Running() const { return m_Thread.joinable() && !m_Finished; }
  void Join();
  void Run();

  NmDll::NmFFmpeg::IFFmpegCallback* m_Callback = nullptr;
  int m_Rate = 0;
  int m_Channels = 0;
  double m_Quality = 0.3;
  std::unique_ptr<CAudioSource> m_Source;
  std::unique_ptr<COggWriter> m_Writer;
  std::string m_InPath;
  std::string m_OutPath;
  bool m_SourceUsed = false;  // read from, so a new start rewinds it
  std::thread m_Thread;
  std::atomic<bool> m_Stop{false};
  std::atomic<bool> m_Finished{false};
  std::atomic<double> m_Progress{0.0};
};

}  // namespace NmZendrof
