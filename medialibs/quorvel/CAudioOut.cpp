/*
 * Plays PCM that the caller writes, through an output device. Write copies bytes into the ring
 * buffer m_Queue under m_Lock. The device callback Fill takes bytes from its head, scales them by
 * the playback volume and leaves the rest of the device buffer silent. Fill reports each delivery
 * to m_Clock, which turns delivered frames and device latency into the heard position that
 * GetPosMs answers and the unheard frames that IsPlaying and GetQueuedSize count. Most calls
 * answer kAudioOutErrNotOpened until Open succeeds, and Start sets the playing state that Fill
 * checks before taking anything.
 */
#include "medialibs/quorvel/CAudioOut.h"

#include <algorithm>
#include <cstring>

#include "medialibs/quorvel/QvLog.h"
#include "medialibs/quorvel/QvVolume.h"

namespace NmQuorvel {

using namespace NmDll::NmAudioDll;

CAudioOut::~CAudioOut() { Close(); }

int CAudioOut::Init() { return SdlAudioInit() == 0 ? 0 : kAudioErrNoDevice; }

void CAudioOut::Uninit() { Close(); }

// Any open device is closed first, so a second Open replaces the format and the queue. A -6 from
// OpenDevice (SDL audio unavailable or no device listed) maps to kAudioErrNoDevice, and any other
// failure maps to kAudioErrCannotOpenDevice.
int CAudioOut::Open(int rate, int channels, int bits, int a, int b) {
  Close();
  if (rate < 1000 || rate > 192000 || channels < 1 || channels > 2 || (bits != 8 && bits != 16)) {
    Log(4, "NmQuorvel::CAudioOut::Open", "unsupported format %d Hz, %d ch, %d bits\n", rate, channels, bits);
    return kAudioOutErrUnsupported;
  }
  const int rc = OpenDevice(false, rate, channels, bits);
  if (rc != 0) return rc == -6 ? kAudioErrNoDevice : kAudioErrCannotOpenDevice;
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Rate = rate;
  m_Channels = channels;
  m_Bits = bits;
  m_FrameBytes = channels * bits / 8;
  // The queue holds a + b ms, and never less than two device buffers.
  const int64_t ms = std::max(a, 0) + std::max(b, 0);
  // Example: 44100 Hz with a = 100 and b = 200 gives 300 ms, which is 13230 frames; for 16-bit
  // stereo that is 52920 bytes, unless twice the device buffer is larger.
  const int64_t frames = std::max<int64_t>(int64_t{rate} * ms / 1000, 2 * DeviceFrames());
  m_Queue.assign(static_cast<size_t>(frames * m_FrameBytes), 0);
  m_Clock.SetFormat(rate, LatencyFrames());
  ResetQueue(0);
  m_State = kAudioStateStopped;
  return 0;
}

// The device is closed before m_Lock is taken: the callback takes m_Lock, so closing the device
// while holding the lock could wait on a callback that is itself waiting for that lock.
void CAudioOut::Close() {
  CloseDevice();
  std::lock_guard<std::mutex> guard(m_Lock);
  m_State = kAudioStateClosed;
  m_Queue.clear();
  m_Count = 0;
}

void CAudioOut::ResetQueue(int startMs) {
  m_Head = 0;
  m_Count = 0;
  m_TakenFrames = 0;
  m_StartMs = startMs;
  m_Clock.Reset(0);
}

// The whole device buffer is first set to silence (0x80 is the midpoint of unsigned 8-bit).
// Outside the playing state nothing is taken, so the device gets silence and the clock still
// counts stream frames.
void CAudioOut::Fill(Uint8* stream, int len) {
  std::lock_guard<std::mutex> guard(m_Lock);
  const uint8_t silence = m_Bits == 8 ? 0x80 : 0;
  std::memset(stream, silence, static_cast<size_t>(len));
  // Before Open the frame size is 0, so the callback only writes silence and never reaches the
  // division below.
  if (m_FrameBytes == 0) return;
  size_t take = 0;
  if (m_State == kAudioStatePlaying) {
    take = std::min(static_cast<size_t>(len), m_Count);
    const size_t first = std::min(take, m_Queue.size() - m_Head);
    std::memcpy(stream, m_Queue.data() + m_Head, first);
    // The copy is in two parts for the wrap. Example: with a queue of 1000 bytes, head 900 and
    // take 300, 100 bytes come from 900–999 and 200 from 0–199, and the head moves to 200.
    std::memcpy(stream + first, m_Queue.data(), take - first);
    m_Head = (m_Head + take) % m_Queue.size();
    m_Count -= take;
    const int volume = PlaybackVolume();
    if (m_Bits == 16) {
      ScaleS16(reinterpret_cast<int16_t*>(stream), take / 2, volume);
    } else if (volume < 255) {
      for (size_t i = 0; i < take; ++i)
        stream[i] = static_cast<Uint8>((stream[i] - 128) * volume / 255 + 128);
    }
  }
  const int audio = static_cast<int>(take / m_FrameBytes);
  // The chunk is reported as its audio frames followed by silence, so the clock can tell delivered
  // sound from padding.
  m_Clock.OnDelivered(m_TakenFrames, audio, len / m_FrameBytes);
  m_TakenFrames += audio;
}

int CAudioOut::Start(int startMs) {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_State == kAudioStateClosed) return kAudioOutErrNotOpened;
    // What was written before Start is played from the start; a restart while
    // playing drops what is still queued.
    if (m_State != kAudioStateStopped) ResetQueue(startMs);
    // The position restarts at startMs even when the queued data is kept.
    m_StartMs = startMs;
    m_TakenFrames = 0;
    m_Clock.Reset(0);
    m_State = kAudioStatePlaying;
  }
  // The device is unpaused only after m_Lock is released, because the callback takes the same
  // lock.
  PauseDevice(false);
  return 0;
}

