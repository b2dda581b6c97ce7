#pragma once
// Writes planar float PCM into an Ogg Vorbis file through FFmpeg's "libvorbis"
// encoder. Results are 0 or an EFFmpegError code. One thread at a time.

#include <cstdint>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;

namespace NmDll {
namespace NmFFmpeg {
class IFFmpegCallback;
}
}  // namespace NmDll

namespace NmZendrof {

class COggWriter {
 public:
  explicit COggWriter(NmDll::NmFFmpeg::IFFmpegCallback* callback) : m_Callback(callback) {}
  ~COggWriter();
  COggWriter(const COggWriter&) = delete;
  COggWriter& operator=(const COggWriter&) = delete;

  // quality: -0.1 to 1.0, as the encoder's -1 to 10 divided by 10.
  int Open(const char* path, int rate, int channels, double quality);
  // Samples per frame: fill Planes() with at most this many, then Write.
  int FrameSize() const;
  uint8_t* const* Planes();
  int Write(int samples);
  // Flushes the encoder and closes the file; only the last sample counts set are in it.
  int Finish();

 private:
  int Drain();

  NmDll::NmFFmpeg::IFFmpegCallback* m_Callback;
  AVFormatContext* m_Out = nullptr;
  AVCodecContext* m_Enc = nullptr;
  AVStream* m_Stream = nullptr;
  AVFrame* m_Frame = nullptr;
  AVPacket* m_Packet = nullptr;
  int64_t m_Pts = 0;
  bool m_HeaderWritten = false;
};

}  // namespace NmZendrof
