#include "medialibs/lame_enc/CLameStream.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace NmLameEncDll {

using namespace NmDll::NmLameEnc;

namespace {

// Rates the encoder takes as input when it resamples.
constexpr uint32_t kMinInputRate = 4000;
constexpr uint32_t kMaxInputRate = 192000;
// The highest MP3 rate, and the highest bit rate the encoder writes at the
// MPEG-2.5 rates.
constexpr uint32_t kMaxMp3Rate = 48000;
constexpr uint32_t kMaxMpeg25Kbps = 64;
// The largest MP3 frame (MPEG-1 at 320 kbit/s and 32000 Hz, or MPEG-2.5 at
// 160 kbit/s and 8000 Hz, with padding) fits twice over.
constexpr size_t kMaxFrameBytes = 2880;
// The encoder's own bound on what one call may emit beyond 1.25 bytes a sample.
constexpr uint32_t kEncoderSlack = 7200;

// 1 MPEG-1, 0 MPEG-2, 2 MPEG-2.5 (the encoder's numbering), -1 not an MP3 rate.
int MpegVersionOf(uint32_t rate) {
  switch (rate) {
    case 32000:
    case 44100:
    case 48000:
      return 1;
    case 16000:
    case 22050:
    case 24000:
      return 0;
    case 8000:
    case 11025:
    case 12000:
      return 2;
    default:
      return -1;
  }
}

// The rate a source of this rate is encoded at: its own when it is an MP3
// rate, else the next MP3 rate above it, at most kMaxMp3Rate.
uint32_t OutputRateFor(uint32_t rate) {
  static const uint32_t kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, kMaxMp3Rate};
  for (uint32_t r : kRates)
    if (r >= rate) return r;
  return kMaxMp3Rate;
}

bool IsBitrateOf(int mpegVersion, uint32_t kbps) {
  static const uint32_t kMpeg1[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const uint32_t kMpeg2[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  const uint32_t* begin = mpegVersion == 1 ? std::begin(kMpeg1) : std::begin(kMpeg2);
  const uint32_t* end = mpegVersion == 1 ? std::end(kMpeg1) : std::end(kMpeg2);
  return std::find(begin, end, kbps) != end;
}

void Quiet(const char*, va_list) {}

// Where the first MPEG frame starts: after an ID3v2 tag when the file has one.
long FirstFrameOffset(std::FILE* f) {
  unsigned char h[10];
  if (std::fread(h, 1, sizeof h, f) != sizeof h || std::memcmp(h, "ID3", 3) != 0) return 0;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return -1;
  long size = (long{h[6]} << 21) | (long{h[7]} << 14) | (long{h[8]} << 7) | long{h[9]};
  size += 10;
  if (h[5] & 0x10) size += 10;  // footer
  return size;
}

bool SameFrameHeader(const unsigned char* a, const unsigned char* b) {
  constexpr unsigned char kNoModeExtension = 0xCF;
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] &&
         (a[3] & kNoModeExtension) == (b[3] & kNoModeExtension);
}

}  // namespace

int CLameStream::Create(const SLameConfig& config, std::unique_ptr<CLameStream>* out) {
  if (config.configId != kLameConfigId || config.version != kLameConfigVersion ||
      config.size != kLameConfigSize)
    return kBeErrInvalidConfig;
  const uint32_t outRate = config.reSampleRate ? config.reSampleRate : OutputRateFor(config.sampleRate);
  const int mpegVersion = MpegVersionOf(outRate);
  const bool modeOk =
      config.mode == kModeStereo || config.mode == kModeJointStereo || config.mode == kModeMono;
  const bool presetOk = config.preset == kPresetNone || config.preset == kPresetCbr;
  const bool emphasisOk = config.emphasis == 0 || config.emphasis == 1 || config.emphasis == 3;
  if (mpegVersion < 0 || config.sampleRate < kMinInputRate || config.sampleRate > kMaxInputRate ||
      !IsBitrateOf(mpegVersion, config.bitrate) || !modeOk || !presetOk || config.mpegVersion > 1 ||
      config.enableVbr != 0 || !emphasisOk || config.quality > 10)
    return kBeErrUnsupportedFormat;

  lame_global_flags* flags = lame_init();
  if (!flags) return kBeErrOutOfMemory;
  std::unique_ptr<CLameStream> stream(new CLameStream(flags, config.mode == kModeMono ? 1 : 2));
  const int result = stream->Setup(config, outRate);
  if (result == kBeErrSuccessful) *out = std::move(stream);
  return result;
}

