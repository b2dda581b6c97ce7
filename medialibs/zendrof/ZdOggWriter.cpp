/*
 * Encodes planar float PCM into an Ogg Vorbis file. Open builds everything in order: the Ogg
 * muxer, the libvorbis encoder in quality mode, one reusable frame sized to the encoder's frame,
 * and then the file and its header. The caller then repeats three steps: fill Planes() with up to
 * FrameSize() samples, call Write, and repeat. Write stamps each frame with a running sample count
 * and Drain passes every finished packet to the muxer. Finish flushes the encoder and writes the
 * trailer, and the destructor frees whatever Open allocated, including after a failed Open.
 */
#include "medialibs/zendrof/ZdOggWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <string>

#include "medialibs/include/FfmpegConverterIntf.h"
#include "medialibs/zendrof/ZdLog.h"

namespace NmZendrof {

using namespace NmDll::NmFFmpeg;

// When Finish was never called, the file is closed here without a trailer.
COggWriter::~COggWriter() {
  if (m_Out) {
    avio_closep(&m_Out->pb);
    avformat_free_context(m_Out);
  }
  av_packet_free(&m_Packet);
  av_frame_free(&m_Frame);
  avcodec_free_context(&m_Enc);
}

int COggWriter::Open(const char* path, int rate, int channels, double quality) {
  static const char* const kFunc = "NmZendrof::COggWriter::Open";
  // The "file:" prefix makes FFmpeg treat the path as a local file, even if it contains a colon.
  const std::string name = std::string("file:") + path;
  // The muxer is chosen by the name "ogg", not by the path's extension.
  if (avformat_alloc_output_context2(&m_Out, nullptr, "ogg", name.c_str()) < 0 || !m_Out) {
    Log(m_Callback, 4, kFunc, "no Ogg muxer\n");
    return kFFmpegErrNoOutputFormat;
  }
  const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
  if (!codec) {
    Log(m_Callback, 4, kFunc, "no libvorbis encoder\n");
    return kFFmpegErrOutputCodec;
  }
  m_Enc = avcodec_alloc_context3(codec);
  m_Frame = av_frame_alloc();
  m_Packet = av_packet_alloc();
  if (!m_Enc || !m_Frame || !m_Packet) return kFFmpegErrInternal;
  m_Enc->sample_fmt = AV_SAMPLE_FMT_FLTP;
  m_Enc->sample_rate = rate;
  av_channel_layout_default(&m_Enc->ch_layout, channels);
  m_Enc->time_base = AVRational{1, rate};
  // Ogg needs the Vorbis headers in extradata, hence GLOBAL_HEADER. QSCALE makes the encoder use
  // global_quality rather than a bitrate.
  m_Enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_QSCALE;
  // Quality is clamped to -0.1..1.0 first: 0.3 becomes 3 × FF_QP2LAMBDA, and 2.0 becomes 10 ×
  // FF_QP2LAMBDA.
  m_Enc->global_quality = static_cast<int>(std::clamp(quality, -0.1, 1.0) * 10 * FF_QP2LAMBDA);
  if (avcodec_open2(m_Enc, codec, nullptr) < 0) {
    Log(m_Callback, 4, kFunc, "cannot open the encoder for %d Hz, %d channels\n", rate, channels);
    return kFFmpegErrOpenEncoder;
  }
  m_Stream = avformat_new_stream(m_Out, nullptr);
  if (!m_Stream || avcodec_parameters_from_context(m_Stream->codecpar, m_Enc) < 0) return kFFmpegErrInternal;
  m_Stream->time_base = m_Enc->time_base;

  m_Frame->format = AV_SAMPLE_FMT_FLTP;
  m_Frame->sample_rate = rate;
  // The buffer is allocated once at the full frame size; Write later lowers nb_samples for a
  // shorter last frame.
  m_Frame->nb_samples = FrameSize();
  if (av_channel_layout_copy(&m_Frame->ch_layout, &m_Enc->ch_layout) < 0 ||
      av_frame_get_buffer(m_Frame, 0) < 0)
    return kFFmpegErrInternal;

  // The file is created only after the encoder has opened, so a rate or channel count the encoder
  // refuses leaves no file behind.
  if (avio_open(&m_Out->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) {
    Log(m_Callback, 4, kFunc, "cannot create %s\n", path);
    return kFFmpegErrCreateFile;
  }
  if (avformat_write_header(m_Out, nullptr) < 0) {
    Log(m_Callback, 4, kFunc, "cannot write to %s\n", path);
    return kFFmpegErrWriteFile;
  }
  // Finish checks this flag, so it does nothing unless Open succeeded.
  m_HeaderWritten = true;
  return 0;
}

// The fallback of 64 applies before Open, or when the encoder reports no fixed frame size.
int COggWriter::FrameSize() const { return m_Enc && m_Enc->frame_size > 0 ? m_Enc->frame_size : 64; }

uint8_t* const* COggWriter::Planes() {
  // If the encoder still holds a reference to the frame's buffer, a fresh buffer is attached, so
  // the caller's next fill cannot alter queued audio.
  av_frame_make_writable(m_Frame);
  return m_Frame->extended_data;
}

int COggWriter::Write(int samples) {
  m_Frame->nb_samples = samples;
  // The time base is 1/rate, so pts counts samples: writes of 1024 and then 512 samples get pts 0
  // and 1024, and the next write gets 1536.
  m_Frame->pts = m_Pts;
  m_Pts += samples;
  if (avcodec_send_frame(m_Enc, m_Frame) < 0) {
    Log(m_Callback, 4, "NmZendrof::COggWriter::Write", "the encoder refused %d samples\n", samples);
    return kFFmpegErrWriteFile;
  }
  return Drain();
}

int COggWriter::Drain() {
  while (true) {
    const int rc = avcodec_receive_packet(m_Enc, m_Packet);
    // EAGAIN means the encoder needs more input, and EOF follows the flush; both end the loop with
    // success.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
    if (rc < 0) return kFFmpegErrWriteFile;
    // The muxer may change the stream's time base while writing the header, so packets are
    // converted to it.
    av_packet_rescale_ts(m_Packet, m_Enc->time_base, m_Stream->time_base);
    m_Packet->stream_index = m_Stream->index;
    if (av_interleaved_write_frame(m_Out, m_Packet) < 0) {
      av_packet_unref(m_Packet);
      Log(m_Callback, 4, "NmZendrof::COggWriter::Drain", "write error\n");
      return kFFmpegErrWriteFile;
    }
  }
}

int COggWriter::Finish() {
  // A second call, or a call after a failed Open, returns 0 and changes nothing.
  if (!m_HeaderWritten) return 0;
  m_HeaderWritten = false;
  int rc = 0;
  // A null frame puts the encoder into draining mode, and Drain then collects the remaining
  // packets until EOF.
  if (avcodec_send_frame(m_Enc, nullptr) == 0) rc = Drain();
  // Only the first error is kept; the trailer and the close are attempted even after a failed
  // drain.
  if (av_write_trailer(m_Out) < 0 && rc == 0) rc = kFFmpegErrWriteFile;
  if (avio_closep(&m_Out->pb) < 0 && rc == 0) rc = kFFmpegErrWriteFile;
  return rc;
}

}  // namespace NmZendrof
