/*
 * Decodes one audio stream of a media file into a FIFO of samples at a chosen rate, channel count
 * and sample format, on a timeline counted in output samples from the film's origin. Open probes
 * the file and lists its audio streams, SelectStream opens a decoder for one of them, and
 * SetOutput sizes the FIFO. Read takes samples from the FIFO and refills it through Fill, which
 * decodes frames via m_Loop and passes them through the resampler in Queue. The first frame after
 * each reset is aligned against m_ReadPos by skipping samples or inserting silence, so output
 * sample n stands at time n on the film timeline. Seek moves the demuxer before the target and
 * refills, backing off further when the first frame lands late.
 */
#include "medialibs/zendrof/ZdAudioSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/parseutils.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "medialibs/include/FfmpegConverterIntf.h"
#include "medialibs/zendrof/ZdLog.h"

namespace NmZendrof {

using namespace NmDll::NmFFmpeg;

namespace {

constexpr int64_t kMaxLeadInUs = 600LL * AV_TIME_BASE;  // longer lead-ins are broken timestamps
constexpr int64_t kMp3InAviDelay = 576 + 529;           // LAME's encoder delay + the decoder's

// The same conditions SelectStream checks before opening: a decoder exists and the rate and
// channel count are known.
bool Decodable(const AVStream* st) {
  const AVCodecParameters* par = st->codecpar;
  return avcodec_find_decoder(par->codec_id) && par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
}

// The planes of data moved on by offset samples.
void Advance(uint8_t* const* data, AVSampleFormat format, int channels, int offset, uint8_t** out) {
  // Interleaved data moves one pointer by offset times bytes times channels, planar data each
  // plane by offset times bytes; 10 samples of 16-bit stereo move 40 bytes, 10 samples of planar
  // float move each plane 40 bytes.
  const int bytes = av_get_bytes_per_sample(format);
  if (av_sample_fmt_is_planar(format)) {
    for (int c = 0; c < channels; ++c) out[c] = data[c] + static_cast<size_t>(offset) * bytes;
  } else {
    out[0] = data[0] + static_cast<size_t>(offset) * bytes * channels;
  }
}

}  // namespace

// Caps every single block libav allocates at 256 MiB.
void SetFfmpegLimits() { av_max_alloc(256 << 20); }

// The loop's messages go through m_Callback as it stands when each message arrives, since the
// lambda reads the member rather than a copy.
CAudioSource::CAudioSource(IFFmpegCallback* callback)
    : m_Callback(callback), m_Loop([this](int level, const std::string& text) {
        Log(m_Callback, level, "NmZendrof::CAudioSource::DecodeNext", "%s", text.c_str());
      }) {}

CAudioSource::~CAudioSource() {
  av_audio_fifo_free(m_Fifo);
  swr_free(&m_Swr);
  av_packet_free(&m_Packet);
  av_frame_free(&m_Frame);
  avcodec_free_context(&m_Dec);
  avformat_close_input(&m_Fmt);
}

int CAudioSource::Open(const char* path) {
  static const char* const kFunc = "NmZendrof::CAudioSource::Open";
  AVDictionary* options = nullptr;
  // Probes up to 10,000,000 bytes and 10 s of stream time, and accepts at most 100 streams.
  av_dict_set(&options, "probesize", "10000000", 0);
  av_dict_set(&options, "analyzeduration", "10000000", 0);
  av_dict_set(&options, "max_streams", "100", 0);
  // Plain local files only: no protocol prefixes in the name, and no playlist
  // inside a file that reaches out to other places.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The "file:" prefix fixes the protocol, so a colon in the path is never read as a protocol
  // name.
  const std::string name = std::string("file:") + path;
  const int ro = avformat_open_input(&m_Fmt, name.c_str(), nullptr, &options);
  av_dict_free(&options);
  // Only errors about the path itself count as an open failure; any other failure is reported as
  // an unknown or damaged format.
  if (ro == AVERROR(ENOENT) || ro == AVERROR(EACCES) || ro == AVERROR(EPERM) || ro == AVERROR(EISDIR)) {
    Log(m_Callback, 4, kFunc, "cannot open %s\n", path);
    return kFFmpegErrOpenInput;
  }
  if (ro < 0) {
    Log(m_Callback, 4, kFunc, "unknown or damaged file format: %s\n", path);
    return kFFmpegErrFileFormat;
  }
  if (avformat_find_stream_info(m_Fmt, nullptr) < 0) {
    Log(m_Callback, 4, kFunc, "unsupported file format: %s\n", path);
    return kFFmpegErrFileFormat;
  }
  // The film origin is the earliest start of a real video stream (cover pictures excluded), else
  // the container's start, else zero; audio positions are counted from it so they line up with the
  // video.
  int64_t videoStart = AV_NOPTS_VALUE;
  for (unsigned i = 0; i < m_Fmt->nb_streams; ++i) {
    const AVStream* st = m_Fmt->streams[i];
    // The list holds container indices; the index the callers use is a position in this list.
    if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) m_AudioStreams.push_back(static_cast<int>(i));
    if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
        st->start_time != AV_NOPTS_VALUE) {
      const int64_t start = av_rescale_q(st->start_time, st->time_base, AV_TIME_BASE_Q);
      if (videoStart == AV_NOPTS_VALUE || start < videoStart) videoStart = start;
    }
  }
  if (videoStart != AV_NOPTS_VALUE)
    m_FilmOriginUs = videoStart;
  else if (m_Fmt->start_time != AV_NOPTS_VALUE)
    m_FilmOriginUs = m_Fmt->start_time;
  if (m_AudioStreams.empty()) {
    Log(m_Callback, 4, kFunc, "no audio stream in %s\n", path);
    return kFFmpegErrNoAudioTrack;
  }
  return 0;
}

