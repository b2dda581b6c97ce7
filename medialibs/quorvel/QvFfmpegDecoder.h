#pragma once
// Any other audio file through FFmpeg: the first audio stream, resampled to
// signed 16 bits at its own rate, one or two channels. Positions count from the
// stream's first sample. A seek goes to the nearest earlier seek point and
// decodes forward to the frame asked for, so it is exact whenever the format
// gives timestamps. Damaged packets are skipped and logged (see CDecodeLoop).

#include <vector>

#include "medialibs/common/FfmpegDecodeLoop.h"
#include "medialibs/quorvel/QvDecoder.h"

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVFrame;
struct AVPacket;

namespace NmQuorvel {

class CFfmpegDecoder : public CDecoder {
 public:
  CFfmpegDecoder();
  ~CFfmpegDecoder() override;
  // 0, or -1 when the file holds no decodable audio.
  int Open(const char* path);
  int Seek(int64_t frame) override;
  int Read(int16_t* out, int maxFrames) override;

 private:
  // Decodes the next frame into m_Pending; answers its first frame's position
  // (or -1 when unknown), -2 at the end, -3 on error.
  int64_t DecodeNext();
  int64_t TsToFrame(int64_t ts) const;
  int SeekBefore(int64_t frame, int64_t backoff);

  AVFormatContext* m_Fmt = nullptr;
  AVCodecContext* m_Codec = nullptr;
  SwrContext* m_Swr = nullptr;
  AVFrame* m_Frame = nullptr;
  AVPacket* m_Packet = nullptr;
  int m_Stream = -1;
  int64_t m_StartTs = 0;
  NmLibFfmpeg::CDecodeLoop m_Loop;
  bool m_Ended = false;
  std::vector<int16_t> m_Pending;
  size_t m_PendingOffset = 0;  // in frames
};

}  // namespace NmQuorvel
