/*
 * Loads a VobSub pair (a .idx text index and a .sub packet file) and serves its pictures per
 * language. LoadUtf8 resolves both names and parses the index. ReadPackets then runs FFmpeg's
 * vobsub demuxer over the cleaned index held in memory; the demuxer opens the .sub itself, and
 * each packet is filed under its language with begin and end times. OpenDecoder prepares a DVD
 * subtitle decoder whose extradata is the index header. Once SelectLanguage is called, the
 * index-based getters read that language. GetImage draws into a pixel buffer the object reuses on
 * every call. Any failure during a load calls Close, leaving the object empty.
 */
#include "medialibs/tamrix/CVobSubLoader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "medialibs/common/SpuParse.h"
#include "medialibs/tamrix/TxLanguages.h"
#include "medialibs/tamrix/TxLog.h"
#include "medialibs/tamrix/TxSpu.h"
#include "medialibs/tamrix/TxUtf.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace NmTamrix {

using namespace NmDll::NmVobSubDll;

namespace {

constexpr const char* kFunc = "NmTamrix::CVobSubLoader::Load";
// 32 MiB; a larger index is refused while it is being read.
constexpr int64_t kMaxIdxSize = 32 << 20;
// Without a stop command a picture shows until the next one, at most this long.
constexpr int kDefaultShowMs = 5000;

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only a dot after the last slash counts: /a.b/file gives an empty suffix, /x/File.IDX gives .idx.
std::string LowerSuffix(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string s = path.substr(dot);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Stops and fails as soon as more than limit bytes are held, so an oversized file is not read to
// its end. out may be partly filled on failure.
bool ReadWhole(const std::string& path, int64_t limit, std::string* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
    out->append(buf, n);
    if (static_cast<int64_t>(out->size()) > limit) {
      ok = false;
      break;
    }
  }
  ok = ok && !std::ferror(f);
  std::fclose(f);
  return ok;
}

// The demuxer reads the cleaned .idx from memory.
struct SMemReader {
  const std::string* text;
  size_t pos;
};

// Gives the demuxer up to size bytes from pos and returns AVERROR_EOF once the text is used up.
int ReadMem(void* opaque, uint8_t* buf, int size) {
  auto* r = static_cast<SMemReader*>(opaque);
  const size_t n = std::min(static_cast<size_t>(size), r->text->size() - r->pos);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buf, r->text->data() + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

}  // namespace

CVobSubLoader::~CVobSubLoader() { Close(); }

void CVobSubLoader::Destroy() { delete this; }

// Resets to the state of a new object. avcodec_free_context accepts a null context, so this is
// also safe before any load.
void CVobSubLoader::Close() {
  m_Idx = SIdxFile();
  m_Subs.clear();
  m_Selected = -1;
  avcodec_free_context(&m_Decoder);
  m_Pixels.clear();
  m_Entries.clear();
}

int CVobSubLoader::Load(const char16_t* path) { return LoadUtf8(Utf16ToUtf8(path)); }

int CVobSubLoader::LoadUtf8(const std::string& path) {
  // Any previous load is dropped first, even if this one fails.
  Close();
  if (path.empty()) {
    Log(4, kFunc, "no input file\n");
    return kVobSubErrNoInput;
  }
  const std::string suffix = LowerSuffix(path);
  if (suffix == ".rar") {
    Log(4, kFunc, "%s: archives are not read\n", path.c_str());
    return kVobSubErrNoUnrar;
  }
  std::string idxPath = path;
  if (suffix == ".sub") {
    // /a/Movie.SUB gives /a/Movie.IDX; any other case spelling, such as movie.Sub, gives .idx.
    idxPath =
        path.substr(0, path.size() - 4) + (path.compare(path.size() - 4, 4, ".SUB") == 0 ? ".IDX" : ".idx");
  } else if (suffix != ".idx") {
    // For other names the suffix is appended. .idx is used if it exists or if .IDX does not, so a
    // missing index is reported under the .idx name.
    idxPath = IsFile(path + ".idx") || !IsFile(path + ".IDX") ? path + ".idx" : path + ".IDX";
  }
  // The demuxer finds the .sub the same way: ".SUB" beside ".IDX", ".sub" otherwise.
  const std::string subPath = idxPath.substr(0, idxPath.size() - 4) +
                              (idxPath.compare(idxPath.size() - 4, 4, ".IDX") == 0 ? ".SUB" : ".sub");
  std::string text;
  if (!IsFile(idxPath) || !ReadWhole(idxPath, kMaxIdxSize, &text)) {
    Log(4, kFunc, "cannot read %s\n", idxPath.c_str());
    return kVobSubErrOpenIdx;
  }
  struct stat st;
  // The .sub must exist and open for reading; its size from stat goes to ParseIdx.
  FILE* sub = IsFile(subPath) ? std::fopen(subPath.c_str(), "rb") : nullptr;
  if (!sub || ::stat(subPath.c_str(), &st) != 0) {
    if (sub) std::fclose(sub);
    Log(4, kFunc, "cannot open %s\n", subPath.c_str());
    return kVobSubErrOpenSub;
  }
  std::fclose(sub);
  if (!ParseIdx(text, st.st_size, &m_Idx)) {
    Log(4, kFunc, "%s is not a VobSub index\n", idxPath.c_str());
    Close();
    return kVobSubErrParseIdx;
  }
  if (m_Idx.droppedLines)
    Log(3, kFunc, "%d damaged lines of %s left out\n", m_Idx.droppedLines, idxPath.c_str());
  // One packet list per index language, in the same order, so one index selects both.
  m_Subs.assign(m_Idx.languages.size(), {});
  const int rc = ReadPackets(idxPath);
  if (rc != 0) {
    Close();
    return rc;
  }
  if (!OpenDecoder()) {
    Close();
    return kVobSubErrInternal;
  }
  return 0;
}

int CVobSubLoader::ReadPackets(const std::string& idxPath) {
  int total = 0;
  for (const SIdxLanguage& l : m_Idx.languages) total += l.timestamps;
  // An index without timestamps loads with empty lists, and the demuxer is never run.
  if (total == 0) return 0;
  const AVInputFormat* fmt = av_find_input_format("vobsub");
  AVFormatContext* ctx = avformat_alloc_context();
  const int bufSize = 4096;
  uint8_t* buf = static_cast<uint8_t*>(av_malloc(bufSize));
  SMemReader reader{&m_Idx.demuxText, 0};
  // Once the context holds buf, cleanup frees io->buffer, the pointer the context currently owns,
  // rather than buf.
  AVIOContext* io = buf ? avio_alloc_context(buf, bufSize, 0, &reader, &ReadMem, nullptr, nullptr) : nullptr;
  if (!fmt || !ctx || !io) {
    if (io)
      av_free(io->buffer);
    else
      av_free(buf);
    avio_context_free(&io);
    avformat_free_context(ctx);
    return kVobSubErrInternal;
  }
  ctx->pb = io;
  // With AVFMT_FLAG_CUSTOM_IO, avformat_close_input leaves pb open, so io is freed by hand below.
  ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
  // The demuxer opens the .sub by the name it derives from this one.
  const std::string url = "file:" + idxPath;
  // On failure avformat_open_input frees ctx itself, so only io is released here.
  int rc = avformat_open_input(&ctx, url.c_str(), fmt, nullptr);
  if (rc < 0) {
    Log(4, kFunc, "the demuxer cannot read %s\n", idxPath.c_str());
    av_free(io->buffer);
    avio_context_free(&io);
    return kVobSubErrParseIdx;
  }
  // Each demuxer stream maps to the index language with the same id. Streams without a match stay
  // -1, and their packets are dropped.
  std::vector<int> langOfStream(ctx->nb_streams, -1);
  for (unsigned s = 0; s < ctx->nb_streams; ++s) {
    for (size_t l = 0; l < m_Idx.languages.size(); ++l)
      if (m_Idx.languages[l].index == ctx->streams[s]->id) langOfStream[s] = static_cast<int>(l);
  }
  AVPacket* pkt = av_packet_alloc();
  int dropped = 0;
  // Every timestamp gives at most one packet (or one error): the loop ends.
  for (int n = 0; pkt && n < total + 1; ++n) {
    rc = av_read_frame(ctx, pkt);
    if (rc == AVERROR_EOF) break;
    if (rc < 0) {
      ++dropped;
      continue;
    }
    SSpuInfo info;
    const int lang =
        pkt->stream_index < static_cast<int>(langOfStream.size()) ? langOfStream[pkt->stream_index] : -1;
    // A packet is dropped if it has no language or no time, or if its control data does not parse.
    if (lang < 0 || pkt->pts == AV_NOPTS_VALUE || !ParseSpu(pkt->data, pkt->size, &info)) {
      ++dropped;
      av_packet_unref(pkt);
      continue;
    }
    SSub sub;
    sub.begin = static_cast<int>(pkt->pts);
    // A stop offset from the control data gives the end. Otherwise the end stays -1 until the pass
    // below fills it.
    sub.end = info.stopMs >= 0 ? sub.begin + info.stopMs : -1;
    sub.param = info.controlOffset;
    sub.length = info.size;
    sub.packet.assign(pkt->data, pkt->data + info.size);
    // Only info.size bytes are kept, followed by zeroed padding for FFmpeg's decoder; length stays
    // the unpadded size.
    sub.packet.resize(info.size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    m_Subs[lang].push_back(std::move(sub));
    av_packet_unref(pkt);
  }
  av_packet_free(&pkt);
  avformat_close_input(&ctx);
  av_free(io->buffer);
  avio_context_free(&io);
  if (dropped) Log(3, kFunc, "%d damaged pictures of %s left out\n", dropped, idxPath.c_str());
  for (std::vector<SSub>& subs : m_Subs) {
    // File order is time order within a language; a picture without a stop
    // command shows until the next one.
    for (size_t i = 0; i < subs.size(); ++i) {
      if (subs[i].end >= 0) continue;
      // With begin 1000: next 2500 gives end 2500; next 9000 is capped at 6000; a last picture, or
      // a next one not later, also gets 6000.
      const int next = i + 1 < subs.size() ? subs[i + 1].begin : subs[i].begin + kDefaultShowMs;
      subs[i].end = next > subs[i].begin ? std::min(next, subs[i].begin + kDefaultShowMs)
                                         : subs[i].begin + kDefaultShowMs;
    }
  }
  return 0;
}

bool CVobSubLoader::OpenDecoder() {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVD_SUBTITLE);
  if (!codec) return false;
  m_Decoder = avcodec_alloc_context3(codec);
  if (!m_Decoder) return false;
  const std::string& head = m_Idx.demuxText;
  // The header runs up to and including the newline before the first "id:" line; with no such line
  // it is the whole text.
  const size_t headLen = head.find("\nid:") == std::string::npos ? head.size() : head.find("\nid:") + 1;
  // av_mallocz zeroes the padding after the copied header.
  m_Decoder->extradata = static_cast<uint8_t*>(av_mallocz(headLen + AV_INPUT_BUFFER_PADDING_SIZE));
  if (!m_Decoder->extradata) return false;
  std::memcpy(m_Decoder->extradata, head.data(), headLen);
  m_Decoder->extradata_size = static_cast<int>(headLen);
  return avcodec_open2(m_Decoder, codec, nullptr) == 0;
}

int CVobSubLoader::GetLanguageCount() { return static_cast<int>(m_Idx.languages.size()); }

int CVobSubLoader::GetLanguageInfo(int index, char16_t* code, int codeSize, char16_t* name, int nameSize) {
  // Both outputs are cleared first, so a bad index still leaves empty strings.
  CopyUtf16(u"", code, codeSize);
  CopyUtf16(u"", name, nameSize);
  if (index < 0 || index >= GetLanguageCount()) return -1;
  const std::string& c = m_Idx.languages[index].code;
  const char* n = LanguageName(c);
  CopyUtf16(Utf8ToUtf16(c), code, codeSize);
  // An unknown code shows the code itself; an empty code shows "Unknown".
  CopyUtf16(Utf8ToUtf16(n ? n : c.empty() ? "Unknown" : c), name, nameSize);
  return 0;
}

void CVobSubLoader::GetPalette(uint32_t palette[16]) {
  std::memcpy(palette, m_Idx.palette, sizeof(m_Idx.palette));
}

void CVobSubLoader::GetCustomColors(bool* inUse, uint32_t colors[4]) {
  *inUse = m_Idx.customOn;
  std::memcpy(colors, m_Idx.custom, sizeof(m_Idx.custom));
}

int CVobSubLoader::SelectLanguage(int index) {
  if (index < 0 || index >= GetLanguageCount()) return -1;
  m_Selected = index;
  return 0;
}

int CVobSubLoader::GetSubtitleCount() {
  // With no language selected every index is out of range, here and in Sub.
  return m_Selected < 0 ? 0 : static_cast<int>(m_Subs[m_Selected].size());
}

const CVobSubLoader::SSub* CVobSubLoader::Sub(int i) const {
  if (m_Selected < 0 || i < 0 || i >= static_cast<int>(m_Subs[m_Selected].size())) return nullptr;
  return &m_Subs[m_Selected][i];
}

// An out-of-range index reads as 0, not as an error.
int CVobSubLoader::GetBegin(int i) { return Sub(i) ? Sub(i)->begin : 0; }

int CVobSubLoader::GetEnd(int i) { return Sub(i) ? Sub(i)->end : 0; }

int CVobSubLoader::GetPacket(int i, const uint8_t** packet, int* length, int* param) {
  const SSub* s = Sub(i);
  *packet = s ? s->packet.data() : nullptr;
  *length = s ? s->length : 0;
  *param = s ? s->param : 0;
  return s ? 0 : -1;
}

int CVobSubLoader::GetImage(int i, int* x0, int* y0, int* x1, int* y1, const uint32_t** pixels) {
  *x0 = *y0 = *x1 = *y1 = 0;
  *pixels = nullptr;
  const SSub* s = Sub(i);
  if (!s || !m_Decoder) return -1;
  // Returns 1 if the packet is not all-clear and needs normal decoding, 0 if the picture is drawn,
  // -1 on failure.
  const int allClear = GetAllClearImage(*s, x0, y0, x1, y1, pixels);
  if (allClear <= 0) return allClear;
  // Each call decodes one packet on its own; flushing drops whatever an earlier call left in the
  // decoder.
  avcodec_flush_buffers(m_Decoder);
  AVPacket* pkt = av_packet_alloc();
  if (!pkt) return -1;
  // The packet borrows the stored bytes without a buffer reference, so av_packet_free leaves them
  // alone.
  pkt->data = const_cast<uint8_t*>(s->packet.data());
  pkt->size = s->length;
  AVSubtitle sub;
  int got = 0;
  const int rc = avcodec_decode_subtitle2(m_Decoder, &sub, &got, pkt);
  av_packet_free(&pkt);
  if (rc < 0 || !got) return -1;
  int result = -1;
  // Only the first rectangle is drawn.
  const AVSubtitleRect* r = sub.num_rects > 0 ? sub.rects[0] : nullptr;
  if (r && r->type == SUBTITLE_BITMAP && r->w > 0 && r->h > 0 && r->data[0] && r->data[1]) {
    uint32_t colors[256];
    const uint32_t* pal = reinterpret_cast<const uint32_t*>(r->data[1]);
    const int nc = std::min(r->nb_colors, 256);
    for (int c = 0; c < 256; ++c) {
      colors[c] = c < nc ? pal[c] : 0;
      // Custom colours replace the RGB of the first four entries and keep their alpha.
      if (m_Idx.customOn && c < 4) colors[c] = (colors[c] & 0xFF000000u) | m_Idx.custom[c];
    }
    m_Pixels.resize(static_cast<size_t>(r->w) * r->h);
    for (int y = 0; y < r->h; ++y) {
      const uint8_t* src = r->data[0] + static_cast<size_t>(y) * r->linesize[0];
      uint32_t* dst = m_Pixels.data() + static_cast<size_t>(y) * r->w;
      for (int x = 0; x < r->w; ++x) dst[x] = colors[src[x]];
    }
    *x0 = r->x;
    *y0 = r->y;
    *x1 = r->x + r->w;
    *y1 = r->y + r->h;
    *pixels = m_Pixels.data();
    result = 0;
  }
  avsubtitle_free(&sub);
  return result;
}

int CVobSubLoader::GetAllClearImage(const SSub& s, int* x0, int* y0, int* x1, int* y1,
                                    const uint32_t** pixels) {
  // Read as the material's decoder reads the packet it is handed (GetPacket).
  NmLibSpu::SSpuControl c;
  // Returning 1 sends every packet that is not an all-clear picture with both area and fields back
  // to FFmpeg.
  if (!NmLibSpu::ReadSpuControl(s.packet.data(), s.length, s.param, NmLibSpu::kDecoderWalk, &c) ||
      !NmLibSpu::IsAllClear(c) || !c.hasArea || !c.hasFields)
    return 1;
  // Area bounds are inclusive: x1 100 and x2 109 give width 10.
  const int w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
  if (w <= 0 || h <= 0) return -1;
  try {
    m_Entries.resize(static_cast<size_t>(w) * h);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  NmLibSpu::SSpuEntryCounts counts;
  if (!NmLibSpu::DecodeSpuFields(s.packet.data(), s.length, c.fieldOffset, w, h, m_Entries.data(), &counts))
    return -1;
  // The most frequent entry is taken as the background, which the crop below leaves out.
  const int bg = NmLibSpu::BackgroundEntry(counts);
  // The smallest rectangle around the entries that are not background, as FFmpeg
  // crops its pictures to what is not transparent.
  int left = w, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = m_Entries.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      if (row[x] == bg) continue;
      if (top < 0) top = y;
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  // A picture that is all background has nothing to show.
  if (top < 0) return -1;
  uint32_t colors[4];
  for (int k = 0; k < 4; ++k) {
    // colorIdx holds four 4-bit palette indexes, entry k in bits 4k to 4k+3: with 0x3210, entry 2
    // uses palette[2].
    const uint32_t rgb = m_Idx.customOn ? m_Idx.custom[k] : m_Idx.palette[(c.colorIdx >> (4 * k)) & 0x0F];
    // The background becomes fully transparent; every other entry is opaque.
    colors[k] = k == bg ? 0 : 0xFF000000u | (rgb & 0xFFFFFFu);
  }
  const int outW = right - left + 1, outH = bottom - top + 1;
  try {
    m_Pixels.resize(static_cast<size_t>(outW) * outH);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int y = 0; y < outH; ++y) {
    // Rows start at the crop's top and left, inside the full decoded area.
    const uint8_t* src = m_Entries.data() + static_cast<size_t>(top + y) * w + left;
    uint32_t* dst = m_Pixels.data() + static_cast<size_t>(y) * outW;
    for (int x = 0; x < outW; ++x) dst[x] = colors[src[x]];
  }
  *x0 = c.x1 + left;
  *y0 = c.y1 + top;
  *x1 = *x0 + outW;
  *y1 = *y0 + outH;
  *pixels = m_Pixels.data();
  // The position adds the crop to the area's corner, with exclusive ends as in GetImage.
  return 0;
}

}  // namespace NmTamrix
