// Exports of the MP3 encoder library: the beInitStream family.

#include <mutex>
#include <new>

#include "medialibs/include/LameEncIntf.h"
#include "medialibs/lame_enc/CLameStream.h"

using namespace NmDll::NmLameEnc;

namespace NmDll {
namespace NmLameEnc {
// Handle the exports give out. It owns the CLameStream, and deleting it through Release ends the
// stream.
struct SLameStream {
  std::unique_ptr<NmLameEncDll::CLameStream> stream;
};
}  // namespace NmLameEnc
}  // namespace NmDll

namespace {

constexpr uint32_t kLibMajor = 1;
constexpr uint32_t kLibMinor = 0;

// The encoder fills shared tables when a stream is set up: streams are made and
// ended one at a time.
std::mutex& LifeLock() {
  // A function-local static is built on first use, which is thread-safe since C++11, so every
  // caller shares this one mutex.
  static std::mutex lock;
  return lock;
}

// The delete takes the same lock as beInitStream, so tearing down one stream never overlaps
// another stream's setup.
void Release(HBeStream stream) {
  std::lock_guard<std::mutex> guard(LifeLock());
  delete stream;
}

// Copies at most size - 1 characters and then terminates. A null source gives an empty string. For
// example, size 8 and "3.100" copies five characters and the terminator.
void CopyText(char* to, size_t size, const char* from) {
  size_t i = 0;
  for (; from && from[i] && i + 1 < size; ++i) to[i] = from[i];
  to[i] = '\0';
}

}  // namespace

// *stream is cleared before any check, so every refusal leaves the caller a null handle. A null
// config is tested first and reports kBeErrInvalidConfig rather than kBeErrBadCall.
int beInitStream(const SLameConfig* config, uint32_t* samples, uint32_t* bufferSize, HBeStream* stream) {
  if (stream) *stream = nullptr;
  if (!config) return kBeErrInvalidConfig;
  if (!samples || !bufferSize || !stream) return kBeErrBadCall;
  std::lock_guard<std::mutex> guard(LifeLock());
  // If Create refuses the record, handle goes out of scope and frees the half-built SLameStream.
  auto handle = std::unique_ptr<SLameStream>(new (std::nothrow) SLameStream);
  if (!handle) return kBeErrOutOfMemory;
  const int result = NmLameEncDll::CLameStream::Create(*config, &handle->stream);
  if (result != kBeErrSuccessful) return result;
  *samples = handle->stream->ChunkSamples();
  *bufferSize = handle->stream->BufferSize();
  *stream = handle.release();
  return kBeErrSuccessful;
}

// The shape and order of the call are judged by Encode, not here.
int beEncodeChunk(HBeStream stream, uint32_t samples, const int16_t* pcm, uint8_t* mp3, uint32_t* mp3Bytes) {
  if (!stream) return kBeErrInvalidHandle;
  return stream->stream->Encode(samples, pcm, mp3, mp3Bytes);
}

int beDeinitStream(HBeStream stream, uint8_t* mp3, uint32_t* mp3Bytes) {
  if (!stream) return kBeErrInvalidHandle;
  return stream->stream->Flush(mp3, mp3Bytes);
}

int beCloseStream(HBeStream stream) {
  if (!stream) return kBeErrInvalidHandle;
  Release(stream);
  return kBeErrSuccessful;
}

void beVersion(SLameVersion* version) {
  if (!version) return;
  lame_version_t v;
  get_lame_version_numerical(&v);
  version->libMajor = kLibMajor;
  version->libMinor = kLibMinor;
  version->engineMajor = static_cast<uint32_t>(v.major);
  version->engineMinor = static_cast<uint32_t>(v.minor);
  CopyText(version->engineText, sizeof version->engineText, get_lame_short_version());
  CopyText(version->url, sizeof version->url, get_lame_url());
}

int beWriteVBRHeader(HBeStream stream, const char* path) {
  if (!stream) return kBeErrInvalidHandle;
  return stream->stream->WriteTag(path);
}

// The stream is released whatever WriteTag returns, so the handle must not be used or closed
// afterwards. beWriteVBRHeader keeps it for beCloseStream.
int beWriteInfoTag(HBeStream stream, const char* path) {
  if (!stream) return kBeErrInvalidHandle;
  const int result = stream->stream->WriteTag(path);
  Release(stream);
  return result;
}