int CAudioSource::DecodableCount() const {
  return static_cast<int>(std::count_if(m_AudioStreams.begin(), m_AudioStreams.end(),
                                        [this](int s) { return Decodable(m_Fmt->streams[s]); }));
}

int CAudioSource::FirstDecodable() const {
  for (size_t i = 0; i < m_AudioStreams.size(); ++i)
    if (Decodable(m_Fmt->streams[m_AudioStreams[i]])) return static_cast<int>(i);
  return -1;
}

int CAudioSource::StreamRate() const { return m_Dec ? m_Dec->sample_rate : 0; }

// Capped at two, as the output is mono or stereo.
int CAudioSource::StreamChannels() const { return m_Dec ? std::min(m_Dec->ch_layout.nb_channels, 2) : 0; }

int CAudioSource::SelectStream(int index) {
  static const char* const kFunc = "NmZendrof::CAudioSource::SelectStream";
  // index counts audio streams only: with audio at container streams 1 and 3, index 1 opens stream
  // 3.
  if (!m_Fmt || index < 0 || index >= AudioStreamCount()) {
    Log(m_Callback, 4, kFunc, "no audio stream %d\n", index);
    return kFFmpegErrNoStream;
  }
  AVStream* st = m_Fmt->streams[m_AudioStreams[static_cast<size_t>(index)]];
  const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
  if (!codec) {
    Log(m_Callback, 4, kFunc, "no decoder for audio stream %d\n", index);
    return kFFmpegErrNoDecoder;
  }
  if (codec->type != AVMEDIA_TYPE_AUDIO) return kFFmpegErrCodecType;
  if (st->codecpar->sample_rate <= 0 || st->codecpar->ch_layout.nb_channels <= 0)
    return kFFmpegErrUnknownCodec;
  // The new decoder is built completely before the old one is freed, so any failure up to here
  // leaves the current selection working.
  AVCodecContext* dec = avcodec_alloc_context3(codec);
  if (!dec) return kFFmpegErrInternal;
  if (avcodec_parameters_to_context(dec, st->codecpar) < 0) {
    avcodec_free_context(&dec);
    return kFFmpegErrInternal;
  }
  // With the packet time base set, frame timestamps come out in the stream's time base, which
  // ToOut expects.
  dec->pkt_timebase = st->time_base;
  if (avcodec_open2(dec, codec, nullptr) < 0 || dec->sample_rate <= 0 || dec->ch_layout.nb_channels <= 0) {
    avcodec_free_context(&dec);
    Log(m_Callback, 4, kFunc, "cannot open the decoder of audio stream %d\n", index);
    return kFFmpegErrOpenDecoder;
  }
  if (!m_Frame) m_Frame = av_frame_alloc();
  if (!m_Packet) m_Packet = av_packet_alloc();
  if (!m_Frame || !m_Packet) {
    avcodec_free_context(&dec);
    return kFFmpegErrInternal;
  }
  // True only for the first selection after Open; it decides below whether the demuxer must be
  // rewound.
  const bool wasFresh = m_Stream < 0;
  avcodec_free_context(&m_Dec);
  m_Dec = dec;
  m_Stream = m_AudioStreams[static_cast<size_t>(index)];
  // Discarding all other streams makes the demuxer return packets of the selected stream only.
  for (unsigned i = 0; i < m_Fmt->nb_streams; ++i)
    m_Fmt->streams[i]->discard = static_cast<int>(i) == m_Stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

  m_DelayIn = 0;
  // The delay is counted in decoder-rate samples and subtracted in ToOut and ToStreamTs.
  if (st->codecpar->codec_id == AV_CODEC_ID_MP3 && std::strcmp(m_Fmt->iformat->name, "avi") == 0)
    m_DelayIn = kMp3InAviDelay;
  m_OriginUs = m_FilmOriginUs;
  if (st->start_time != AV_NOPTS_VALUE) {
    const int64_t start = av_rescale_q(st->start_time, st->time_base, AV_TIME_BASE_Q);
    // Audio starting 700 s after the video exceeds the 600 s limit, so the audio's own start
    // becomes its origin.
    if (start - m_FilmOriginUs > kMaxLeadInUs) {
      Log(m_Callback, 3, kFunc, "audio starts %.1f s after the film; taken as broken timestamps\n",
          static_cast<double>(start - m_FilmOriginUs) / AV_TIME_BASE);
      m_OriginUs = start;
    }
  }
  // The packets read while probing are still queued: a new file reads on from
  // there; another stream of an open file starts over.
  ResetDecoding(true);
  // Zeroing the output rate makes SetOutput see a change, rebuild the FIFO and treat the position
  // as 0 rather than rescaling it.
  m_ReadPos = 0;
  m_OutRate = 0;
  int rc = SetOutput(m_ReqRate, m_ReqChannels, m_OutFormat);
  if (rc != 0) return rc;
  // A previously selected stream has read packets past the start, so the file is sought back to
  // its start.
  if (!wasFresh) rc = SeekDemuxer(0, true);
  return rc;
}