int CLameStream::Setup(const SLameConfig& config, uint32_t outRate) {
  lame_set_errorf(m_Flags, &Quiet);
  lame_set_debugf(m_Flags, &Quiet);
  lame_set_msgf(m_Flags, &Quiet);
  lame_set_in_samplerate(m_Flags, static_cast<int>(config.sampleRate));
  lame_set_out_samplerate(m_Flags, static_cast<int>(outRate));
  lame_set_num_channels(m_Flags, m_Channels);
  lame_set_mode(m_Flags, config.mode == kModeMono          ? MONO
                         : config.mode == kModeJointStereo ? JOINT_STEREO
                                                           : STEREO);
  lame_set_VBR(m_Flags, vbr_off);
  // MPEG-2.5 frames carry at most kMaxMpeg25Kbps here; a higher rate asked is lowered to it.
  const bool mpeg25 = MpegVersionOf(outRate) == 2;
  const uint32_t kbps = mpeg25 ? std::min(config.bitrate, kMaxMpeg25Kbps) : config.bitrate;
  lame_set_brate(m_Flags, static_cast<int>(kbps));
  lame_set_emphasis(m_Flags, static_cast<int>(config.emphasis));
  lame_set_extension(m_Flags, config.privateBit != 0);
  lame_set_error_protection(m_Flags, config.crc != 0);
  lame_set_copyright(m_Flags, config.copyright != 0);
  lame_set_original(m_Flags, config.original != 0);
  lame_set_disable_reservoir(m_Flags, config.noBitReservoir != 0);
  lame_set_strict_ISO(m_Flags, config.strictIso != 0);
  if (config.quality != 0) lame_set_quality(m_Flags, static_cast<int>(config.quality) - 1);
  lame_set_bWriteVbrTag(m_Flags, 1);
  lame_set_write_id3tag_automatic(m_Flags, 0);
  if (lame_init_params(m_Flags) < 0) return kBeErrUnsupportedFormat;
  // The encoder rounds what it cannot do to something near; refuse that instead.
  if (lame_get_out_samplerate(m_Flags) != static_cast<int>(outRate) ||
      lame_get_brate(m_Flags) != static_cast<int>(kbps) || lame_get_VBR(m_Flags) != vbr_off)
    return kBeErrUnsupportedFormat;

  const uint32_t frame = static_cast<uint32_t>(lame_get_framesize(m_Flags));
  const uint64_t inputFrames = (uint64_t{frame} * config.sampleRate + outRate - 1) / outRate;
  m_ChunkSamples = static_cast<uint32_t>(inputFrames) * static_cast<uint32_t>(m_Channels);
  m_BufferSize = static_cast<uint32_t>(std::max<uint64_t>(inputFrames, frame) * 5 / 4) + kEncoderSlack;
  return kBeErrSuccessful;
}

CLameStream::~CLameStream() { lame_close(m_Flags); }

int CLameStream::Encode(uint32_t samples, const int16_t* pcm, uint8_t* mp3, uint32_t* mp3Bytes) {
  if (!mp3 || !mp3Bytes || (!pcm && samples != 0) || m_Flushed || samples > m_ChunkSamples ||
      samples % static_cast<uint32_t>(m_Channels) != 0)
    return kBeErrBadCall;
  *mp3Bytes = 0;
  if (samples == 0) return kBeErrSuccessful;
  const int frames = static_cast<int>(samples) / m_Channels;
  const int size = static_cast<int>(m_BufferSize);
  // The encoder only reads the PCM; its prototype just lacks the const.
  short* in = const_cast<short*>(reinterpret_cast<const short*>(pcm));
  const int n = m_Channels == 1 ? lame_encode_buffer(m_Flags, in, in, frames, mp3, size)
                                : lame_encode_buffer_interleaved(m_Flags, in, frames, mp3, size);
  if (n < 0) return kBeErrEncoder;
  *mp3Bytes = static_cast<uint32_t>(n);
  return kBeErrSuccessful;
}

int CLameStream::Flush(uint8_t* mp3, uint32_t* mp3Bytes) {
  if (!mp3 || !mp3Bytes || m_Flushed) return kBeErrBadCall;
  *mp3Bytes = 0;
  const int n = lame_encode_flush(m_Flags, mp3, static_cast<int>(m_BufferSize));
  if (n < 0) return kBeErrEncoder;
  m_Flushed = true;
  *mp3Bytes = static_cast<uint32_t>(n);
  return kBeErrSuccessful;
}

int CLameStream::WriteTag(const char* path) {
  if (!path || !m_Flushed) return kBeErrBadCall;
  unsigned char tag[kMaxFrameBytes];
  const size_t n = lame_get_lametag_frame(m_Flags, tag, sizeof tag);
  if (n < 4 || n > sizeof tag) return kBeErrEncoder;

  std::FILE* f = std::fopen(path, "r+b");
  if (!f) return kBeErrFile;
  int result = kBeErrFile;
  const long offset = FirstFrameOffset(f);
  std::vector<unsigned char> old(n);
  // The reserved frame carries the tag's own frame header (but for the joint
  // stereo extension bits): anything else there is not this stream's reserved
  // frame and stays untouched.
  if (offset >= 0 && std::fseek(f, offset, SEEK_SET) == 0 && std::fread(old.data(), 1, n, f) == n &&
      SameFrameHeader(old.data(), tag) && std::fseek(f, offset, SEEK_SET) == 0 &&
      std::fwrite(tag, 1, n, f) == n && std::fflush(f) == 0)
    result = kBeErrSuccessful;
  if (std::fclose(f) != 0) result = kBeErrFile;
  return result;
}

}  // namespace NmLameEncDll
