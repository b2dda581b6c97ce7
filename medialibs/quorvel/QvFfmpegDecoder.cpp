/*
 * Decodes the best audio stream of a file with FFmpeg. Open sets up the demuxer, the codec and a
 * resampler to interleaved S16 at the same rate with at most two channels, then finds the length.
 * DecodeNext pulls one decoded frame through m_Loop and converts it into m_Pending, and Read
 * drains m_Pending, decoding more whenever it runs out. Seek calls SeekBefore to land at or before
 * the target with growing back-offs, then decodes forward and drops frames up to the target. Open
 * must succeed before Seek or Read.
 */
#include "medialibs/quorvel/QvFfmpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

#include "medialibs/quorvel/QvLog.h"

namespace NmQuorvel {

// m_Loop's messages go to the library log under this decoder's tag.
CFfmpegDecoder::CFfmpegDecoder()
    : m_Loop([](int level, const std::string& text) {
        Log(level, "NmQuorvel::CFfmpegDecoder::DecodeNext", "%s", text.c_str());
      }) {}

// The FFmpeg free functions accept null pointers, so whatever a failed Open had allocated is
// released here.
CFfmpegDecoder::~CFfmpegDecoder() {
  av_packet_free(&m_Packet);
  av_frame_free(&m_Frame);
  swr_free(&m_Swr);
  avcodec_free_context(&m_Codec);
  avformat_close_input(&m_Fmt);
}

int CFfmpegDecoder::Open(const char* path) {
  if (avformat_open_input(&m_Fmt, path, nullptr, nullptr) < 0) return -1;
  if (avformat_find_stream_info(m_Fmt, nullptr) < 0) return -1;
  const AVCodec* codec = nullptr;
  m_Stream = av_find_best_stream(m_Fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (m_Stream < 0 || !codec) return -1;
  AVStream* st = m_Fmt->streams[m_Stream];
  m_Codec = avcodec_alloc_context3(codec);
  if (!m_Codec || avcodec_parameters_to_context(m_Codec, st->codecpar) < 0) return -1;
  if (avcodec_open2(m_Codec, codec, nullptr) < 0) return -1;
  if (m_Codec->sample_rate <= 0 || m_Codec->ch_layout.nb_channels <= 0) return -1;

  m_Rate = m_Codec->sample_rate;
  // More than two input channels are mixed down by swresample to the default stereo layout.
  m_Channels = std::min(m_Codec->ch_layout.nb_channels, 2);
  AVChannelLayout inLayout{};
  // A stream with no channel order gets the default layout for its channel count, so the resampler
  // has a layout to convert from.
  if (m_Codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&inLayout, m_Codec->ch_layout.nb_channels);
  else
    av_channel_layout_copy(&inLayout, &m_Codec->ch_layout);
  AVChannelLayout outLayout{};
  av_channel_layout_default(&outLayout, m_Channels);
  const int rc = swr_alloc_set_opts2(&m_Swr, &outLayout, AV_SAMPLE_FMT_S16, m_Rate, &inLayout,
                                     m_Codec->sample_fmt, m_Rate, 0, nullptr);
  av_channel_layout_uninit(&inLayout);
  av_channel_layout_uninit(&outLayout);
  if (rc < 0 || swr_init(m_Swr) < 0) return -1;
  m_Frame = av_frame_alloc();
  m_Packet = av_packet_alloc();
  if (!m_Frame || !m_Packet) return -1;

  m_StartTs = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  // Example: a stream duration of 441000 in a 1/44100 time base gives 441000 frames; a container
  // duration of 10,000,000 µs at 44100 Hz also gives 441000.
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    m_Length = av_rescale_q(st->duration, st->time_base, AVRational{1, m_Rate});
  else if (m_Fmt->duration != AV_NOPTS_VALUE && m_Fmt->duration > 0)
    m_Length = av_rescale_q(m_Fmt->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, m_Rate});
  // Without a duration in the header the length is known only by decoding.
  if (m_Length <= 0) {
    // The whole file is decoded to count frames, and then Seek(0) rewinds. m_Length is set before
    // Seek, because Seek clamps the frame to it.
    int64_t frames = 0;
    int16_t buf[4096];
    int n;
    while ((n = Read(buf, 4096 / m_Channels)) > 0) frames += n;
    m_Length = frames;
    if (m_Length <= 0 || Seek(0) != 0) return -1;
  }
  m_Pos = 0;
  return 0;
}

// Example: time base 1/1000, start 0, ts 1500 and rate 48000 give frame 72000.
int64_t CFfmpegDecoder::TsToFrame(int64_t ts) const {
  return av_rescale_q(ts - m_StartTs, m_Fmt->streams[m_Stream]->time_base, AVRational{1, m_Rate});
}

int64_t CFfmpegDecoder::DecodeNext() {
  // m_Ended stays set until SeekBefore clears it.
  if (m_Ended) return -2;
  const int rn = m_Loop.Next(m_Fmt, m_Codec, m_Stream, m_Packet, m_Frame);
  if (rn == 0) {
    m_Ended = true;
    return -2;
  }
  if (rn < 0) return -3;
  const int64_t ts = m_Frame->best_effort_timestamp;
  const int64_t first = ts == AV_NOPTS_VALUE ? -1 : TsToFrame(ts);
  // swr_get_out_samples gives an upper bound; m_Pending is cut back to the real count once the
  // conversion is done.
  const int outMax = swr_get_out_samples(m_Swr, m_Frame->nb_samples);
  m_Pending.resize(static_cast<size_t>(std::max(outMax, 0)) * m_Channels);
  uint8_t* outPlanes[1] = {reinterpret_cast<uint8_t*>(m_Pending.data())};
  const int n = swr_convert(m_Swr, outPlanes, outMax, const_cast<const uint8_t**>(m_Frame->extended_data),
                            m_Frame->nb_samples);
  av_frame_unref(m_Frame);
  if (n < 0) return -3;
  m_Pending.resize(static_cast<size_t>(n) * m_Channels);
  m_PendingOffset = 0;
  return first;
}

int CFfmpegDecoder::Read(int16_t* out, int maxFrames) {
  int got = 0;
  while (got < maxFrames) {
    const size_t have = m_Pending.size() / m_Channels - m_PendingOffset;
    if (have == 0) {
      if (m_Ended) break;
      const int64_t r = DecodeNext();
      if (r == -2) break;
      if (r == -3) {
        Log(4, "NmQuorvel::CFfmpegDecoder::Read", "decoding failed\n");
        // An error after some frames were read answers those frames; -1 comes back only when
        // nothing was read.
        if (got == 0) return -1;
        break;
      }
      continue;
    }
    const size_t n = std::min(have, static_cast<size_t>(maxFrames - got));
    std::memcpy(out + static_cast<size_t>(got) * m_Channels, m_Pending.data() + m_PendingOffset * m_Channels,
                n * m_Channels * sizeof(int16_t));
    m_PendingOffset += n;
    got += static_cast<int>(n);
  }
  m_Pos += got;
  return got;
}

// target 0 seeks straight to the start timestamp. After that come two fallbacks: a seek to the
// start, then a byte seek to 0. The codec is flushed and the resampler re-initialised either way,
// so no samples from before the seek are left.
int CFfmpegDecoder::SeekBefore(int64_t frame, int64_t backoff) {
  const int64_t target = std::max<int64_t>(frame - backoff, 0);
  const int64_t ts =
      av_rescale_q(target, AVRational{1, m_Rate}, m_Fmt->streams[m_Stream]->time_base) + m_StartTs;
  int rc = target == 0 ? avformat_seek_file(m_Fmt, m_Stream, INT64_MIN, m_StartTs, m_StartTs, 0)
                       : av_seek_frame(m_Fmt, m_Stream, ts, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) rc = avformat_seek_file(m_Fmt, m_Stream, INT64_MIN, m_StartTs, m_StartTs, 0);
  if (rc < 0) rc = av_seek_frame(m_Fmt, -1, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(m_Codec);
  swr_init(m_Swr);
  m_Pending.clear();
  m_PendingOffset = 0;
  m_Loop.Restart();
  m_Ended = false;
  return rc < 0 ? -1 : 0;
}

int CFfmpegDecoder::Seek(int64_t frame) {
  frame = std::clamp<int64_t>(frame, 0, m_Length);
  // Back off further when the demuxer lands after the frame asked for.
  for (const int64_t backoff : {int64_t{0}, int64_t{m_Rate}, int64_t{m_Rate} * 10, frame}) {
    if (SeekBefore(frame, backoff) != 0) break;
    int64_t first = DecodeNext();
    while (first == -1) first = DecodeNext();  // frames without a timestamp before the first with one
    if (first == -2 || first == -3) {
      // Past the end: nothing is left to read.
      if (first == -2 && backoff == frame) {
        m_Pos = frame;
        return 0;
      }
      continue;
    }
    // Landing after the frame retries with a larger back-off; the last try, from the start,
    // accepts the first timestamp whatever it is.
    if (first > frame && backoff != frame) continue;
    // Decode forward to the frame asked for.
    int64_t cur = std::max<int64_t>(first, 0);
    while (true) {
      const int64_t avail = static_cast<int64_t>(m_Pending.size() / m_Channels - m_PendingOffset);
      if (cur + avail > frame) {
        // Example: first 44000, frame 44100 and 1152 frames pending skips 100 frames.
        m_PendingOffset += static_cast<size_t>(std::max<int64_t>(frame - cur, 0));
        break;
      }
      cur += avail;
      m_PendingOffset += static_cast<size_t>(avail);
      const int64_t r = DecodeNext();
      // If the stream ends before the frame, m_Pos is still set to the frame and Read finds
      // nothing left.
      if (r == -2) break;
      if (r == -3) return -1;
    }
    m_Pos = frame;
    return 0;
  }
  Log(4, "NmQuorvel::CFfmpegDecoder::Seek", "cannot seek to frame %lld\n", static_cast<long long>(frame));
  return -1;
}

}  // namespace NmQuorvel