int CAudioSource::SetOutput(int rate, int channels, AVSampleFormat format) {
  // The request is stored even without a decoder, so a format set before SelectStream applies once
  // a stream opens.
  const bool formatChanged = format != m_OutFormat;
  m_OutFormat = format;
  m_ReqRate = rate;
  m_ReqChannels = channels;
  if (!m_Dec) return 0;
  // A rate of 0 on a 48000 Hz stream gives 48000; channels 0 on a 6-channel stream gives 2.
  const int outRate = rate > 0 ? rate : m_Dec->sample_rate;
  const int outChannels = channels > 0 ? std::min(channels, 2) : StreamChannels();
  if (outRate > 384000) return kFFmpegErrResampleInit;
  const bool changed = formatChanged || outRate != m_OutRate || outChannels != m_OutChannels || !m_Fifo;
  // The read position keeps its time across a rate change: sample 44100 at 44100 Hz becomes 48000
  // at 48000 Hz.
  const int64_t pos = m_OutRate > 0 ? av_rescale(m_ReadPos, outRate, m_OutRate) : 0;
  m_OutRate = outRate;
  m_OutChannels = outChannels;
  if (!changed) return 0;
  av_audio_fifo_free(m_Fifo);
  m_Fifo = av_audio_fifo_alloc(m_OutFormat, m_OutChannels, 4096);
  if (!m_Fifo) return kFFmpegErrInternal;
  swr_free(&m_Swr);
  // Queued samples were in the old format, so once decoding has aligned it seeks again to the same
  // time; otherwise the next first frame is aligned anyway.
  return m_Stream >= 0 && m_Aligned ? Seek(pos) : 0;
}

