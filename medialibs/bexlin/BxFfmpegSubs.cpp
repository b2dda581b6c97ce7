/*
 * Reads subtitle events out of a UTF-8 buffer in memory with FFmpeg. ReadEvents picks an input
 * format. A CFfmpegSubReader then ties an AVIOContext to SMemReader through ReadMem and SeekMem,
 * opens the demuxer and decoder in Open, and collects each decoded packet with a sort key in Read.
 * Open must succeed before Read, and the reader frees every FFmpeg object it allocated in its
 * destructor. The collected events are stably sorted by that key to restore file order.
 */
#include "medialibs/bexlin/BxFfmpegSubs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <climits>
#include <cstring>

#include "medialibs/bexlin/BxAssText.h"

namespace NmBexlin {

namespace {

constexpr int kIoBufferBytes = 16 * 1024;
constexpr size_t kProbeBytes = 8 * 1024;

// Cursor over the caller's buffer; pos stays within data->size(), which SeekMem enforces.
struct SMemReader {
  const std::string* data;
  size_t pos = 0;
};

int ReadMem(void* opaque, uint8_t* buf, int size) {
  auto* r = static_cast<SMemReader*>(opaque);
  const size_t n = std::min(static_cast<size_t>(size), r->data->size() - r->pos);
  // FFmpeg expects AVERROR_EOF rather than 0 at the end of input.
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buf, r->data->data() + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

int64_t SeekMem(void* opaque, int64_t offset, int whence) {
  auto* r = static_cast<SMemReader*>(opaque);
  const auto size = static_cast<int64_t>(r->data->size());
  // AVSEEK_SIZE asks only for the total size; AVSEEK_FORCE is only a hint and is masked off.
  if (whence & AVSEEK_SIZE) return size;
  int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = static_cast<int64_t>(r->pos);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  // Targets outside [0, size] are refused. Example: size 100, SEEK_END, offset -10 moves pos to
  // 90.
  if (offset < -base || offset > size - base) return AVERROR(EINVAL);
  r->pos = static_cast<size_t>(base + offset);
  return base + offset;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The content decides when it looks like SRT or ASS; otherwise the extension,
// so that a file whose first cue is broken is still read.
const AVInputFormat* PickFormat(const std::string& utf8, std::string_view ext) {
  const size_t head = std::min(utf8.size(), kProbeBytes);
  // av_probe_input_format expects AVPROBE_PADDING_SIZE zeroed bytes after buf_size.
  std::vector<uint8_t> buf(head + AVPROBE_PADDING_SIZE, 0);
  std::memcpy(buf.data(), utf8.data(), head);
  AVProbeData pd{};
  // An empty filename keeps the extension out of the probe; ext is consulted only below.
  pd.filename = "";
  pd.buf = buf.data();
  pd.buf_size = static_cast<int>(head);
  const AVInputFormat* probed = av_probe_input_format(&pd, 1);
  // Any other probed format is ignored in favour of the extension.
  if (probed && (std::strcmp(probed->name, "srt") == 0 || std::strcmp(probed->name, "ass") == 0))
    return probed;
  const std::string e = Lower(ext);
  if (e == "srt") return av_find_input_format("srt");
  if (e == "ass" || e == "ssa") return av_find_input_format("ass");
  return nullptr;
}

int ClampInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// Owns the demuxer, its memory reader and the decoder of one read.
class CFfmpegSubReader {
 public:
  explicit CFfmpegSubReader(const std::string& utf8) : m_Reader{&utf8} {}
  ~CFfmpegSubReader() {
    avcodec_free_context(&m_Dec);
    avformat_close_input(&m_Fmt);  // leaves the custom reader alone
    // Freed through m_Io->buffer because the AVIO context may have replaced the buffer it was
    // given.
    if (m_Io) av_freep(&m_Io->buffer);
    avio_context_free(&m_Io);
    av_packet_free(&m_Pkt);
  }

  EReadResult Open(const AVInputFormat* format) {
    m_Fmt = avformat_alloc_context();
    auto* buf = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (buf) m_Io = avio_alloc_context(buf, kIoBufferBytes, 0, &m_Reader, &ReadMem, nullptr, &SeekMem);
    if (!m_Io) av_free(buf);
    m_Pkt = av_packet_alloc();
    // Checked only after all three allocations; whatever was allocated is freed by the destructor.
    if (!m_Fmt || !m_Io || !m_Pkt) return EReadResult::kInternal;
    m_Fmt->pb = m_Io;
    m_Fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&m_Fmt, nullptr, format, nullptr) < 0)
      return EReadResult::kNotSubtitle;  // frees m_Fmt
    m_Stream = av_find_best_stream(m_Fmt, AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    if (m_Stream < 0) return EReadResult::kNoEvents;
    const AVStream* st = m_Fmt->streams[m_Stream];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return EReadResult::kInternal;
    m_Dec = avcodec_alloc_context3(codec);
    if (!m_Dec || avcodec_parameters_to_context(m_Dec, st->codecpar) < 0) return EReadResult::kInternal;
    m_Dec->pkt_timebase = st->time_base;
    if (avcodec_open2(m_Dec, codec, nullptr) < 0) return EReadResult::kInternal;
    return EReadResult::kOk;
  }

  // Every event with its place in the file, in the demuxer's order.
  void Read(std::vector<std::pair<int64_t, SBxEvent>>* out) {
    const AVRational tb = m_Fmt->streams[m_Stream]->time_base;
    // ASS events carry their place in the file; the SRT decoder passes braces
    // that are no override block through as text.
    const bool ass = m_Dec->codec_id == AV_CODEC_ID_ASS;
    const EBraceBlocks blocks = ass ? EBraceBlocks::kAll : EBraceBlocks::kOverridesOnly;
    while (av_read_frame(m_Fmt, m_Pkt) >= 0) {
      // Packets without a pts cannot be placed in time and are skipped.
      if (m_Pkt->stream_index == m_Stream && m_Pkt->pts != AV_NOPTS_VALUE) Decode(tb, ass, blocks, out);
      av_packet_unref(m_Pkt);
    }
  }

 private:
  void Decode(AVRational tb, bool byReadOrder, EBraceBlocks blocks,
              std::vector<std::pair<int64_t, SBxEvent>>* out) {
    AVSubtitle sub{};
    int got = 0;
    if (avcodec_decode_subtitle2(m_Dec, &sub, &got, m_Pkt) < 0 || !got) return;
    SBxEvent ev;
    // The default sort key is the packet's byte position; for ASS, the first rectangle's ReadOrder
    // replaces it when present.
    int64_t place = m_Pkt->pos;
    for (unsigned i = 0; i < sub.num_rects; ++i) {
      const char* ass = sub.rects[i]->ass;
      if (!ass) continue;
      if (byReadOrder && i == 0) {
        const long long order = AssEventReadOrder(ass);
        if (order >= 0) place = order;
      }
      const std::string text = AssEventText(ass, blocks);
      // Rectangles of one packet are joined with a newline, and empty ones are skipped.
      if (!ev.text.empty() && !text.empty()) ev.text += '\n';
      ev.text += text;
    }
    avsubtitle_free(&sub);
    if (IsBlank(ev.text)) return;
    const AVRational ms = {1, 1000};
    const int64_t begin = ClampInt(av_rescale_q(m_Pkt->pts, tb, ms));
    // A negative duration counts as zero, so endMs is never before beginMs. Example: time base
    // 1/100, pts 123 and duration 250 give beginMs 1230 and endMs 3730.
    const int64_t length = ClampInt(av_rescale_q(std::max<int64_t>(m_Pkt->duration, 0), tb, ms));
    ev.beginMs = static_cast<int>(begin);
    // begin and length are each clamped to int, so their sum fits in int64 before the final clamp.
    ev.endMs = ClampInt(begin + length);
    out->emplace_back(place, std::move(ev));
  }

  SMemReader m_Reader;
  AVFormatContext* m_Fmt = nullptr;
  AVIOContext* m_Io = nullptr;
  AVCodecContext* m_Dec = nullptr;
  AVPacket* m_Pkt = nullptr;
  int m_Stream = -1;
};

}  // namespace

EReadResult ReadEvents(const std::string& utf8, std::string_view ext, std::vector<SBxEvent>* events,
                       std::string* formatName) {
  events->clear();
  const AVInputFormat* format = PickFormat(utf8, ext);
  if (!format) return EReadResult::kNotSubtitle;
  *formatName = format->name;
  std::vector<std::pair<int64_t, SBxEvent>> placed;
  {
    // Scoped so the FFmpeg objects are released before sorting.
    CFfmpegSubReader reader(utf8);
    const EReadResult r = reader.Open(format);
    if (r != EReadResult::kOk) return r;
    reader.Read(&placed);
  }
  // Stable, so events with equal keys keep the demuxer's time order. Example: ReadOrder keys 2, 0,
  // 1 come out as 0, 1, 2.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  events->reserve(placed.size());
  for (auto& p : placed) events->push_back(std::move(p.second));
  // Files whose every event was dropped as blank also yield kNoEvents.
  return events->empty() ? EReadResult::kNoEvents : EReadResult::kOk;
}

}  // namespace NmBexlin
