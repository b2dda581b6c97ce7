/*
 * Puts a decoder from OpenDecoder behind the provider interface. OpenFile replaces any decoder
 * already open; SetPos and GetPos convert between seconds and decoder frames; Read copies decoded
 * interleaved 16-bit frames into the caller's bytes. Without an open file the calls answer an
 * error, 0 or -1.
 */
#include "medialibs/quorvel/CAudioProvider.h"

#include <cstring>

namespace NmQuorvel {

using namespace NmDll::NmAudioDll;

int CAudioProvider::Init() { return 0; }

void CAudioProvider::Uninit() { CloseFile(); }

int CAudioProvider::OpenFile(const char* path) {
  CloseFile();
  int error = 0;
  m_Decoder = OpenDecoder(path, &error);
  // Error 1 (no such file) becomes kAudioOutErrFileNotFound; any other failure becomes
  // kAudioOutErrUnsupported.
  if (!m_Decoder) return error == 1 ? kAudioOutErrFileNotFound : kAudioOutErrUnsupported;
  return 0;
}

void CAudioProvider::CloseFile() { m_Decoder.reset(); }

int CAudioProvider::SetPos(double seconds) {
  if (!m_Decoder) return kAudioOutErrNotOpened;
  return m_Decoder->Seek(SecondsToFrame(seconds, m_Decoder->Rate())) == 0 ? 0 : kAudioOutErrUnknown;
}

double CAudioProvider::GetPos() {
  if (!m_Decoder) return 0;
  return AnswerSeconds(static_cast<double>(m_Decoder->Tell()) / m_Decoder->Rate());
}

// maxBytes is rounded down to whole frames. Example: stereo has 4-byte frames, so maxBytes 1030
// allows 257 frames, at most 1028 bytes. The decoder's 0 (end) or -1 (error) is passed through
// unchanged.
int CAudioProvider::Read(char* buffer, int maxBytes) {
  if (!m_Decoder || !buffer) return -1;
  const int frameBytes = 2 * m_Decoder->Channels();
  const int frames = maxBytes / frameBytes;
  if (frames <= 0) return 0;
  // Decode into aligned memory: the caller's buffer may start at any byte.
  m_Buf.resize(static_cast<size_t>(frames) * m_Decoder->Channels());
  const int n = m_Decoder->Read(m_Buf.data(), frames);
  if (n <= 0) return n;
  std::memcpy(buffer, m_Buf.data(), static_cast<size_t>(n) * frameBytes);
  return n * frameBytes;
}

double CAudioProvider::GetDuration() {
  if (!m_Decoder) return 0;
  return static_cast<double>(m_Decoder->LengthFrames()) / m_Decoder->Rate();
}

int CAudioProvider::GetWaveFmt(int* rate, int* channels, int* bits) {
  if (!m_Decoder) return -1;
  if (rate) *rate = m_Decoder->Rate();
  if (channels) *channels = m_Decoder->Channels();
  if (bits) *bits = 16;
  return 0;
}

}  // namespace NmQuorvel
