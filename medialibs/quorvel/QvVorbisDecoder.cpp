#include "medialibs/quorvel/QvVorbisDecoder.h"

#include <algorithm>

#include "medialibs/quorvel/QvLog.h"

namespace NmQuorvel {

namespace {
constexpr int kHostBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0;
}

CVorbisDecoder::~CVorbisDecoder() {
  if (m_Opened) ov_clear(&m_File);
}

int CVorbisDecoder::Open(const char* path) {
  if (ov_fopen(path, &m_File) != 0) return -1;
  m_Opened = true;
  const vorbis_info* info = ov_info(&m_File, -1);
  const ogg_int64_t total = ov_pcm_total(&m_File, -1);
  if (!info || info->channels < 1 || info->rate < 1 || total < 0) return -1;
  m_Rate = static_cast<int>(info->rate);
  m_SrcChannels = info->channels;
  m_Channels = std::min(m_SrcChannels, 2);
  m_Length = total;
  m_Pos = 0;
  return 0;
}

int CVorbisDecoder::Seek(int64_t frame) {
  frame = std::clamp<int64_t>(frame, 0, m_Length);
  const int rc = ov_pcm_seek(&m_File, frame);
  if (rc != 0) {
    Log(4, "NmQuorvel::CVorbisDecoder::Seek", "ov_pcm_seek(%lld) failed: %d\n", static_cast<long long>(frame),
        rc);
    return -1;
  }
  m_Pos = frame;
  return 0;
}

int CVorbisDecoder::Read(int16_t* out, int maxFrames) {
  if (maxFrames <= 0) return 0;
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
    const long n = ov_read(&m_File, reinterpret_cast<char*>(dst + static_cast<size_t>(got) * m_SrcChannels),
                           (maxFrames - got) * frameBytes, kHostBigEndian, 2, 1, &section);
    if (n == OV_HOLE) continue;  // a gap in the stream: the data after it is fine
    if (n < 0) {
      Log(4, "NmQuorvel::CVorbisDecoder::Read", "ov_read failed: %ld\n", n);
      if (got == 0) return -1;
      break;
    }
    if (n == 0) break;
    got += static_cast<int>(n / frameBytes);
  }
  if (wide) {
    // Vorbis orders three or more channels front left, centre, front right, ...
    for (int i = 0; i < got; ++i) {
      out[2 * i] = m_Wide[static_cast<size_t>(i) * m_SrcChannels];
      out[2 * i + 1] = m_Wide[static_cast<size_t>(i) * m_SrcChannels + 2];
    }
  }
  m_Pos += got;
  return got;
}

}  // namespace NmQuorvel