// Turns a stream timestamp into an output sample index: with a 1/1000 time base, ts 2000, origin
// 0.5 s and 48000 Hz, 96000 minus 24000 gives 72000, less any decoder delay.
int64_t CAudioSource::ToOut(int64_t ts) const {
  const AVStream* st = m_Fmt->streams[m_Stream];
  return av_rescale_q(ts, st->time_base, AVRational{1, m_OutRate}) -
         av_rescale(m_OriginUs, m_OutRate, AV_TIME_BASE) -
         av_rescale(m_DelayIn, m_OutRate, m_Dec->sample_rate);
}

// The inverse of ToOut, used to find where the demuxer should seek for an output sample.
int64_t CAudioSource::ToStreamTs(int64_t sample) const {
  const AVStream* st = m_Fmt->streams[m_Stream];
  return av_rescale_q(sample + av_rescale(m_DelayIn, m_OutRate, m_Dec->sample_rate), AVRational{1, m_OutRate},
                      st->time_base) +
         av_rescale_q(m_OriginUs, AV_TIME_BASE_Q, st->time_base);
}

// Takes the end from the stream's duration, else the Matroska DURATION tag, else the container's
// duration; the result is in output samples from the origin and never negative.
int64_t CAudioSource::Duration() const {
  if (!m_Dec || m_OutRate <= 0) return 0;
  const AVStream* st = m_Fmt->streams[m_Stream];
  int64_t end = 0;
  const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  // Matroska keeps a stream's length in a tag.
  const AVDictionaryEntry* tag = av_dict_get(st->metadata, "DURATION", nullptr, 0);
  int64_t tagUs = 0;
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
    end = ToOut(start + st->duration);
  } else if (tag && av_parse_time(&tagUs, tag->value, 1) == 0 && tagUs > 0) {
    end = ToOut(start + av_rescale_q(tagUs, AV_TIME_BASE_Q, st->time_base));
  } else if (m_Fmt->duration != AV_NOPTS_VALUE && m_Fmt->duration > 0) {
    const int64_t fmtStart = m_Fmt->start_time != AV_NOPTS_VALUE ? m_Fmt->start_time : 0;
    // The container's values are in microseconds, so they are converted directly rather than
    // through ToOut: start 0, 10 s long, origin 0 and 44100 Hz give 441000.
    end = av_rescale(fmtStart + m_Fmt->duration - m_OriginUs, m_OutRate, AV_TIME_BASE);
  }
  return std::max<int64_t>(end, 0);
}

// Clears decoder, resampler, FIFO and alignment, so the next decoded frame is aligned afresh
// against m_ReadPos.
void CAudioSource::ResetDecoding(bool fromStart) {
  avcodec_flush_buffers(m_Dec);
  swr_free(&m_Swr);
  if (m_Fifo) av_audio_fifo_reset(m_Fifo);
  m_Silence = 0;
  m_Skip = 0;
  m_FromStart = fromStart;
  m_Aligned = false;
  m_Late = false;
  m_Loop.Restart();
  m_Ended = false;
  m_Decoded = false;
}

