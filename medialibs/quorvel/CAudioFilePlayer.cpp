#include "medialibs/quorvel/CAudioFilePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "medialibs/quorvel/QvLog.h"
#include "medialibs/quorvel/QvVolume.h"

namespace NmQuorvel {

using namespace NmDll::NmAudioDll;

namespace {
constexpr int kEndFadeMs = 3;
}

CAudioFilePlayer::~CAudioFilePlayer() { CloseFile(); }

int CAudioFilePlayer::Init() { return SdlAudioInit() == 0 ? 0 : kAudioErrNoDevice; }

void CAudioFilePlayer::Uninit() { CloseFile(); }

int CAudioFilePlayer::OpenFile(const char* path) {
  CloseFile();
  int error = 0;
  std::unique_ptr<CDecoder> decoder = OpenDecoder(path, &error);
  if (!decoder) return error == 1 ? kAudioErrFileNotFound : kAudioErrUnsupported;
  const int rc = OpenDevice(false, decoder->Rate(), decoder->Channels(), 16);
  if (rc != 0) return rc == -6 ? kAudioErrNoDevice : kAudioErrCannotOpenDevice;
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Decoder = std::move(decoder);
  m_Clock.SetFormat(m_Decoder->Rate(), LatencyFrames());
  m_Buf.assign(static_cast<size_t>(DeviceFrames()) * m_Decoder->Channels(), 0);
  m_State = kAudioStateStopped;
  m_Eof = false;
  m_RanOut = false;
  m_EndFrame = -1;
  Log(2, "NmQuorvel::CAudioFilePlayer::OpenFile", "%s: %d Hz, %d ch, %lld frames\n", path, m_Decoder->Rate(),
      m_Decoder->Channels(), static_cast<long long>(m_Decoder->LengthFrames()));
  return 0;
}

void CAudioFilePlayer::CloseFile() {
  CloseDevice();
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Decoder.reset();
  m_State = kAudioStateClosed;
  m_Eof = false;
  m_RanOut = false;
  m_EndFrame = -1;
}

void CAudioFilePlayer::Fill(Uint8* stream, int len) {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::memset(stream, 0, static_cast<size_t>(len));
  if (!m_Decoder) return;
  const int channels = m_Decoder->Channels();
  const int frames = len / (2 * channels);
  const int64_t start = m_Decoder->Tell();
  int got = 0;
  if (m_State == kAudioStatePlaying && !m_Eof) {
    if (m_Buf.size() < static_cast<size_t>(frames) * channels)
      m_Buf.resize(static_cast<size_t>(frames) * channels);
    // Up to the end, if one is set ahead: at the end the output goes on silent.
    const int wanted =
        m_EndFrame >= start ? static_cast<int>(std::min<int64_t>(frames, m_EndFrame - start)) : frames;
    while (got < wanted) {
      const int n = m_Decoder->Read(m_Buf.data() + static_cast<size_t>(got) * channels, wanted - got);
      if (n <= 0) {
        m_Eof = true;
        break;
      }
      got += n;
    }
    FadeBeforeEnd(m_Buf.data(), start, got);
    ScaleS16(m_Buf.data(), static_cast<size_t>(got) * channels, PlaybackVolume());
    std::memcpy(stream, m_Buf.data(), static_cast<size_t>(got) * channels * 2);
  }
  m_Clock.OnDelivered(start, got, frames);
}

void CAudioFilePlayer::FadeBeforeEnd(int16_t* buf, int64_t start, int frames) const {
  if (m_EndFrame < start) return;
  const int channels = m_Decoder->Channels();
  const int64_t fade = std::max(1, m_Decoder->Rate() * kEndFadeMs / 1000);
  for (int64_t f = std::max(start, m_EndFrame - fade); f < start + frames; ++f) {
    // Linear to zero: the last frame before the end is the quietest.
    const int64_t left = m_EndFrame - f;
    int16_t* frame = buf + (f - start) * channels;
    for (int c = 0; c < channels; ++c) frame[c] = static_cast<int16_t>(frame[c] * left / (fade + 1));
  }
}

void CAudioFilePlayer::NoticeEnd() {
  if (m_State == kAudioStatePlaying && m_Eof && m_Clock.UnheardAudioFrames() == 0) {
    m_State = kAudioStateStopped;
    m_RanOut = true;
    Log(1, "NmQuorvel::CAudioFilePlayer::NoticeEnd", "end of file heard\n");
  }
}

int CAudioFilePlayer::Play() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Decoder) return kAudioErrNotOpened;
    if (m_State == kAudioStatePlaying) return 0;
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  PauseDevice(false);
  return 0;
}

