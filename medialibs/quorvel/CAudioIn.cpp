/*
 * Records from an SDL capture device and hands the sound to a receiver in buffers of a fixed size.
 * Fill runs on the device thread: it applies the recording volume, cuts the last chunk at the
 * moment a stop was asked for or at the frame limit, and appends the bytes to m_Captured. A
 * deliverer thread, started by StartRec, takes full buffers off that queue and calls the receiver
 * with m_Lock released. StopRec waits for the capture to end, stops and joins the deliverer, then
 * hands over what is left, which can be shorter than a buffer. Open must come before StartRec, and
 * the condition variable m_Changed links all three threads.
 */
#include "medialibs/quorvel/CAudioIn.h"

#include <algorithm>

#include "medialibs/quorvel/QvLog.h"

namespace NmQuorvel {

using namespace NmDll::NmAudioDll;
using Clock = std::chrono::steady_clock;

// The destructor runs Close, which ends a running recording first.
CAudioIn::~CAudioIn() { Close(); }

int CAudioIn::Open(int device, int channels, int rate, int bits, int bufferBytes, int bufferCount) {
  Close();
  if (device != -1)
    Log(3, "NmQuorvel::CAudioIn::Open", "device %d asked for: the default device is used\n", device);
  // The accepted formats are 1000 to 192000 Hz, 1 or 2 channels, and 8 or 16 bits, with room for
  // at least one frame per buffer.
  if (rate < 1000 || rate > 192000 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) ||
      bufferBytes < channels * bits / 8) {
    Log(4, "NmQuorvel::CAudioIn::Open", "unsupported format %d Hz, %d ch, %d bits, buffer %d\n", rate,
        channels, bits, bufferBytes);
    return kAudioOutErrUnsupported;
  }
  (void)bufferCount;  // the queue grows as needed; buffers are handed over as they fill
  const int frames = DeviceFramesFor(rate);
  const int rc = OpenDevice(true, rate, channels, bits, frames);
  if (rc != 0) return rc == -6 ? kAudioErrNoDevice : kAudioErrCannotOpenDevice;
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Opened = true;
  m_Rate = rate;
  m_Channels = channels;
  m_Bits = bits;
  m_FrameBytes = channels * bits / 8;
  // The buffer size is rounded down to whole frames: 1001 bytes of 16-bit stereo (4 bytes per
  // frame) become 1000.
  m_BufferBytes = static_cast<size_t>(bufferBytes - bufferBytes % m_FrameBytes);
  // Two device buffers, and room for a late callback on a busy machine.
  m_StopWait = std::chrono::milliseconds(2 * DeviceFrames() * 1000 / rate + 100);
  return 0;
}

void CAudioIn::Close() {
  // The recording is stopped, and its deliverer joined, before the device is closed.
  StopRec();
  CloseDevice();
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Opened = false;
}

void CAudioIn::Fill(Uint8* stream, int len) {
  // The time is taken before the lock, so waiting for it does not count as lateness.
  const Clock::time_point now = Clock::now();
  std::lock_guard<std::mutex> guard(m_Lock);
  // Chunks that arrive while not capturing are dropped.
  if (!m_Capturing || m_FrameBytes == 0) return;
  int keep = len;
  if (m_StopAsked && now > m_StopAt) {
    // The chunk holds the frames captured up to now: keep those before the stop.
    const int64_t late =
        std::chrono::duration_cast<std::chrono::microseconds>(now - m_StopAt).count() * m_Rate / 1000000;
    const int64_t frames = len / m_FrameBytes;
    keep = static_cast<int>(std::clamp<int64_t>(frames - late, 0, frames)) * m_FrameBytes;
    m_Capturing = false;
  }
  // The limit is checked after the stop cut. With a limit of 1000, 900 frames kept and a chunk of
  // 256 frames, only 100 frames are kept and capture ends. Reaching the limit exactly ends it too.
  if (m_LimitFrames > 0 && m_KeptFrames + keep / m_FrameBytes >= m_LimitFrames) {
    keep = static_cast<int>(m_LimitFrames - m_KeptFrames) * m_FrameBytes;
    m_Capturing = false;
  }
  m_KeptFrames += keep / m_FrameBytes;
  if (m_Volume < 255) {
    if (m_Bits == 16) {
      ScaleS16(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(keep) / 2, m_Volume);
    } else {
      // 8-bit samples are unsigned around 128: a sample of 200 at volume 128 becomes 72 * 128 /
      // 255 + 128 = 164.
      for (int i = 0; i < keep; ++i) stream[i] = static_cast<Uint8>((stream[i] - 128) * m_Volume / 255 + 128);
    }
  }
  m_Captured.insert(m_Captured.end(), stream, stream + keep);
  // This wakes both the deliverer and a StopRec that is waiting for capture to end.
  m_Changed.notify_all();
}