int CAudioSource::SeekDemuxer(int64_t sample, bool toStart) {
  const AVStream* st = m_Fmt->streams[m_Stream];
  int rc = -1;
  // Seeks to a keyframe at or before the target; when that fails or the start is wanted, it seeks
  // to the stream's start, then to byte 0, and the result counts as read from the start.
  if (!toStart) rc = av_seek_frame(m_Fmt, m_Stream, ToStreamTs(sample), AVSEEK_FLAG_BACKWARD);
  if (rc < 0) {
    const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    rc = avformat_seek_file(m_Fmt, m_Stream, INT64_MIN, start, start, 0);
    if (rc < 0) rc = av_seek_frame(m_Fmt, -1, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    toStart = true;
  }
  // The reset happens even when seeking failed, so no state from before the seek remains.
  ResetDecoding(toStart);
  if (rc < 0) {
    Log(m_Callback, 4, "NmZendrof::CAudioSource::SeekDemuxer", "cannot seek\n");
    return kFFmpegErrDecoding;
  }
  return 0;
}

int CAudioSource::Seek(int64_t sample) {
  if (!m_Dec) return -1;
  sample = std::max<int64_t>(sample, 0);
  const AVStream* st = m_Fmt->streams[m_Stream];
  // The output sample where the stream begins; targets within it are read from the start.
  const int64_t leadIn = st->start_time != AV_NOPTS_VALUE ? ToOut(st->start_time) : 0;
  // Back off further when the demuxer lands after the position asked for.
  // A short run-in first: the decoder's first frame after a seek lacks the overlap
  // of the frame before.
  for (const int64_t backoff :
       {int64_t{m_OutRate} / 10, int64_t{m_OutRate}, int64_t{m_OutRate} * 10, sample}) {
    // Each pass starts backoff samples earlier: at 48000 Hz a seek to 100000 tries 4800, then
    // 48000, then 480000, which is past the target and reads from the start.
    const bool toStart = backoff >= sample || sample - backoff <= leadIn;
    // The target is set before filling, so alignment skips the run-in samples up to it.
    m_ReadPos = sample;
    const int rc = SeekDemuxer(sample - backoff, toStart);
    if (rc != 0) return rc;
    const int rf = Fill();
    if (rf < 0) return rf;
    // Late means the first decoded frame began after the target, so a larger backoff is tried.
    if (!m_Late) return 0;
  }
  return 0;  // the last pass reads from the start, which is never late
}

int CAudioSource::Read(uint8_t* const* data, int count) {
  if (!m_Dec || !m_Fifo || count < 0) return -1;
  int got = 0;
  uint8_t* at[8];
  while (got < count) {
    Advance(data, m_OutFormat, m_OutChannels, got, at);
    // Silence owed by the alignment comes before any queued samples.
    if (m_Silence > 0) {
      const int n = static_cast<int>(std::min<int64_t>(m_Silence, count - got));
      av_samples_set_silence(at, 0, n, m_OutChannels, m_OutFormat);
      m_Silence -= n;
      got += n;
      continue;
    }
    if (av_audio_fifo_size(m_Fifo) == 0) {
      if (m_Ended) break;
      const int rf = Fill();
      if (rf < 0) {
        // After a decode error, samples already delivered are returned instead of the error.
        if (got > 0) break;
        return rf;
      }
      continue;
    }
    const int n = av_audio_fifo_read(m_Fifo, reinterpret_cast<void**>(at), count - got);
    if (n <= 0) return kFFmpegErrInternal;
    got += n;
  }
  // m_ReadPos counts delivered samples, so it stays the output position of the next sample to be
  // read.
  m_ReadPos += got;
  return got;
}

int CAudioSource::Fill() {
  // Loops because one frame may yield no output, all of it skipped during alignment.
  while (av_audio_fifo_size(m_Fifo) == 0 && m_Silence == 0 && !m_Ended) {
    const int rd = DecodeNext();
    if (rd < 0) return rd;
    if (rd == 0) {
      m_Ended = true;
      if (m_Swr) {
        // Flushing with no input drains the samples the resampler still holds.
        const int rq = Queue(nullptr);
        if (rq < 0) return rq;
      }
      // Reaching the end is an error only when reading from the start and no frame decoded at all;
      // after a seek it is the end of the stream.
      if (m_FromStart && !m_Decoded) {
        Log(m_Callback, 4, "NmZendrof::CAudioSource::Fill", "no audio could be decoded (%d errors)\n",
            m_Loop.Damaged());
        return kFFmpegErrDecodeAudio;
      }
      break;
    }
    m_Decoded = true;
    const int rq = Queue(m_Frame);
    av_frame_unref(m_Frame);
    if (rq < 0) return rq;
    // A late first frame stops filling so Seek can back off further.
    if (m_Late) break;
  }
  return 0;
}

int CAudioSource::DecodeNext() {
  const int rn = m_Loop.Next(m_Fmt, m_Dec, m_Stream, m_Packet, m_Frame);
  // Loop errors become kFFmpegErrDecoding; 0 is taken by Fill as the end, anything above as a
  // frame in m_Frame.
  return rn < 0 ? kFFmpegErrDecoding : rn;
}

int CAudioSource::ConfigureResampler(const AVFrame* frame) {
  // The resampler is reused while the input rate, channel count and format stay the same, and
  // rebuilt when any of them changes.
  if (m_Swr && frame->sample_rate == m_SwrInRate && frame->ch_layout.nb_channels == m_SwrInChannels &&
      frame->format == m_SwrInFormat)
    return 0;
  swr_free(&m_Swr);
  AVChannelLayout inLayout{};
  // An unspecified layout gets the default for its channel count.
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&inLayout, frame->ch_layout.nb_channels);
  else if (av_channel_layout_copy(&inLayout, &frame->ch_layout) < 0)
    return kFFmpegErrInternal;
  AVChannelLayout outLayout{};
  av_channel_layout_default(&outLayout, m_OutChannels);
  int rc = swr_alloc_set_opts2(&m_Swr, &outLayout, m_OutFormat, m_OutRate, &inLayout,
                               static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&inLayout);
  av_channel_layout_uninit(&outLayout);
  if (rc >= 0) rc = swr_init(m_Swr);
  if (rc < 0) {
    swr_free(&m_Swr);
    Log(m_Callback, 4, "NmZendrof::CAudioSource::ConfigureResampler", "cannot resample %d Hz, %d channels\n",
        frame->sample_rate, frame->ch_layout.nb_channels);
    return kFFmpegErrResampleInit;
  }
  m_SwrInRate = frame->sample_rate;
  m_SwrInChannels = frame->ch_layout.nb_channels;
  m_SwrInFormat = frame->format;
  return 0;
}

