#pragma once
// Loads Zendrof from the application folder once per test program, makes the
// fixture films once, and offers the helpers the tests share.

#include <QString>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "medialibs/include/CreationDllIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"

namespace NmZendrofTest {

// Keeps every call it gets.
class CRecordingCallback : public NmDll::NmFFmpeg::IFFmpegCallback {
 public:
  int Log(int level, const char* text) override;
  int Reserved1() override { return 0; }
  int Progress(double fraction) override;
  int Finished(int code) override;

  std::vector<double> Progresses();
  std::vector<int> FinishedCodes();
  std::string LogText();

 private:
  std::mutex m_Lock;
  std::vector<double> m_Progress;
  std::vector<int> m_Finished;
  std::string m_Log;
};

const NmDll::NmFFmpeg::SFfmpegDllIntf* Lib();

// The fixtures: "mkv", "mp4" (AAC), "avi" (MP3), "mpg" (MPEG-2 with its audio
// 0.7 s after the picture), "two" (speech, then a 1 kHz tone), "video" (no
// audio), "cut" (the mkv's first half), "head" (its first 300 bytes),
// "garbage", "long" (10 minutes of tone, no video), "speech" (the source WAV,
// 48 kHz stereo).
QString Fixture(const QString& name);
// Where the source speech starts on the fixture film's timeline, in seconds.
double LeadIn(const QString& name);
QString TempPath(const QString& name);
// A stream's start time as ffprobe tells it ("v:0", "a:1"), in seconds.
double StartTime(const QString& path, const QString& stream);

struct SPcm {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  int64_t Frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// An Ogg Vorbis file through libvorbisfile; rate 0 when it is not one.
SPcm ReadOgg(const QString& path);
// One audio stream decoded by the ffmpeg command at its own rate and channels.
SPcm FfmpegDecode(const QString& path, int audioIndex, int rate = 0, int channels = 0);
// Everything the provider gives for the stream from the current position.
SPcm ProviderRead(NmDll::NmFFmpeg::IFFmpegAudioProvider* p);

// Converts with the given settings; answers the finished code (or the first
// failing call's code) and the callback's records through cb.
int Convert(const QString& in, const QString& out, int rate, int channels, double quality,
            CRecordingCallback* cb = nullptr, int stream = 0);

// The offset in frames at which ref[refFrom, refFrom + len) best matches out
// (channel 0), searched within +-maxLag; out's frame = ref's frame + lag.
int BestLag(const SPcm& out, const SPcm& ref, int64_t refFrom, int len, int maxLag);

}  // namespace NmZendrofTest
