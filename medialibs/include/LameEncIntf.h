#pragma once
// Interface of the MP3 encoder library (lame_enc), loaded at run time from the
// library folder. The program looks the exports up by name; the Pfn types below
// are the types to resolve them to.
//
// Calling sequence for one MP3 file:
//   1. beInitStream(&config, &samples, &bufferSize, &stream): 0 and a stream, or
//      a non-zero code and no stream. The stream's first MP3 bytes are a frame
//      reserved for the information tag.
//   2. beEncodeChunk(stream, n, pcm, mp3, &bytes) for every chunk of PCM, n at
//      most `samples`; write `bytes` bytes of mp3 to the file each time (may be 0).
//   3. beDeinitStream(stream, mp3, &bytes): flushes the encoder; write the bytes.
//      Without it the sound of the last chunks is lost.
//   4. Close the file, then end the stream with exactly one of:
//      beWriteInfoTag(stream, path): writes the information tag over the
//        reserved first frame (decoders then trim the encoder's delay and
//        padding: the decoded length equals the PCM given) and releases the
//        stream, whatever its result;
//      beCloseStream(stream): releases the stream; the file stays playable, its
//        first frame decodes as one frame of silence.
//   beWriteVBRHeader(stream, path) writes the same tag but keeps the stream, which
//   beCloseStream then releases.
//
// Threads: a stream is used by one thread at a time; different streams may be
// used on different threads at once. The library keeps no other state.
// Ownership: the stream belongs to the caller from beInitStream until the call
// that releases it; the caller's buffers stay the caller's.
// Buffers: the output buffer of beEncodeChunk and beDeinitStream holds at least
// `bufferSize` bytes. PCM is signed 16-bit in host order, the channels of a frame
// interleaved (left first); its channel count is 1 in mono mode, else 2, and n
// counts 16-bit values of all channels together (an even number in stereo).

#include <cstddef>
#include <cstdint>

namespace NmDll {
namespace NmLameEnc {

// Results: 0 success, anything else a failure.
enum EBeErr : int {
  kBeErrSuccessful = 0,
  kBeErrInvalidConfig = 1,      // no record, or a wrong record word, version or size
  kBeErrUnsupportedFormat = 2,  // a rate, mode, bit rate or option the encoder cannot honour
  kBeErrOutOfMemory = 3,
  kBeErrInvalidHandle = 4,  // no stream
  kBeErrBadCall = 5,        // a missing pointer, a call out of order, a chunk too long or odd
  kBeErrEncoder = 6,        // the encoder failed on the data
  kBeErrFile = 7,           // the tag: the file cannot be read or written, or has no reserved frame
};

constexpr uint32_t kLameConfigId = 256;
constexpr uint32_t kLameConfigVersion = 1;
constexpr uint32_t kLameConfigSize = 331;

// Channel modes. The MPEG dual-channel mode is not offered.
constexpr uint32_t kModeStereo = 0;
constexpr uint32_t kModeJointStereo = 1;
constexpr uint32_t kModeMono = 3;

// Presets: none (the record's values as given) or constant bit rate; the encoder
// writes constant bit rate only, so both give the same stream.
constexpr uint32_t kPresetNone = 0;
constexpr uint32_t kPresetCbr = 12;

// MPEG version word: advisory. The output rate decides the version: 32000, 44100
// and 48000 Hz give MPEG-1, 16000 to 24000 MPEG-2, 8000 to 12000 MPEG-2.5.
constexpr uint32_t kMpegVersion2 = 0;
constexpr uint32_t kMpegVersion1 = 1;

// Configuration record, little-endian 32-bit words, every unused byte 0.
#pragma pack(push, 1)
struct SLameConfig {
  uint32_t configId;        // kLameConfigId
  uint32_t version;         // kLameConfigVersion
  uint32_t size;            // kLameConfigSize
  uint32_t sampleRate;      // of the PCM given
  uint32_t reSampleRate;    // output rate, an MP3 rate; 0 = the input rate when it is one, else the
                            // next MP3 rate above it, at most 48000 Hz
  uint32_t mode;            // kMode*
  uint32_t bitrate;         // kbit/s, a bit rate of the output's MPEG version; MPEG-2.5 writes at
                            // most 64 (a higher one is lowered to 64)
  uint32_t maxBitrate;      // ignored (variable bit rate only)
  uint32_t preset;          // kPreset*
  uint32_t mpegVersion;     // kMpegVersion*
  uint32_t psyModel;        // ignored
  uint32_t emphasis;        // 0 none, 1 50/15 µs, 3 CCITT J.17
  uint32_t privateBit;      // header flag bits: non-zero sets them
  uint32_t crc;             // non-zero: CRC-protected frames
  uint32_t copyright;       // header flag bit
  uint32_t original;        // header flag bit
  uint32_t writeVbrHeader;  // ignored: the first frame is always reserved for the tag
  uint32_t enableVbr;       // must be 0: constant bit rate only
  uint32_t vbrQuality;      // ignored
  uint32_t abrBitrate;      // ignored
  uint32_t vbrMethod;       // ignored
  uint32_t noBitReservoir;  // non-zero: every frame holds its own data
  uint32_t strictIso;       // non-zero: strict ISO conformance
  uint32_t quality;         // 0 the encoder's default; 1 (best) to 10 (fastest)
  uint8_t reserved[235];
};
#pragma pack(pop)

static_assert(sizeof(SLameConfig) == kLameConfigSize, "the record is 331 bytes");
static_assert(offsetof(SLameConfig, sampleRate) == 12 && offsetof(SLameConfig, reSampleRate) == 16 &&
                  offsetof(SLameConfig, mode) == 20 && offsetof(SLameConfig, bitrate) == 24 &&
                  offsetof(SLameConfig, maxBitrate) == 28 && offsetof(SLameConfig, preset) == 32 &&
                  offsetof(SLameConfig, mpegVersion) == 36 && offsetof(SLameConfig, psyModel) == 40 &&
                  offsetof(SLameConfig, emphasis) == 44 && offsetof(SLameConfig, privateBit) == 48 &&
                  offsetof(SLameConfig, crc) == 52 && offsetof(SLameConfig, copyright) == 56 &&
                  offsetof(SLameConfig, original) == 60 && offsetof(SLameConfig, writeVbrHeader) == 64 &&
                  offsetof(SLameConfig, enableVbr) == 68 && offsetof(SLameConfig, vbrQuality) == 72 &&
                  offsetof(SLameConfig, abrBitrate) == 76 && offsetof(SLameConfig, vbrMethod) == 80 &&
                  offsetof(SLameConfig, noBitReservoir) == 84 && offsetof(SLameConfig, strictIso) == 88 &&
                  offsetof(SLameConfig, quality) == 92 && offsetof(SLameConfig, reserved) == 96,
              "field offsets of the record");

struct SLameVersion {
  uint32_t libMajor;  // this library's interface
  uint32_t libMinor;
  uint32_t engineMajor;  // the encoder inside
  uint32_t engineMinor;
  char engineText[32];  // e.g. "3.100", NUL-terminated
  char url[128];        // the encoder's home page, NUL-terminated
};

struct SLameStream;  // opaque
using HBeStream = SLameStream*;

}  // namespace NmLameEnc
}  // namespace NmDll

