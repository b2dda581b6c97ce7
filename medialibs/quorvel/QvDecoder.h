#pragma once
// Decoders of the library: an audio file to interleaved signed 16-bit PCM at
// the file's rate, one or two channels, with sample-exact seeks. The material's
// own Ogg Vorbis files go through libvorbisfile; anything else through FFmpeg.
// A decoder is used by one thread at a time (its owner serialises the calls).

#include <cstdint>
#include <memory>

namespace NmQuorvel {

class CDecoder {
 public:
  virtual ~CDecoder() = default;
  int Rate() const { return m_Rate; }
  int Channels() const { return m_Channels; }
  // Frames in the file (a frame = one sample of every channel).
  int64_t LengthFrames() const { return m_Length; }
  // Frame that the next Read starts at.
  int64_t Tell() const { return m_Pos; }
  // Positions the next Read at frame (clamped to the file). 0 or -1.
  virtual int Seek(int64_t frame) = 0;
  // Reads up to maxFrames frames; answers the frames read, 0 at the end, -1 on error.
  virtual int Read(int16_t* out, int maxFrames) = 0;

 protected:
  int m_Rate = 0;
  int m_Channels = 0;
  int64_t m_Length = 0;
  int64_t m_Pos = 0;
};

// Opens path. On failure answers null and sets *error to 1 (no such file) or 5
// (not a decodable audio file); the caller adds its own code base.
std::unique_ptr<CDecoder> OpenDecoder(const char* path, int* error);

// Frame of a time in seconds, truncated; a tiny bias keeps b / 1000.0 on the
// frame it names despite rounding.
int64_t SecondsToFrame(double seconds, int rate);

// A position as GetPos answers it: a nanosecond above the time, so that the
// caller's "× 1000 and truncate" gives back the very millisecond that was set
// (1.001 × 1000 is 1000.9999999999999 in doubles).
inline double AnswerSeconds(double seconds) { return seconds + 1e-9; }

}  // namespace NmQuorvel
