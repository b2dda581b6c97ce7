/*
 * Keeps one CAudioSource behind the provider interface, all under one mutex. OpenFile builds and
 * opens a source, sets its output to 16-bit interleaved samples, selects its first decodable
 * stream and only then keeps it. The other calls forward to the kept source and turn its sample
 * counts into seconds and bytes. Rate, channels and callback are kept apart from the source, so
 * values set before OpenFile reach the next source.
 */
#include "medialibs/zendrof/CFFmpegAudioProvider.h"

#include <cmath>

#include "medialibs/zendrof/ZdAudioSource.h"
#include "medialibs/zendrof/ZdLog.h"

namespace NmZendrof {

using namespace NmDll::NmFFmpeg;

CFFmpegAudioProvider::CFFmpegAudioProvider() = default;

CFFmpegAudioProvider::~CFFmpegAudioProvider() = default;

void CFFmpegAudioProvider::SetCallback(IFFmpegCallback* callback) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Callback = callback;
  if (m_Source) m_Source->SetCallback(callback);
}

int CFFmpegAudioProvider::OpenFile(const char* path) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // The old source goes first, so a failed open leaves no file open rather than the previous one.
  m_Source.reset();
  if (!path || !*path) return kFFmpegErrOpenInput;
  auto source = std::make_unique<CAudioSource>(m_Callback);
  int rc = source->Open(path);
  if (rc != 0) return rc;
  source->SetOutput(m_Rate, m_Channels, AV_SAMPLE_FMT_S16);
  const int first = source->FirstDecodable();
  // A file without a decodable stream stays open: the counts tell the caller why.
  if (first >= 0) {
    rc = source->SelectStream(first);
    if (rc != 0) return rc;
  }
  m_Source = std::move(source);
  return 0;
}

void CFFmpegAudioProvider::CloseFile() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Source.reset();
}

int CFFmpegAudioProvider::GetAudioStreamCount() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Source ? m_Source->AudioStreamCount() : 0;
}

int CFFmpegAudioProvider::GetDecodableTrackCount() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Source ? m_Source->DecodableCount() : 0;
}

int CFFmpegAudioProvider::SelectStream(int index) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Source) return kFFmpegErrNoInputStream;
  return m_Source->SelectStream(index);
}

double CFFmpegAudioProvider::GetDuration() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Source || !m_Source->HasStream()) return 0.0;
  // The source counts in output samples: 441000 samples at 44100 Hz give 10.0 s.
  return static_cast<double>(m_Source->Duration()) / m_Source->OutRate();
}

int CFFmpegAudioProvider::SetOutputFormat(int rate, int channels) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Zero keeps the stream's own value: rate 0 uses the decoder's rate and channels 0 its channel
  // count capped at two.
  if (rate < 0 || channels < 0 || channels > 2) return -1;
  m_Rate = rate;
  m_Channels = channels;
  return m_Source ? m_Source->SetOutput(rate, channels, AV_SAMPLE_FMT_S16) : 0;
}

int CFFmpegAudioProvider::GetOutputFormat(int* rate, int* channels, int* bits) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Source || !m_Source->HasStream()) return -1;
  if (rate) *rate = m_Source->OutRate();
  if (channels) *channels = m_Source->OutChannels();
  if (bits) *bits = 16;
  return 0;
}

int CFFmpegAudioProvider::Seek(double seconds) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Source || !m_Source->HasStream() || !std::isfinite(seconds)) return -1;
  // Rounds to the nearest sample, starts negative times at zero, and caps the result so the cast
  // stays in range; 1.5 s at 48000 Hz gives sample 72000.
  const double sample = std::floor(std::max(seconds, 0.0) * m_Source->OutRate() + 0.5);
  return m_Source->Seek(static_cast<int64_t>(std::min(sample, 1e15)));
}

int CFFmpegAudioProvider::Read(char* buffer, int size) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Source || !m_Source->HasStream() || !buffer || size < 0) return -1;
  // One frame holds a 16-bit sample per channel, and size is rounded down to whole frames: 1001
  // bytes of stereo ask for 250 frames and return at most 1000 bytes.
  const int frameBytes = 2 * m_Source->OutChannels();
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(buffer)};
  const int n = m_Source->Read(planes, size / frameBytes);
  if (n < 0) {
    Log(m_Callback, 4, "NmZendrof::CFFmpegAudioProvider::Read", "decoding failed: 0x%X\n",
        static_cast<unsigned>(n));
    return n;
  }
  return n * frameBytes;
}

void CFFmpegAudioProvider::Destroy() { delete this; }

}  // namespace NmZendrof