#define VP_LAME_EXPORT extern "C" __attribute__((visibility("default")))

// samples: 16-bit values per chunk (one MPEG frame of input); bufferSize: bytes
// the output buffer must hold. On failure *stream is set to null when given.
VP_LAME_EXPORT int beInitStream(const NmDll::NmLameEnc::SLameConfig* config, uint32_t* samples,
                                uint32_t* bufferSize, NmDll::NmLameEnc::HBeStream* stream);
VP_LAME_EXPORT int beEncodeChunk(NmDll::NmLameEnc::HBeStream stream, uint32_t samples, const int16_t* pcm,
                                 uint8_t* mp3, uint32_t* mp3Bytes);
VP_LAME_EXPORT int beDeinitStream(NmDll::NmLameEnc::HBeStream stream, uint8_t* mp3, uint32_t* mp3Bytes);
VP_LAME_EXPORT int beCloseStream(NmDll::NmLameEnc::HBeStream stream);
VP_LAME_EXPORT void beVersion(NmDll::NmLameEnc::SLameVersion* version);
// path: UTF-8. The tag goes over the file's first MPEG frame, after an ID3v2 tag
// when the file starts with one; both need beDeinitStream first.
VP_LAME_EXPORT int beWriteVBRHeader(NmDll::NmLameEnc::HBeStream stream, const char* path);
VP_LAME_EXPORT int beWriteInfoTag(NmDll::NmLameEnc::HBeStream stream, const char* path);

namespace NmDll {
namespace NmLameEnc {
using PfnBeInitStream = decltype(&beInitStream);
using PfnBeEncodeChunk = decltype(&beEncodeChunk);
using PfnBeDeinitStream = decltype(&beDeinitStream);
using PfnBeCloseStream = decltype(&beCloseStream);
using PfnBeVersion = decltype(&beVersion);
using PfnBeWriteVBRHeader = decltype(&beWriteVBRHeader);
using PfnBeWriteInfoTag = decltype(&beWriteInfoTag);
}  // namespace NmLameEnc
}  // namespace NmDll