void CAudioIn::Deliver() {
  std::vector<char> buffer;
  std::unique_lock<std::mutex> lock(m_Lock);
  while (true) {
    // Full buffers are still delivered after delivery is told to end. Only a part buffer is left
    // for StopRec to hand over.
    m_Changed.wait(lock, [this] { return m_DeliveryEnds || m_Captured.size() >= m_BufferBytes; });
    if (m_Captured.size() >= m_BufferBytes) {
      const auto end = m_Captured.begin() + static_cast<std::ptrdiff_t>(m_BufferBytes);
      buffer.assign(m_Captured.begin(), end);
      m_Captured.erase(m_Captured.begin(), end);
      NmDll::NmAudioIn::IReceiver* receiver = m_Receiver;
      // The receiver is called without m_Lock, so callbacks can go on filling the queue meanwhile.
      lock.unlock();
      receiver->Receive(buffer.data(), static_cast<int>(buffer.size()));
      lock.lock();
    } else {
      return;
    }
  }
}

int CAudioIn::StartRec(NmDll::NmAudioIn::IReceiver* receiver) {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Opened) return kAudioOutErrNotOpened;
    // A null receiver, or a recording already running, gives -1.
    if (!receiver || m_Receiver) return -1;
    m_Receiver = receiver;
    m_Captured.clear();
    m_KeptFrames = 0;
    m_Capturing = true;
    m_StopAsked = false;
    m_DeliveryEnds = false;
  }
  // The deliverer starts before the device is unpaused.
  m_Deliverer = std::thread(&CAudioIn::Deliver, this);
  PauseDevice(false);
  return 0;
}

int CAudioIn::StopRec() {
  std::unique_lock<std::mutex> lock(m_Lock);
  if (!m_Receiver) return 0;
  // With a frame limit, the recording is allowed to reach its last frame. For 4410 frames left at
  // 44100 Hz, that wait is 101 ms plus m_StopWait.
  if (m_LimitFrames > 0 && m_Capturing) {
    // The recording ends on its last frame, not on the caller's clock.
    const auto left = std::chrono::milliseconds((m_LimitFrames - m_KeptFrames) * 1000 / m_Rate + 1);
    if (!m_Changed.wait_for(lock, left + m_StopWait, [this] { return !m_Capturing; }))
      Log(3, "NmQuorvel::CAudioIn::StopRec", "the recording's last frame did not come\n");
  }
  m_StopAt = Clock::now();
  m_StopAsked = true;
  // This waits for one callback to apply the stop cut. If none comes, capture is ended here
  // anyway.
  if (!m_Changed.wait_for(lock, m_StopWait, [this] { return !m_Capturing; }))
    Log(3, "NmQuorvel::CAudioIn::StopRec", "no capture callback within %d ms\n",
        static_cast<int>(m_StopWait.count()));
  m_Capturing = false;
  m_DeliveryEnds = true;
  m_Changed.notify_all();
  // The lock is released before pausing the device and joining the deliverer, because both the
  // callback and the deliverer take it.
  lock.unlock();
  PauseDevice(true);
  m_Deliverer.join();
  lock.lock();
  std::vector<char> rest;
  rest.swap(m_Captured);
  NmDll::NmAudioIn::IReceiver* receiver = m_Receiver;
  // Clearing the receiver lets IsRecording read 0 and StartRec run again.
  m_Receiver = nullptr;
  lock.unlock();
  if (!rest.empty()) receiver->Receive(rest.data(), static_cast<int>(rest.size()));
  return 0;
}

int CAudioIn::IsRecording() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Receiver ? 1 : 0;
}

int CAudioIn::SetRecVolume(int volume) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // The volume is clamped to 0..255, and 255 leaves samples unchanged.
  m_Volume = std::clamp(volume, 0, 255);
  return 0;
}

int CAudioIn::GetRecVolume(int* volume) {
  if (!volume) return -1;
  std::lock_guard<std::mutex> guard(m_Lock);
  *volume = m_Volume;
  return 0;
}

int CAudioIn::GetWaveFmt(int* rate, int* channels, int* bits) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Opened) return -1;
  // Null pointers are skipped, and -1 is returned before Open.
  if (rate) *rate = m_Rate;
  if (channels) *channels = m_Channels;
  if (bits) *bits = m_Bits;
  return 0;
}

}  // namespace NmQuorvel

namespace NmQuorvel {

int CAudioIn::SetRecFrames(int frames) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Negative values and 0 both mean no limit. Fill reads the limit on every callback, so a change
  // also applies to a recording that is running.
  m_LimitFrames = std::max(frames, 0);
  return 0;
}

// This counts the frames kept since the last StartRec, so it also reads the count after a
// recording has ended.
int CAudioIn::GetRecFrames() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return static_cast<int>(m_KeptFrames);
}

}  // namespace NmQuorvel