int CAudioFilePlayer::Pause() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  NoticeEnd();
  if (m_State == kAudioStatePlaying || m_RanOut) m_State = kAudioStatePaused;
  m_RanOut = false;
  return 0;
}

int CAudioFilePlayer::Resume() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Decoder) return kAudioErrNotOpened;
    NoticeEnd();
    if (m_State != kAudioStatePaused && !m_RanOut) return 0;
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  PauseDevice(false);
  return 0;
}

int CAudioFilePlayer::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Decoder) return kAudioErrNotOpened;
    m_State = kAudioStateStopped;
    m_RanOut = false;
  }
  PauseDevice(true);
  // Continue later from what was heard, not from what was decoded ahead.
  std::lock_guard<std::mutex> guard(m_Lock);
  const int64_t heard = m_Clock.HeardPos();
  if (m_Decoder->Seek(heard) != 0) return kAudioErrUnknown;
  m_Clock.Reset(heard);
  m_Eof = false;
  if (heard != m_SeekFrame) m_SeekSeconds = -1;
  return 0;
}

int CAudioFilePlayer::GetState() {
  std::lock_guard<std::mutex> guard(m_Lock);
  NoticeEnd();
  return m_State;
}

int CAudioFilePlayer::SetPos(double seconds) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  NoticeEnd();
  const int64_t frame = std::min(SecondsToFrame(seconds, m_Decoder->Rate()), m_Decoder->LengthFrames());
  if (m_Decoder->Seek(frame) != 0) return kAudioErrUnknown;
  m_Clock.Reset(frame);
  m_Eof = false;
  m_SeekFrame = frame;
  m_SeekSeconds = seconds > 0 && frame < m_Decoder->LengthFrames() ? seconds : -1;
  m_EndFrame = -1;
  if (m_RanOut) {
    // The device kept running on silence: the next callback plays from here.
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  return 0;
}

double CAudioFilePlayer::GetPos() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return 0;
  NoticeEnd();
  const int64_t heard = m_Clock.HeardPos();
  // Until the position moves, answer the very time that was set, so that it
  // converts back to the same milliseconds.
  if (heard == m_SeekFrame && m_SeekSeconds >= 0) return AnswerSeconds(m_SeekSeconds);
  return AnswerSeconds(static_cast<double>(heard) / m_Decoder->Rate());
}

double CAudioFilePlayer::GetDuration() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return 0;
  return static_cast<double>(m_Decoder->LengthFrames()) / m_Decoder->Rate();
}

int CAudioFilePlayer::SetEndPos(double seconds) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  if (seconds < 0) {
    m_EndFrame = -1;
    return 0;
  }
  // The first frame at or after the time: the position held there reads back
  // as no less than the time given.
  const int64_t frame = static_cast<int64_t>(std::ceil(seconds * m_Decoder->Rate() - 1e-6));
  m_EndFrame = frame < m_Decoder->LengthFrames() ? frame : -1;
  return 0;
}

int CAudioFilePlayer::SetVolume(int volume) {
  SetPlaybackVolume(volume);
  return 0;
}

int CAudioFilePlayer::GetVolume() { return PlaybackVolume(); }

}  // namespace NmQuorvel
