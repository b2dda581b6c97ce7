#include "medialibs/common/FfmpegDecodeLoop.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <cerrno>
#include <cstdio>

namespace NmLibFfmpeg {

void CDecodeLoop::Restart() {
  m_Flushing = false;
  m_Damaged = 0;
  m_FailedReadAt = -1;
}

void CDecodeLoop::Damage(const std::string& what, int error) {
  ++m_Damaged;
  if (!m_Log || m_Damaged > kLoggedDamage + 1) return;
  if (m_Damaged == kLoggedDamage + 1) {
    m_Log(3, "further damaged packets are skipped without a message\n");
    return;
  }
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, reason, sizeof(reason));
  m_Log(3, "damaged packet" + what + " skipped (" + reason + ")\n");
}

int CDecodeLoop::Next(AVFormatContext* fmt, AVCodecContext* dec, int stream, AVPacket* packet,
                      AVFrame* frame) {
  // What to do with damaged data, decided once for every library here: a
  // packet the decoder rejects, or a frame it cannot decode, is skipped and
  // logged, and decoding goes on with the next packet, where the decoder finds
  // its footing again. A learner loses a moment of sound instead of the rest of
  // the film, and the log tells where. A read the demuxer fails is skipped the
  // same way as long as it moved on in the file; only the file's end, a read
  // that cannot get past a place, or memory running out end the stream.
  while (true) {
    const int rr = avcodec_receive_frame(dec, frame);
    if (rr == 0) {
      if (frame->nb_samples > 0 && frame->sample_rate > 0 && frame->ch_layout.nb_channels > 0) return 1;
      av_frame_unref(frame);
      continue;
    }
    if (rr == AVERROR_EOF) return 0;
    if (rr == AVERROR(ENOMEM)) return rr;
    if (rr != AVERROR(EAGAIN)) {
      Damage("", rr);
      continue;
    }
    if (m_Flushing) return 0;
    const int rf = av_read_frame(fmt, packet);
    if (rf == AVERROR(ENOMEM)) return rf;
    if (rf < 0) {
      const long long at = fmt->pb ? avio_tell(fmt->pb) : -1;
      if (rf != AVERROR_EOF && fmt->pb && !avio_feof(fmt->pb) && at > m_FailedReadAt) {
        m_FailedReadAt = at;
        Damage(" before byte " + std::to_string(at), rf);
        continue;
      }
      // The end, or a damaged or truncated file that cannot be read further:
      // decode what came.
      m_Flushing = true;
      avcodec_send_packet(dec, nullptr);
      continue;
    }
    if (packet->stream_index == stream) {
      const int rs = avcodec_send_packet(dec, packet);
      if (rs == AVERROR(ENOMEM)) {
        av_packet_unref(packet);
        return rs;
      }
      if (rs < 0 && rs != AVERROR(EAGAIN)) {
        char where[64];
        const AVRational tb = fmt->streams[stream]->time_base;
        if (packet->pts != AV_NOPTS_VALUE)
          std::snprintf(where, sizeof(where), " at %.3f s", static_cast<double>(packet->pts) * av_q2d(tb));
        else
          std::snprintf(where, sizeof(where), " at byte %lld", static_cast<long long>(packet->pos));
        Damage(where, rs);
      }
    }
    av_packet_unref(packet);
  }
}

}  // namespace NmLibFfmpeg