int CAudioSource::Queue(AVFrame* frame) {
  if (frame) {
    const int rc = ConfigureResampler(frame);
    if (rc != 0) return rc;
    if (!m_Aligned) {
      m_Aligned = true;
      // With m_ReadPos 1000, a frame at 1200 gets 200 samples of silence when reading from the
      // start, and is marked late after a seek; a frame at 800 has 200 samples skipped.
      const int64_t ts = frame->best_effort_timestamp;
      const int64_t want = m_ReadPos;  // nothing is queued before the first frame
      const int64_t pos = ts == AV_NOPTS_VALUE ? want : ToOut(ts);
      if (pos > want) {
        if (!m_FromStart) {
          m_Late = true;
          return 0;
        }
        m_Silence = pos - want;
      } else {
        m_Skip = want - pos;
      }
    }
  }
  const int inSamples = frame ? frame->nb_samples : 0;
  // An upper bound on output for this input plus what the resampler holds; with no input it is
  // what a flush yields.
  const int outMax = swr_get_out_samples(m_Swr, inSamples);
  if (outMax < 0) return kFFmpegErrConvertFormat;
  if (outMax == 0) return 0;
  const int bytes = av_samples_get_buffer_size(nullptr, m_OutChannels, outMax, m_OutFormat, 1);
  if (bytes < 0) return kFFmpegErrConvertFormat;
  // The conversion buffer is reused across calls and only resized to the current need.
  m_Convert.resize(static_cast<size_t>(bytes));
  uint8_t* planes[8];
  if (av_samples_fill_arrays(planes, nullptr, m_Convert.data(), m_OutChannels, outMax, m_OutFormat, 1) < 0)
    return kFFmpegErrConvertFormat;
  const int n = swr_convert(m_Swr, planes, outMax,
                            frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inSamples);
  if (n < 0) return kFFmpegErrConvertFormat;
  // Skipped samples are dropped from the start of the converted block and may span several frames.
  const int drop = static_cast<int>(std::min<int64_t>(m_Skip, n));
  m_Skip -= drop;
  if (n > drop) {
    uint8_t* at[8];
    Advance(planes, m_OutFormat, m_OutChannels, drop, at);
    if (av_audio_fifo_write(m_Fifo, reinterpret_cast<void**>(at), n - drop) < n - drop)
      return kFFmpegErrInternal;
  }
  return 0;
}

}  // namespace NmZendrof
