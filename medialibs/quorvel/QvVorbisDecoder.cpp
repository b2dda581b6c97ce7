/*
 * Decodes Ogg Vorbis files to interleaved signed 16-bit frames through libvorbisfile and keeps a
 * frame position in step with each seek and read. Open reads the rate, channel count and length.
 * For more than two channels it also builds one left and one right weight per source channel. Read
 * decodes wide files into a scratch buffer and mixes each frame down with those weights. Mono and
 * stereo files go straight into the caller's buffer. Seek and Read use the open file, so they need
 * a successful Open first.
 */
#include "medialibs/quorvel/QvVorbisDecoder.h"

#include <algorithm>
#include <cmath>

#include "medialibs/quorvel/QvLog.h"

namespace NmQuorvel {

namespace {

// ov_read is given the host's byte order, so the bytes it writes read back as native int16_t
// samples.
constexpr int kHostBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0;

// Where a channel goes in the stereo mix.
enum EPlace { kLeft, kRight, kCentre, kSurroundLeft, kSurroundRight, kRearCentre, kLfe };

// Vorbis's channel order for three to eight channels.
const std::vector<EPlace>& VorbisPlaces(int channels) {
  // Indexed by channels - 3, so only 3 to 8 channels can be asked for, and Open calls this only in
  // that range. The eight-channel order gives its rear pair the side pair's places, and so the
  // same weights.
  static const std::vector<EPlace> kOrders[] = {
      {kLeft, kCentre, kRight},
      {kLeft, kRight, kSurroundLeft, kSurroundRight},
      {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight},
      {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight, kLfe},
      {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight, kRearCentre, kLfe},
      {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight, kSurroundLeft, kSurroundRight, kLfe},
  };
  return kOrders[channels - 3];
}

}  // namespace

CVorbisDecoder::~CVorbisDecoder() {
  // Set only after ov_fopen succeeded, so a file that never opened is not cleared.
  if (m_Opened) ov_clear(&m_File);
}

int CVorbisDecoder::Open(const char* path) {
  // On this failure m_Opened stays false, so the destructor leaves m_File alone.
  if (ov_fopen(path, &m_File) != 0) return -1;
  m_Opened = true;
  const vorbis_info* info = ov_info(&m_File, -1);
  const ogg_int64_t total = ov_pcm_total(&m_File, -1);
  // A -1 from here on still leaves the file open, and the destructor clears it.
  if (!info || info->channels < 1 || info->rate < 1 || total < 0) return -1;
  m_Rate = static_cast<int>(info->rate);
  m_SrcChannels = info->channels;
  // The output is at most stereo; wider files are mixed down in Read.
  m_Channels = std::min(m_SrcChannels, 2);
  m_Length = total;
  m_Pos = 0;
  if (m_SrcChannels > 2) {
    // sqrt(0.5), about 0.707, is the -3 dB weight used for the centre and the side channels.
    const float half = std::sqrt(0.5F);
    m_MixLeft.assign(m_SrcChannels, 0);
    m_MixRight.assign(m_SrcChannels, 0);
    for (int c = 0; c < m_SrcChannels; ++c) {
      // Beyond eight channels the order is the application's: alternate the sides.
      const EPlace place = m_SrcChannels <= 8 ? VorbisPlaces(m_SrcChannels)[c] : (c % 2 ? kRight : kLeft);
      switch (place) {
        case kLeft:
          m_MixLeft[c] = 1;
          break;
        case kRight:
          m_MixRight[c] = 1;
          break;
        case kCentre:
          m_MixLeft[c] = m_MixRight[c] = half;
          break;
        case kSurroundLeft:
          m_MixLeft[c] = half;
          break;
        case kSurroundRight:
          m_MixRight[c] = half;
          break;
        case kRearCentre:
          // The rear centre goes to both sides at 0.5 each.
          m_MixLeft[c] = m_MixRight[c] = 0.5F;
          break;
        // The LFE keeps a zero weight on both sides, so it is dropped from the mix.
        case kLfe:
          break;
      }
    }
    float sumLeft = 0, sumRight = 0;
    for (int c = 0; c < m_SrcChannels; ++c) {
      sumLeft += m_MixLeft[c];
      sumRight += m_MixRight[c];
    }
    // The floor of 1 means weights are only ever scaled down. For 5.1 (L C R SL SR LFE), each side
    // sums to 1 + 0.707 + 0.707 = 2.414, so the scale is 0.414. The fronts then weigh 0.414, and
    // the centre and sides 0.293. Even a frame at full scale in every channel stays within range.
    const float scale = 1 / std::max({sumLeft, sumRight, 1.0F});
    for (int c = 0; c < m_SrcChannels; ++c) {
      m_MixLeft[c] *= scale;
      m_MixRight[c] *= scale;
    }
  }
  return 0;
}

int CVorbisDecoder::Seek(int64_t frame) {
  // Out-of-range targets are pulled in: -5 seeks to frame 0, and anything past the length seeks to
  // the length itself.
  frame = std::clamp<int64_t>(frame, 0, m_Length);
  const int rc = ov_pcm_seek(&m_File, frame);
  if (rc != 0) {
    Log(4, "NmQuorvel::CVorbisDecoder::Seek", "ov_pcm_seek(%lld) failed: %d\n", static_cast<long long>(frame),
        rc);
    return -1;
  }
  // The position changes only after a seek succeeds; a failed seek leaves m_Pos as it was.
  m_Pos = frame;
  return 0;
}

int CVorbisDecoder::Read(int16_t* out, int maxFrames) {
  if (maxFrames <= 0) return 0;
  // Wide files decode into m_Wide, sized for maxFrames source frames, because the caller's buffer
  // holds only two channels per frame.
  const bool wide = m_SrcChannels > 2;
  int16_t* dst = out;
  if (wide) {
    m_Wide.resize(static_cast<size_t>(maxFrames) * m_SrcChannels);
    dst = m_Wide.data();
  }
  const int frameBytes = 2 * m_SrcChannels;
  int got = 0;
  while (got < maxFrames) {
    int section = 0;
    // ov_read may return fewer bytes than asked, so the loop keeps asking at the next frame until
    // maxFrames are in or the stream ends. The arguments ask for 2-byte signed samples.
    const long n = ov_read(&m_File, reinterpret_cast<char*>(dst + static_cast<size_t>(got) * m_SrcChannels),
                           (maxFrames - got) * frameBytes, kHostBigEndian, 2, 1, &section);
    if (n == OV_HOLE) continue;  // a gap in the stream: the data after it is fine
    if (n < 0) {
      Log(4, "NmQuorvel::CVorbisDecoder::Read", "ov_read failed: %ld\n", n);
      // An error with nothing read is answered with -1. An error after some frames stops the read
      // and returns those frames.
      if (got == 0) return -1;
      break;
    }
    // A return of 0 bytes is the end of the stream.
    if (n == 0) break;
    got += static_cast<int>(n / frameBytes);
  }
  if (wide) {
    for (int i = 0; i < got; ++i) {
      const int16_t* frame = m_Wide.data() + static_cast<size_t>(i) * m_SrcChannels;
      float left = 0, right = 0;
      for (int c = 0; c < m_SrcChannels; ++c) {
        left += frame[c] * m_MixLeft[c];
        right += frame[c] * m_MixRight[c];
      }
      // Each side's weights sum to at most 1, so the mix stays in range; the clamp covers float
      // rounding at the edges.
      out[2 * i] = static_cast<int16_t>(std::lround(std::clamp(left, -32768.0F, 32767.0F)));
      out[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(right, -32768.0F, 32767.0F)));
    }
  }
  m_Pos += got;
  return got;
}

}  // namespace NmQuorvel