int CAudioOut::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_State == kAudioStateClosed) return kAudioOutErrNotOpened;
    // The state changes before the device pauses, so any callback that runs in between delivers
    // only silence. The lock is dropped around PauseDevice, as in Start.
    m_State = kAudioStateStopped;
  }
  PauseDevice(true);
  std::lock_guard<std::mutex> guard(m_Lock);
  ResetQueue(0);
  return 0;
}

int CAudioOut::Pause() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_State == kAudioStateClosed) return kAudioOutErrNotOpened;
  // Only the state changes: the device keeps running and Fill sends silence, so the position holds
  // while the stream count goes on.
  if (m_State == kAudioStatePlaying) m_State = kAudioStatePaused;
  return 0;
}

int CAudioOut::Resume() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_State == kAudioStateClosed) return kAudioOutErrNotOpened;
  if (m_State == kAudioStatePaused) m_State = kAudioStatePlaying;
  return 0;
}

int CAudioOut::IsPlaying() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_State != kAudioStatePlaying && m_State != kAudioStatePaused) return 0;
  // Playback counts as ongoing until the queue is empty and the clock reports every delivered
  // audio frame as heard.
  return m_Count > 0 || m_Clock.UnheardAudioFrames() > 0 ? 1 : 0;
}

int CAudioOut::GetFreeSize() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_State == kAudioStateClosed) return 0;
  const size_t free = m_Queue.size() - m_Count;
  // Rounded down to whole frames. Example: 1003 free bytes with 4-byte frames answers 1000.
  return static_cast<int>(free - free % m_FrameBytes);
}

int CAudioOut::Write(const char* buffer, int bytes) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_State == kAudioStateClosed) return kAudioOutErrNotOpened;
  if (!buffer || bytes <= 0) return 0;
  // Only what fits is taken; the answer is the number of bytes accepted, which is 0 when the queue
  // is full.
  const size_t n = std::min(static_cast<size_t>(bytes), m_Queue.size() - m_Count);
  size_t tail = (m_Head + m_Count) % m_Queue.size();
  const size_t first = std::min(n, m_Queue.size() - tail);
  std::memcpy(m_Queue.data() + tail, buffer, first);
  std::memcpy(m_Queue.data(), buffer + first, n - first);
  m_Count += n;
  return static_cast<int>(n);
}

int CAudioOut::GetPosMs() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_Rate == 0) return 0;
  // Example: startMs 5000 and a heard source frame of 22050 at 44100 Hz gives 5000 + 500 = 5500.
  return m_StartMs + static_cast<int>(m_Clock.HeardPos() * 1000 / m_Rate);
}

int CAudioOut::GetQueuedSize() {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Bytes still in the queue plus frames already given to the device but not yet heard, converted
  // to bytes.
  return static_cast<int>(m_Count + m_Clock.UnheardAudioFrames() * m_FrameBytes);
}

int CAudioOut::SetVolume(int volume) {
  // The volume is kept by the device base class, and Fill reads it again on each callback.
  SetPlaybackVolume(volume);
  return 0;
}

int CAudioOut::GetVolume() { return PlaybackVolume(); }

int CAudioOut::GetWaveFmt(int* rate, int* channels, int* bits) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_State == kAudioStateClosed) return -1;
  if (rate) *rate = m_Rate;
  if (channels) *channels = m_Channels;
  if (bits) *bits = m_Bits;
  return 0;
}

int CAudioOut::GetState() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_State;
}

int CAudioOut::GetQueueSize() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return static_cast<int>(m_Queue.size());
}

}  // namespace NmQuorvel
