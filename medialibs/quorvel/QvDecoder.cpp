/*
 * Picks a decoder for a path. It first checks that the path names a regular file, then tries the
 * Vorbis decoder and after it the FFmpeg one, and reports a failure through *error.
 */
#include "medialibs/quorvel/QvDecoder.h"

#include <sys/stat.h>

#include <cmath>

#include "medialibs/quorvel/QvFfmpegDecoder.h"
#include "medialibs/quorvel/QvLog.h"
#include "medialibs/quorvel/QvVorbisDecoder.h"

namespace NmQuorvel {

std::unique_ptr<CDecoder> OpenDecoder(const char* path, int* error) {
  struct stat st {};
  // A missing path, a null path and a directory all give error 1.
  if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = 1;
    Log(4, "NmQuorvel::OpenDecoder", "no such file: %s\n", path ? path : "(null)");
    return nullptr;
  }
  auto vorbis = std::make_unique<CVorbisDecoder>();
  if (vorbis->Open(path) == 0) return vorbis;
  vorbis.reset();
  auto other = std::make_unique<CFfmpegDecoder>();
  if (other->Open(path) == 0) return other;
  *error = 5;
  Log(4, "NmQuorvel::OpenDecoder", "not a decodable audio file: %s\n", path);
  return nullptr;
}

int64_t SecondsToFrame(double seconds, int rate) {
  if (!(seconds > 0)) return 0;
  // A negative, zero or NaN time gives frame 0. Example: 1.001 s at 44100 Hz is 44144.1, truncated
  // to 44144.
  return static_cast<int64_t>(std::floor(seconds * rate + 1e-6));
}

}  // namespace NmQuorvel
