#pragma once
// One media file's audio streams. The selected stream is decoded on the film's
// timeline (the rule is stated in FfmpegConverterIntf.h), resampled to the output
// format and handed out in samples counted from the film's origin. Not thread-safe:
// its owner serialises the calls. Results are 0 or an EFFmpegError code.

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "medialibs/common/FfmpegDecodeLoop.h"

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVFrame;
struct AVPacket;
struct AVAudioFifo;

namespace NmDll {
namespace NmFFmpeg {
class IFFmpegCallback;
}
}  // namespace NmDll

namespace NmZendrof {

// Process-wide limits for untrusted input: the largest single allocation FFmpeg may make.
void SetFfmpegLimits();

class CAudioSource {
 public:
  explicit CAudioSource(NmDll::NmFFmpeg::IFFmpegCallback* callback);
  ~CAudioSource();
  CAudioSource(const CAudioSource&) = delete;
  CAudioSource& operator=(const CAudioSource&) = delete;

  void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* callback) { m_Callback = callback; }
  // Opens and probes the file; at least one audio stream must be there.
  int Open(const char* path);
  int AudioStreamCount() const { return static_cast<int>(m_AudioStreams.size()); }
  int DecodableCount() const;
  // The first decodable audio stream, -1 when none.
  int FirstDecodable() const;
  // Opens the decoder of an audio stream (index among the audio streams) and
  // reads from the film's start.
  int SelectStream(int index);
  bool HasStream() const { return m_Dec != nullptr; }
  int StreamRate() const;
  int StreamChannels() const;  // capped at 2

  // The output format: 0 keeps the stream's own rate or channel count. The next
  // read continues from the same position.
  int SetOutput(int rate, int channels, AVSampleFormat format);
  int OutRate() const { return m_OutRate; }
  int OutChannels() const { return m_OutChannels; }

  // Length on the film's timeline in output samples, 0 when the file does not tell.
  int64_t Duration() const;
  int64_t Position() const { return m_ReadPos; }
  int Seek(int64_t sample);
  // Up to count samples into the planes of data (the output format's layout);
  // answers the samples read, 0 at the end, or a negative code.
  int Read(uint8_t* const* data, int count);

 private:
  void ResetDecoding(bool fromStart);
  int SeekDemuxer(int64_t sample, bool toStart);
  // Decodes until samples are queued, silence is due or the stream has ended.
  int Fill();
  // 1 with a frame in m_Frame, 0 at the end, or a negative code.
  int DecodeNext();
  int Queue(AVFrame* frame);
  int ConfigureResampler(const AVFrame* frame);
  int64_t ToOut(int64_t ts) const;
  int64_t ToStreamTs(int64_t sample) const;

  NmDll::NmFFmpeg::IFFmpegCallback* m_Callback;
  AVFormatContext* m_Fmt = nullptr;
  std::vector<int> m_AudioStreams;
  int64_t m_FilmOriginUs = 0;
  int m_Stream = -1;
  int64_t m_OriginUs = 0;  // the film's origin, moved past a broken lead-in
  int64_t m_DelayIn = 0;   // input samples the track runs late by its codec's delay
  AVCodecContext* m_Dec = nullptr;
  AVFrame* m_Frame = nullptr;
  AVPacket* m_Packet = nullptr;
  SwrContext* m_Swr = nullptr;
  int m_SwrInRate = 0, m_SwrInChannels = 0, m_SwrInFormat = -1;
  AVAudioFifo* m_Fifo = nullptr;
  std::vector<uint8_t> m_Convert;
  AVSampleFormat m_OutFormat = AV_SAMPLE_FMT_S16;
  int m_ReqRate = 0, m_ReqChannels = 0;  // as asked: 0 = the stream's own
  int m_OutRate = 0;
  int m_OutChannels = 0;

  int64_t m_ReadPos = 0;    // film sample of the next read
  int64_t m_Silence = 0;    // lead-in samples due before the queue
  int64_t m_Skip = 0;       // decoded samples still to drop
  bool m_FromStart = true;  // decoding began at the stream's start
  bool m_Aligned = false;   // the first frame has been placed
  bool m_Late = false;      // the demuxer landed after the position asked for
  bool m_Ended = false;
  bool m_Decoded = false;           // a frame came since decoding began at the start
  NmLibFfmpeg::CDecodeLoop m_Loop;  // skips and logs damaged packets
};

}  // namespace NmZendrof
